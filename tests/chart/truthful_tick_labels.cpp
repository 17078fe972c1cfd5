/*
 * Checks axis labels against the values they stand for. One level takes plain ticks, a range and a
 * length in pixels, reads each label back and measures the room it needs. The level above takes a
 * window, runs that check for both axes with their own fonts, and then compares the computed
 * labels with the text items found in the scene.
 */
#include "truthful_tick_labels.h"

#include "extended.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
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

// The axis labels as drawn: every text item of the scene but the title.
QStringList drawnLabels(ChartWindow& window) {
    QStringList labels;
    for (QGraphicsItem* item : window.chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().isEmpty())
            labels << text->toPlainText();
    labels.removeAll(QStringLiteral("TChart"));
    // The order of the scene's items says nothing about the axes, so this list and the expected
    // one are both sorted before they are compared.
    labels.sort();
    return labels;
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
    QStringList expectedDrawn;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool across = orientation == Qt::Horizontal;
        SCOPED_TRACE(across ? "horizontal axis" : "vertical axis");
        const std::vector<Tick> ticks = window.ticks(orientation);
        for (const Tick& tick : ticks)
            expectedDrawn << QString::fromStdString(tick.label);
        const QRectF plot = window.chart()->plotArea();
        const double length = across ? plot.width() : plot.height();
        const QFont font = window.shownAxis(orientation)->labelsFont();
        expectTruthfulTickLabels(ticks, across ? window.rangeX() : window.rangeY(), separator,
                                 length, labelExtent(QFontMetricsF(font), across), fewest);
    }
    expectedDrawn.sort();
    EXPECT_EQ(drawnLabels(window).join(" | ").toStdString(),
              expectedDrawn.join(" | ").toStdString())
        << "Qt cut a label short";
}

} // namespace samplestat::testing
