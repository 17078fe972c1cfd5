#include "truthful_tick_labels.h"

#include "extended.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace samplestat::testing {
namespace {

// The decimals of a label's number or mantissa.
std::size_t decimalsOf(const std::string& label, DecimalSeparator separator) {
    const std::size_t point = label.find(separator.text());
    if (point == std::string::npos)
        return 0;
    // Without an exponent find gives npos, and the smaller of the two is the label's end. With a
    // comma, "1,25E3" has its separator at 1 and its E at 4, which leaves 4 - 1 - 1 = 2 decimals.
    const std::size_t end = std::min(label.find('E'), label.size());
    return end - point - separator.text().size();
}

} // namespace

LabelExtent labelExtent(const QFontMetricsF& metrics, bool across) {
    // The metrics are captured by value, so the returned function stays usable after the caller's
    // object is gone.
    return [metrics, across](const std::string& label) {
        return across ? metrics.horizontalAdvance(QString::fromStdString(label)) : metrics.height();
    };
}

void expectTruthfulTickLabels(const std::vector<Tick>& ticks, ValueRange range,
                              DecimalSeparator separator, double length, const LabelExtent& extent,
                              std::size_t fewest) {
    std::string shown;
    for (const Tick& tick : ticks)
        shown += (shown.empty() ? "" : " | ") + tick.label;
    SCOPED_TRACE(shown);
    EXPECT_GE(ticks.size(), fewest);
    EXPECT_LE(ticks.size(), 10u);
    const long double width = static_cast<long double>(range.max) - range.min;
    // Starts below every position so that the first label has no neighbour to clear. The ticks
    // must come in ascending order for this running comparison to hold.
    double previousEnd = -std::numeric_limits<double>::infinity();
    for (const Tick& tick : ticks) {
        // Read as a sample value is, it is the tick's value.
        EXPECT_EQ(storeAsDouble(readNumber(tick.label, separator)), tick.value) << tick.label;
        EXPECT_GE(tick.value, range.min);
        EXPECT_LE(tick.value, range.max);
        EXPECT_EQ(decimalsOf(tick.label, separator), decimalsOf(ticks[0].label, separator));
        const QString label = QString::fromStdString(tick.label);
        EXPECT_FALSE(QRegularExpression("^-0([,.]0*)?(E|$)").match(label).hasMatch());
        EXPECT_TRUE(
            QRegularExpression("^-?[0-9]+([,.][0-9]+)?(E-?[1-9][0-9]*)?$").match(label).hasMatch());
        // A tick of 2.5 on an axis from 0 to 10 drawn 200 pixels long lands at 50; a label 30 long
        // then takes up 35 to 65.
        const double at = static_cast<double>((static_cast<long double>(tick.value) - range.min) /
                                              width * length);
        const double half = extent(tick.label) / 2;
        EXPECT_GT(at - half, previousEnd) << tick.label << " overlaps its neighbour";
        previousEnd = at + half;
    }
}

void expectTruthfulLabels(ChartWindow& window, DecimalSeparator separator, std::size_t fewest) {
    const ChartLayout& layout = window.layout();
    const QFontMetricsF metrics(layout.font, &window.view());
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool across = orientation == Qt::Horizontal;
        SCOPED_TRACE(across ? "horizontal axis" : "vertical axis");
        const double length = across ? layout.plot.width() : layout.plot.height();
        expectTruthfulTickLabels(window.ticks(orientation),
                                 across ? window.rangeX() : window.rangeY(), separator, length,
                                 labelExtent(metrics, across), fewest);
    }
    expectLabelsApartAndWhole(layout, metrics);
}

void expectLabelsApartAndWhole(const ChartLayout& layout, const QFontMetricsF& metrics) {
    const std::vector<ChartLabel>& labels = layout.labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ChartLabel& label = labels[i];
        SCOPED_TRACE(label.text.toStdString());
        EXPECT_TRUE(layout.panel.contains(label.box)) << "the label leaves the panel";
        if (label.kind != ChartLabel::Kind::Title && label.kind != ChartLabel::Kind::Notice) {
            EXPECT_GE(label.box.width() + 0.01, metrics.horizontalAdvance(label.text))
                << "the label's box is narrower than its text";
        }
        if (label.kind == ChartLabel::Kind::TickX || label.kind == ChartLabel::Kind::TickY) {
            EXPECT_FALSE(label.box.intersects(layout.plot.adjusted(1, 1, -1, -1)))
                << "the label stands in the plot";
        }
        if (layout.legend.isValid()) {
            EXPECT_FALSE(label.box.intersects(layout.legend)) << "the label covers the legend";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(label.box.intersects(labels[j].box))
                << "overlaps " << labels[j].text.toStdString();
    }
}

} // namespace samplestat::testing
