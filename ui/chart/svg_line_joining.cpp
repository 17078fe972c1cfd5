/*
 * Copies the SVG token by token from a reader to a writer, holding polylines back in a chain while
 * each starts where the last one ended. Another kind of token, apart from white space while the
 * chain waits, first writes the chain out, so the output keeps the input's order. A polyline that
 * does not continue the chain also has it written, then starts the next one.
 */
#include "svg_line_joining.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace samplestat {

namespace {

// Polylines that join, waiting to be written as one element.
class LineChain {
public:
    explicit LineChain(QXmlStreamWriter& out) : out_(out) {}

    // Takes the polyline when it continues the chain; false when the chain must be written
    // before it can start a new one.
    bool extend(const QXmlStreamAttributes& attributes) {
        const QStringList points =
            attributes.value(QLatin1String("points")).toString().split(u' ', Qt::SkipEmptyParts);
        const QXmlStreamAttributes others = withoutPoints(attributes);
        if (points.isEmpty())
            return false;
        if (points_.isEmpty()) {
            points_ = points;
            attributes_ = others;
            pieces_ = 1;
            return true;
        }
        // Points are compared as text, so the same place written with different digits does not
        // join.
        if (others != attributes_ || points.constFirst() != points_.constLast())
            return false;
        // The shared point is kept once: "0,0 1,1" and then "1,1 2,0" give 0,0 1,1 2,0.
        points_ += points.mid(1);
        ++pieces_;
        return true;
    }

    bool isEmpty() const { return points_.isEmpty(); }

    void write() {
        if (points_.isEmpty())
            return;
        if (pieces_ == 1) {
            out_.writeEmptyElement(QStringLiteral("polyline"));
            out_.writeAttributes(attributes_);
            out_.writeAttribute(QStringLiteral("points"), points_.join(u' '));
        } else {
            out_.writeEmptyElement(QStringLiteral("path"));
            out_.writeAttributes(attributes_);
            // Three joined points become "M0,0 L1,1 L2,0".
            out_.writeAttribute(QStringLiteral("d"), u'M' + points_.join(QStringLiteral(" L")));
        }
        // An empty point list alone marks the chain as free; extend() overwrites the attributes
        // and the count when it starts anew.
        points_.clear();
    }

private:
    static QXmlStreamAttributes withoutPoints(const QXmlStreamAttributes& attributes) {
        QXmlStreamAttributes others;
        for (const QXmlStreamAttribute& attribute : attributes)
            if (attribute.qualifiedName() != u"points")
                others.append(attribute);
        return others;
    }

    QXmlStreamWriter& out_;
    QStringList points_;
    QXmlStreamAttributes attributes_;
    int pieces_ = 0;
};

} // namespace

QByteArray joinSvgLineSegments(const QByteArray& svg) {
    QXmlStreamReader in(svg);
    in.setNamespaceProcessing(false); // copies the namespace declarations as attributes
    QByteArray joined;
    QXmlStreamWriter out(&joined);
    LineChain chain(out);
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        if (token == QXmlStreamReader::StartElement && in.qualifiedName() == u"polyline") {
            if (!chain.extend(in.attributes())) {
                chain.write();
                chain.extend(in.attributes());
            }
            // Moves past the polyline's end tag, which must not reach the writer: write() produces
            // a complete element by itself.
            in.skipCurrentElement();
            continue;
        }
        // The line breaks between the segments go with them.
        if (token == QXmlStreamReader::Characters && in.isWhitespace() && !chain.isEmpty())
            continue;
        // The end of the document passes here too, so a chain still waiting then is written.
        chain.write();
        if (token != QXmlStreamReader::Invalid)
            out.writeCurrentToken(in);
    }
    return in.hasError() ? svg : joined;
}

} // namespace samplestat
