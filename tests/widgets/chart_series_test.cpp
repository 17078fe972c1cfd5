#include "chart_series.h"

#include <QList>
#include <QPointF>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

// The chart's series as a list of points, and how many hand-overs it got.
struct Chart {
    QList<QPointF> points;
    int changes = 0;
    ChartSeries series() {
        return ChartSeries(points, [this](const QList<QPointF>& p) {
            points = p;
            ++changes;
        });
    }
};

TEST(ChartSeries, HandsTheCommandsPointsOverInSeriesOrderInOneCall) {
    Chart chart;
    chart.points = {{9, 9}};
    {
        ChartSeries chartSeries = chart.series();
        chartSeries.clear();
        for (const QPointF p : {QPointF(2, 1), {1, 2}, {2, 3}, {1, 4}, {3, 5}, {2, 6}})
            chartSeries.addPoint(p.x(), p.y());
        EXPECT_EQ(chart.points, (QList<QPointF>{{9, 9}})) << "nothing until the hand-over";
        chartSeries.handOver();
    }
    EXPECT_EQ(chart.points, (QList<QPointF>{{1, 2}, {1, 4}, {2, 1}, {2, 3}, {2, 6}, {3, 5}}));
    EXPECT_EQ(chart.changes, 1);

    {
        ChartSeries cleared = chart.series();
        cleared.clear();
        cleared.handOver();
    }
    EXPECT_TRUE(chart.points.isEmpty());
    chart.series().handOver(); // a command that changed nothing hands nothing over
    {
        ChartSeries dropped = chart.series();
        dropped.addPoint(1, 1);
    } // and one not handed over changes nothing
    EXPECT_TRUE(chart.points.isEmpty());
    EXPECT_EQ(chart.changes, 2);
}

TEST(ChartSeries, PlacesNewPointsAmongThoseTheSeriesAlreadyHeld) {
    Chart chart;
    chart.points = {{0, 0}, {1, 1}, {1, 2}, {3, 3}};
    {
        ChartSeries chartSeries = chart.series();
        chartSeries.addPoint(1, 9);
        chartSeries.addPoint(0.5, 8);
        chartSeries.handOver();
    }
    EXPECT_EQ(chart.points, (QList<QPointF>{{0, 0}, {0.5, 8}, {1, 1}, {1, 2}, {1, 9}, {3, 3}}));
}

} // namespace
} // namespace samplestat
