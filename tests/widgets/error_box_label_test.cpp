#include "window_fixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace samplestat::testing {
namespace {

using namespace Qt::StringLiterals;

// The mark in front fixes the label's paragraph as left to right, whatever letters the line starts
// with.
const QString LeftToRight(QChar(0x200E));
// A first-strong isolate: the quoted line takes its direction from its own letters, and up to the
// closing U+2069 it cannot reorder the text around it.
const QString Isolate(QChar(0x2068));
const QString EndIsolate(QChar(0x2069));
const QString Invalid = "' is not a valid floating point value.";

// The label's text for a first line that is not a number: the line between isolates.
QString labelFor(const QString& shownLine) {
    return LeftToRight + "'" + Isolate + shownLine + EndIsolate + Invalid;
}

struct HostileLine {
    const char* name;
    QString line;
    QString shown; // the line as the label shows it
};

// Direction controls appear as their code in angle brackets. Other control characters appear as
// the Unicode picture at U+2400 plus their code: tab, 0x09, becomes U+2409 and escape, 0x1B,
// becomes U+241B. Markup stays as typed.
const HostileLine HostileLines[] = {
    {"Tags", "<b>5</b>", "<b>5</b>"},
    {"Picture", "<img src=\"/nonexistent/samplestat.png\">",
     "<img src=\"/nonexistent/samplestat.png\">"},
    {"Link", "<a href=\"https://example.org/\">x</a>", "<a href=\"https://example.org/\">x</a>"},
    {"RightToLeft", u"שלום 5"_s, u"שלום 5"_s},
    {"RightToLeftOverride", u"\u202E5,1"_s, u"<U+202E>5,1"_s},
    {"Nul", QString("1,") + QChar(u'\0') + "5", u"1,\u24005"_s},
    {"Tab", "\t4,29", u"\u24094,29"_s},
    {"Escape", "5\x1b[2J", u"5\u241B[2J"_s},
    // Every direction control shows, none takes effect: a stray end of isolate would close the
    // quote's isolate early, an open one would swallow the rest of the message, an embedding or
    // override would reorder it, a mark would hide in it.
    {"StrayEndOfIsolate", u"5\u2069\u202E"_s, u"5<U+2069><U+202E>"_s},
    {"OpenIsolates", u"\u20665\u2067\u2068"_s, u"<U+2066>5<U+2067><U+2068>"_s},
    {"EmbeddingsAndOverrides", u"\u202A\u202B5\u202C\u202D"_s,
     u"<U+202A><U+202B>5<U+202C><U+202D>"_s},
    {"Marks", u"\u200E5\u200F\u061C"_s, u"<U+200E>5<U+200F><U+061C>"_s},
};

class ErrorBoxLabel : public WindowTest, public ::testing::WithParamInterface<HostileLine> {};

INSTANTIATE_TEST_SUITE_P(HostileLines, ErrorBoxLabel, ::testing::ValuesIn(HostileLines),
                         [](const auto& line) { return std::string(line.param.name); });

TEST_P(ErrorBoxLabel, ShowsTheWholeLineAsPlainSelectableTextSetApartFromTheMessage) {
    replaceMemoLine(0, GetParam().line);
    ErrorBoxWatch box(window);
    click(window.Button1);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.label, labelFor(GetParam().shown));
    EXPECT_EQ(box.labelFormat, Qt::PlainText);
    EXPECT_TRUE(box.labelInteraction.testFlag(Qt::TextSelectableByMouse));
}

using ErrorBoxMarkup = WindowTest;

// What the label paints, against what it paints when told to take its text as plain text and
// as rich text.
TEST_F(ErrorBoxMarkup, PaintsTagsAsTheCharactersTheyAre) {
    replaceMemoLine(0, "<b>5</b>");
    ErrorBoxWatch box(window);
    QImage shown, plain, rich;
    box.whileShown = [&](QMessageBox& messageBox) {
        QLabel* label = labelShowing(messageBox, messageBox.text());
        ASSERT_NE(label, nullptr);
        shown = label->grab().toImage();
        label->setTextFormat(Qt::RichText);
        rich = label->grab().toImage();
        label->setTextFormat(Qt::PlainText);
        plain = label->grab().toImage();
    };
    click(window.Button1);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(shown, plain);
    EXPECT_NE(shown, rich);
}

// Records the addresses the desktop would be asked to open.
class UrlOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler() finds this by its name, so it must be a slot of a class with Q_OBJECT, which
    // is why the .moc is included at the end.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(ErrorBoxMarkup, AClickOnALinkInTheLineOpensNothing) {
    replaceMemoLine(0, "<a href=\"https://example.org/\">xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</a>");
    UrlOpener opener;
    QDesktopServices::setUrlHandler("https", &opener, "open");
    ErrorBoxWatch box(window);
    box.whileShown = [](QMessageBox& messageBox) {
        QLabel* label = labelShowing(messageBox, messageBox.text());
        ASSERT_NE(label, nullptr);
        for (int x = 2; x < label->width(); x += 4)
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, label->height() / 2));
    };
    click(window.Button1);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(opener.opened.isEmpty()) << opener.opened.front().toString().toStdString();
}

// The x of each position of the text, laid out on one line as the label lays it out: in the
// direction its text document gives the paragraph.
QList<qreal> positionsOf(const QString& text, const QFont& font) {
    QTextDocument document;
    document.setPlainText(text);
    QTextOption option;
    // The layout is given the direction explicitly, so that it matches what a document would
    // choose for the same text.
    option.setTextDirection(document.firstBlock().textDirection());
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that even the long line stays on one row, which makes the x values comparable.
    line.setLineWidth(1e6);
    layout.endLayout();
    QList<qreal> x;
    // Runs to size() inclusive, giving one more entry than there are characters, so that the last
    // character's right edge is known too.
    for (int position = 0; position <= text.size(); ++position)
        x << line.cursorToX(position);
    return x;
}

TEST_F(ErrorBoxMarkup, RightToLeftTextInTheLineLeavesTheMessageReadingLeftToRight) {
    const QString longLine = u"\u202Eשלום <b>5</b>\t"_s + QString(4000, u'x') + "\x1b[2J end";
    for (const QString& line : {u"\u202E5,1 xyz"_s, u"שלום 5"_s, longLine}) {
        replaceMemoLine(0, line);
        ErrorBoxWatch box(window);
        QFont font;
        // The positions must be measured in the box's own font, which can be read only while the
        // box exists.
        box.whileShown = [&font](QMessageBox& messageBox) { font = messageBox.font(); };
        click(window.Button1);
        ASSERT_TRUE(box.shown);
        const QList<qreal> x = positionsOf(box.label, font);
        // Controls within the line are shown as codes, so the first U+2069 is the one that closes
        // the quote, and the message starts right after it.
        const qsizetype messageStart = box.label.indexOf(EndIsolate) + 1;
        for (qsizetype position = 1; position < messageStart; ++position)
            EXPECT_LE(x[position], x[messageStart]) << "the line should stay left of the message";
        // Strictly growing x means no character of the message was reordered; a reversed run would
        // make x fall.
        for (qsizetype position = messageStart; position < box.label.size(); ++position)
            ASSERT_LT(x[position], x[position + 1]) << "the message should read left to right";
    }
}

struct LongLine {
    const char* name;
    QString line;
};

class ErrorBoxLongLine : public WindowTest, public ::testing::WithParamInterface<LongLine> {};

// Letters and Wide have 1 + 4094 + 1 = 4096 characters, Words has 1 + 3 * 1364 + 1 = 4094. They
// differ in how they wrap: no spaces, many spaces, and broad glyphs.
INSTANTIATE_TEST_SUITE_P(
    MaxLineLength, ErrorBoxLongLine,
    ::testing::Values(LongLine{"Letters", "a" + QString(4094, u'x') + "z"},
                      LongLine{"Words", "a" + QString("xx ").repeated(1364) + "z"},
                      LongLine{"Wide", "a" + QString(4094, QChar(0x6570)) + "z"}),
    [](const auto& line) { return std::string(line.param.name); });

TEST_P(ErrorBoxLongLine, ShortensTheLineInItsMiddleToFitTheScreen) {
    replaceMemoLine(0, GetParam().line);
    ErrorBoxWatch box(window);
    click(window.Button1);
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(box.frame))
        << box.frame.width() << "x" << box.frame.height();
    EXPECT_TRUE(box.label.startsWith(LeftToRight + "'" + Isolate + GetParam().line.left(2)));
    EXPECT_TRUE(box.label.endsWith("z" + EndIsolate + Invalid));
    EXPECT_TRUE(box.label.contains(u'…'));
    EXPECT_LT(box.label.size(), 2000);
}

} // namespace
} // namespace samplestat::testing

#include "error_box_label_test.moc"
