// The chart as drawn, read back from the picture: generated samples of every magnitude at the
// screen resolutions a user meets, at the design size and twice it, each plot drawn after each
// other plot and after a zoom and a pan. What a person sees holds: the line inside the plot,
// every label whole, apart and reading as its tick, the legend's values written in full.

#include "chart_image_export.h"
#include "chart_window.h"
#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "truthful_tick_labels.h"
#include "value_text.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace samplestat::testing {
namespace {

double unit(std::mt19937_64& engine) { return static_cast<double>(engine() >> 11) * 0x1p-53; }

using Generator = std::function<double(std::mt19937_64&, int position)>;

struct Family {
    const char* name;
    Generator value;
};

const Family Families[] = {
    {"1E-300 to 1E300",
     [](std::mt19937_64& e, int) { return std::pow(10.0, -300 + 600 * unit(e)); }},
    {"a span of one ulp",
     [](std::mt19937_64&, int i) { return i < 50 ? 1.0 : std::nextafter(1.0, 2.0); }},
    {"subnormals", [](std::mt19937_64&, int i) { return (i + 1) * 1e-322; }},
    {"ties at the smallest value",
     [](std::mt19937_64& e, int i) { return i < 30 ? 0.0 : std::round(100 * unit(e)) / 10; }},
    {"ties at the largest value",
     [](std::mt19937_64& e, int i) { return i < 30 ? 10.0 : std::round(100 * unit(e)) / 10; }},
    {"all equal", [](std::mt19937_64&, int) { return -2.5; }},
    {"negatives", [](std::mt19937_64& e, int) { return -1e4 * unit(e) - 7; }},
    {"99 equal and one outlier", [](std::mt19937_64&, int i) { return i == 99 ? 1e13 : 3.0; }},
    {"near 1E6", [](std::mt19937_64&, int i) { return 1e6 + i / 100.0; }},
    {"1,00E-5 to 1,99E-5", [](std::mt19937_64&, int i) { return (100 + i) * 1e-7; }},
    {"near 1E15", [](std::mt19937_64&, int i) { return 1e15 + i; }},
};

SampleStore sample(const Generator& value) {
    std::mt19937_64 engine(7);
    SampleStore store{};
    for (int i = 0; i < SampleSize; ++i)
        store[static_cast<std::size_t>(i)] = value(engine, i);
    std::sort(store.begin(), store.end());
    return store;
}

using Draw = void (*)(const SampleStore&, PlotSeries&);
const Draw Plots[] = {drawEmpiricalDistribution, drawEqualIntervalHistogram,
                      drawEqualProbabilityHistogram};

// The texts of an SVG and the coordinates of its paths that draw more than one segment.
struct SvgContent {
    QStringList texts;
    QList<QPointF> lineCoordinates;
};

// The chart saved as an SVG file, as the menu saves it.
SvgContent svgOf(const ChartView& view) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.svg"));
    EXPECT_EQ(saveChartImage(view, path, ChartImageFormat::Svg).toStdString(), "");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    SvgContent content;
    QXmlStreamReader reader(bytes);
    static const QRegularExpression pair("(-?[0-9.]+(?:e-?[0-9]+)?)[ ,](-?[0-9.]+(?:e-?[0-9]+)?)");
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"text")
            content.texts << reader.readElementText().simplified();
        const QString d = reader.attributes().value("d").toString();
        if (reader.name() == u"path" && d.startsWith(u'M') && d.count(u'L') >= 2)
            for (const QRegularExpressionMatch& m : pair.globalMatch(d))
                content.lineCoordinates.append(
                    {m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return content;
}

// What the picture shows of the chart as it stands: its line within the plot, its labels as
// laid out and reading as their ticks, and the legend's values whole, in series order.
void expectDrawnTruthfully(ChartWindow& window, DecimalSeparator separator, bool fitted) {
    const ChartLayout& layout = window.layout();
    const QList<QPointF> points = window.series()->points();
    if (fitted) {
        const QRectF plot = layout.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const QPointF& point : points)
            EXPECT_TRUE(plot.contains(layout.positionOf(point)))
                << "(" << point.x() << "; " << point.y() << ") outside the plot";
    }
    expectTruthfulLabels(window, separator, 2);

    const SvgContent svg = svgOf(window.view());
    const QRectF plot = layout.plot.adjusted(-1, -1, 1, 1);
    for (const QPointF& at : svg.lineCoordinates)
        EXPECT_TRUE(plot.contains(at))
            << "the line runs out of the plot at " << at.x() << ", " << at.y();
    for (const ChartLabel& label : layout.labels)
        EXPECT_TRUE(svg.texts.contains(label.text)) << label.text.toStdString() << " not drawn";
    ASSERT_EQ(layout.legendEntries.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i)
        EXPECT_EQ(layout.legendEntries[i], valueText(points[i].y(), separator)) << i;
    // The rows the picture shows are the first entries, each written in full.
    qsizetype shown = 0;
    for (const QString& text : svg.texts)
        if (shown < layout.legendEntries.size() && text == layout.legendEntries[shown])
            ++shown;
    const auto rows = static_cast<qsizetype>(layout.legend.height() / layout.legendRowHeight);
    EXPECT_GE(shown, std::min(points.size(), rows));
}

struct Screen {
    int dotsPerInch;
    double scale; // of the design size
};

TEST(ChartDrawing, ShowsEveryPlotOfGeneratedSamplesTruthfullyAtEveryResolutionAndSize) {
    const Screen screens[] = {{96, 1}, {120, 1}, {144, 1}, {192, 1}, {120, 2}, {96, 2}};
    const DecimalSeparator comma = DecimalSeparator::comma();
    ChartWindow window;
    window.view().setDecimalSeparator(comma);
    for (const Screen& screen : screens) {
        QFont font = window.view().font();
        font.setPixelSize(qRound(14.0 * screen.dotsPerInch / 120));
        window.view().setFont(font);
        const double size = screen.scale * screen.dotsPerInch / 120;
        window.view().resize(qRound(535 * size), qRound(431 * size));
        window.settle();
        for (const Family& family : Families) {
            const SampleStore store = sample(family.value);
            for (std::size_t before = 0; before < std::size(Plots); ++before)
                for (std::size_t plot = 0; plot < std::size(Plots); ++plot) {
                    SCOPED_TRACE(::testing::Message()
                                 << family.name << ", plot " << plot << " after " << before << ", "
                                 << screen.dotsPerInch << " dpi at " << screen.scale << "x");
                    for (const Draw draw : {Plots[before], Plots[plot]})
                        window.draw([&](PlotSeries& series) {
                            try {
                                draw(store, series);
                            } catch (const CommandError&) {} // the points drawn before stay
                        });
                    if (window.series()->isEmpty())
                        continue;
                    expectDrawnTruthfully(window, comma, true);
                    // A look closer, and to one side.
                    const ValueRange x = window.rangeX(), y = window.rangeY();
                    if (window.view().showRanges(subRange(x, 0.3, 0.45), subRange(y, 0.2, 0.6))) {
                        expectDrawnTruthfully(window, comma, false);
                        window.view().showRanges(shiftedRange(window.rangeX(), x.width() / 7),
                                                 shiftedRange(window.rangeY(), -y.width() / 9));
                        expectDrawnTruthfully(window, comma, false);
                    }
                    if (::testing::Test::HasFailure())
                        return; // one case's faults are enough to read
                }
        }
    }
}

// The picture of a device of another resolution is the same chart at that device's scale:
// a PDF page of 1200 dots per inch with a font in points lays out as the screen does at
// 120, twelve times finer, with a line about a sixteenth of a label's height.
TEST(ChartDrawing, LaysOutAlikeOnADeviceOfAnyResolution) {
    const QList<QPointF> points{{0, 0}, {0, 0.5}, {1.5, 0.5}, {1.5, 0.99}, {4, 0.99}};
    ChartDrawing drawing;
    drawing.separator = DecimalSeparator::comma();
    drawing.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    const auto layoutAt = [&](int dotsPerInch, double scale) {
        QImage image(qRound(535 * scale), qRound(431 * scale), QImage::Format_RGB32);
        const int perMetre = qRound(dotsPerInch / 0.0254);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        QPainter painter(&image);
        return drawChart(painter, image.rect(), points, drawing);
    };
    const ChartLayout screen = layoutAt(120, 1);
    const ChartLayout paper = layoutAt(1200, 10);
    EXPECT_EQ(paper.ticksX.size(), screen.ticksX.size());
    EXPECT_EQ(paper.ticksY.size(), screen.ticksY.size());
    EXPECT_NEAR(paper.plot.width() / screen.plot.width(), 10, 0.5);
    EXPECT_NEAR(paper.lineWidth / screen.lineWidth, 10, 2);
    EXPECT_EQ(screen.lineWidth, 1);
}

// The options a report page takes: its own title, axis captions, no legend; every label whole
// and apart, and the plot taking the legend's room.
TEST(ChartDrawing, DrawsAPageWithItsOwnTitleAndCaptionsAndNoLegend) {
    const QList<QPointF> points{{0, 0}, {0, 0.5}, {1.5, 0.5}, {1.5, 0.99}, {4, 0.99}};
    ChartDrawing drawing;
    drawing.separator = DecimalSeparator::comma();
    drawing.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    drawing.title = QStringLiteral("Эмпирическая функция распределения");
    drawing.captionX = QStringLiteral("x");
    drawing.captionY = QStringLiteral("F*(x)");
    drawing.legend = LegendMode::None;
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    const ChartLayout layout = drawChart(painter, image.rect(), points, drawing);
    painter.end();
    EXPECT_FALSE(layout.legend.isValid());
    QStringList texts;
    for (const ChartLabel& label : layout.labels)
        texts << label.text;
    for (const QString& expected : {drawing.title, drawing.captionX, drawing.captionY})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    expectLabelsApartAndWhole(layout, QFontMetricsF(layout.font, &image));
    EXPECT_GT(layout.plot.right(), image.width() * 0.9);
}

} // namespace
} // namespace samplestat::testing
