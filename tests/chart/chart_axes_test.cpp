#include "chart_window.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>

#include <algorithm>

namespace samplestat::testing {
namespace {

TEST(ChartAxes, SpanThePointsAfterEveryPointInAnyOrder) {
    ChartWindow window;
    const QPointF points[] = {{0.5, 2}, {-3, 1}, {4, -2.5}, {0.5, 7}, {-1, 0}};
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (QPointF p : points) {
        window.add({p});
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        if (minX == maxX)
            continue; // the first point alone is padded, see below
        EXPECT_EQ(window.rangeX(), (ValueRange{minX, maxX}));
        EXPECT_EQ(window.rangeY(), (ValueRange{minY, maxY}));
    }
    EXPECT_EQ(window.rangeX(), (ValueRange{-3, 4}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-2.5, 7}));
}

TEST(ChartAxes, PadAnAxisWhosePointsShareOneValue) {
    ChartWindow window;
    window.add({{2, -4}});
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-6, -2}));

    window.add({{2, 0}}); // a vertical rise: x still one value
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-4, 0}));

    window.clear();
    window.add({{0, 0}, {0, 0}});
    EXPECT_EQ(window.rangeX(), (ValueRange{-0.5, 0.5}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-0.5, 0.5}));
}

TEST(ChartAxes, FollowClearRemovalAndReplacement) {
    ChartWindow window;
    window.add({{-10, 100}, {0, 1}, {10, 2}});
    window.clear();
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{0, 1}));
    EXPECT_EQ(window.rangeY(), (ValueRange{0, 1}));

    window.add({{1, 5}, {2, 6}, {3, 9}}); // nothing left of the points before the clear
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{5, 9}));

    window.series()->remove(2);  // the extreme point goes: the axes shrink
    window.view().fitToPoints(); // at once, without waiting for the event loop
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 2}));
    EXPECT_EQ(window.rangeY(), (ValueRange{5, 6}));

    window.series()->replace(0, QPointF(-1, -1));
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{-1, 2}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-1, 6}));

    window.series()->replace(QList<QPointF>{{4, 4}, {8, 2}});
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{4, 8}));
    EXPECT_EQ(window.rangeY(), (ValueRange{2, 4}));
}

TEST(ChartAxes, TheNextChangeOfTheSeriesUndoesAZoomAndNothingElseDoes) {
    ChartWindow window;
    window.add({{0, 0}, {10, 1}});
    window.view().axisX()->setRange(2, 3);
    window.view().axisY()->setRange(0.2, 0.3);
    window.view().setDecimalSeparator(DecimalSeparator::comma()); // new legend entries
    window.view().resize(600, 400);
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{2, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{0.2, 0.3}));

    window.add({{5, 0.5}});
    EXPECT_EQ(window.rangeX(), (ValueRange{0, 10}));
    EXPECT_EQ(window.rangeY(), (ValueRange{0, 1}));
}

// The axis labels as drawn: every text item of the scene but the title.
QStringList drawnLabels(ChartWindow& window) {
    ChartWindow::settle();
    QStringList labels;
    for (QGraphicsItem* item : window.chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            labels << text->toPlainText();
    labels.removeAll(QStringLiteral("TChart"));
    return labels;
}

TEST(ChartAxes, LabelTheTicksInTheSeparatorWithTheDigitsTheSpanNeeds) {
    struct Case {
        DecimalSeparator separator;
        ValueRange x;
        QStringList expected;
    };
    const Case cases[] = {
        {DecimalSeparator::comma(),
         {0, 5.300000000000002},
         {"0,00", "1,33", "2,65", "3,98", "5,30"}},
        {DecimalSeparator::point(),
         {0, 5.300000000000002},
         {"0.00", "1.33", "2.65", "3.98", "5.30"}},
        {DecimalSeparator::comma(), {0, 1}, {"0,00", "0,25", "0,50", "0,75", "1,00"}},
        {DecimalSeparator::comma(), {0, 0.99}, {"0,000", "0,247", "0,495", "0,742", "0,990"}},
        {DecimalSeparator::comma(), {-40, 40}, {"-40", "-20", "0", "20", "40"}},
        {DecimalSeparator::comma(),
         {1000, 1000.5},
         {"1000,000", "1000,125", "1000,250", "1000,375", "1000,500"}},
        {DecimalSeparator::comma(), {-2e20, 2e20}, {"-2E+20", "-1E+20", "0E+00", "1E+20", "2E+20"}},
        {DecimalSeparator::point(), {1e-9, 5e-9}, {"1e-09", "2e-09", "3e-09", "4e-09", "5e-09"}},
    };
    ChartWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.x.min << " ... " << c.x.max << " in '" << c.separator.text() << "'");
        window.view().setDecimalSeparator(c.separator);
        window.view().axisX()->setRange(c.x.min, c.x.max);
        const QStringList labels = drawnLabels(window);
        for (const QString& label : c.expected)
            EXPECT_TRUE(labels.contains(label))
                << label.toStdString() << " not in " << labels.join(" | ").toStdString();
    }
}

} // namespace
} // namespace samplestat::testing
