#include "chart_image_export.h"

#include "chart_window.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace samplestat::testing {
namespace {

// A file that cannot be opened reads as empty, so a missing export fails the checks on its
// content.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How far two images of one size differ: the mean of their channels' differences, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    // One common format without alpha, so that only the colours count. The loops take their bounds
    // from the first image.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    // Three channels a pixel: images that differ by 30 in red alone give 10.
    return sum / (3.0 * x.width() * x.height());
}

class ChartImageExport : public ::testing::Test {
protected:
    // Four points make three segments, the number the SVG test looks for in the line's path.
    ChartImageExport() { window_.add({{0, 0}, {1, 2}, {2, 0.5}, {3, 1.25}}); }
    QString save(const char* name, ChartImageFormat format) {
        const QString path = folder_.filePath(QString::fromUtf8(name));
        const QString error = saveChartImage(window_.view(), path, format);
        // An ASSERT cannot stand in a function that returns a value, so the path is returned even
        // after a failed save.
        EXPECT_EQ(error.toStdString(), "");
        return path;
    }
    ChartWindow window_;
    QTemporaryDir folder_;
};

TEST(ChartImageFormat, FollowsTheSuffixInAnyCase) {
    struct Case {
        const char* path;
        std::optional<ChartImageFormat> format;
    };
    // Only what follows the last dot counts: "chart.pdf.txt" has no format, nor has "png", which
    // has no dot.
    const Case cases[] = {
        {"/tmp/chart.png", ChartImageFormat::Png},
        {"chart.SVG", ChartImageFormat::Svg},
        {"a.b/chart.Pdf", ChartImageFormat::Pdf},
        {"chart.txt", std::nullopt},
        {"chart", std::nullopt},
        {"chart.pdf.txt", std::nullopt},
        {"png", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartImageFormatOf(c.path), c.format) << c.path;
}

// What the view shows now, zoomed in: the picture at twice the pixels, not the fitted view.
TEST_F(ChartImageExport, SavesAPngOfTwiceTheViewsPixelsAtTheCurrentZoom) {
    const QImage fitted = window_.view().grab().toImage();
    window_.view().showRanges(ValueRange{0.5, 2}, ValueRange{0.25, 1.5});
    window_.settle();
    const QImage zoomed = window_.view().grab().toImage();

    const QImage png(save("chart.png", ChartImageFormat::Png), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), window_.view().size() * window_.view().devicePixelRatio() * 2);
    const QImage halved =
        png.scaled(zoomed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double toZoomed = meanDifference(halved, zoomed);
    EXPECT_LT(toZoomed, 4.0);
    EXPECT_LT(toZoomed * 2, meanDifference(halved, fitted));
}

// The series' line is a path of its points; labels and legend entries are text.
TEST_F(ChartImageExport, SavesAnSvgWithTheLineAsAPathAndTheLabelsAsText) {
    QXmlStreamReader svg(contentsOf(save("chart.svg", ChartImageFormat::Svg)));
    QStringList texts;
    int linePaths = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The four points joined by straight segments, nothing else.
        const QString d = svg.attributes().value("d").toString();
        if (svg.name() == u"path" && d.startsWith(u'M') && d.count(u'L') == 3 && !d.contains(u'C'))
            ++linePaths;
        // Reading the text moves the reader on to the end of the element, so the path's attribute
        // has to be taken before this.
        if (svg.name() == u"text")
            texts << svg.readElementText().simplified();
    }
    // The loop also ends at a parse error, which would leave the lists cut short.
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(linePaths, 1);
    for (const char* label : {"TChart", "1.25", "2"})
        EXPECT_TRUE(texts.contains(QString(label)))
            << label << " in " << texts.join('|').toStdString();
}

// A legend too long for its box: the picture has the rows the box shows whole, and no other.
TEST_F(ChartImageExport, SavesTheLegendsShownRowsWithoutTheListsParts) {
    window_.draw([](PlotSeries& series) {
        series.clear();
        for (int i = 0; i < 60; ++i)
            series.addPoint(i, i + 0.125);
    });
    QListView* legend = window_.legend();
    const QAbstractItemModel* model = legend->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        if (legend->viewport()->rect().contains(legend->visualRect(model->index(row, 0))))
            shown << model->index(row, 0).data().toString();
    ASSERT_LT(shown.size(), model->rowCount()) << "the legend should scroll";

    QXmlStreamReader svg(contentsOf(save("legend.svg", ChartImageFormat::Svg)));
    QStringList entries;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text")
            if (const QString text = svg.readElementText().simplified(); text.endsWith(u".125"))
                entries << text;
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(entries, shown);
}

// Zoomed in, the line stops at the plot's frame: nothing of it runs over the labels or out of
// the picture.
TEST_F(ChartImageExport, SavesAZoomedSvgWithTheLineInsideThePlot) {
    window_.view().showRanges(ValueRange{0.5, 2}, ValueRange{0.25, 1.5});
    const QRectF plot = window_.layout().plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    QXmlStreamReader svg(contentsOf(save("zoomed.svg", ChartImageFormat::Svg)));
    int coordinates = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != u"path")
            continue;
        const QString d = svg.attributes().value("d").toString();
        if (!d.startsWith(u'M') || d.count(u'L') < 2)
            continue;
        static const QRegularExpression pair("(-?[0-9.]+)[ ,](-?[0-9.]+)");
        for (const QRegularExpressionMatch& m : pair.globalMatch(d)) {
            const QPointF at(m.captured(1).toDouble(), m.captured(2).toDouble());
            EXPECT_TRUE(plot.contains(at)) << at.x() << ", " << at.y() << " outside the plot";
            ++coordinates;
        }
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_GE(coordinates, 2);
}

TEST_F(ChartImageExport, SavesAOnePagePdf) {
    const QByteArray pdf = contentsOf(save("chart.pdf", ChartImageFormat::Pdf));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Latin-1 keeps each byte as one character. The [^s] passes over the "/Type /Pages" node of
    // the page tree, so only page objects are counted.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    EXPECT_TRUE(pdf.contains("/Font")) << "labels as text";
}

TEST_F(ChartImageExport, AFailedSaveSaysWhyAndWritesNothing) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = folder_.filePath("missing/chart.png");
    const QString error = saveChartImage(window_.view(), path, ChartImageFormat::Png);
    EXPECT_TRUE(error.contains(u"chart.png")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace samplestat::testing
