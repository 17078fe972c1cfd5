/*
 * Checks that ChartSeries gathers the changes of one command and passes them to a QLineSeries in a
 * single replacement when handOver() is called. Until then the series keeps its old points, and an
 * object destroyed without the call leaves it untouched. Points are ordered by x, and those with
 * equal x keep the order in which they came.
 */
#include "chart_series.h"

#include <QLineSeries>
#include <QSignalSpy>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

// Every way a line series announces a change of its points.
struct ChangeSpies {
    explicit ChangeSpies(QLineSeries& series)
        : added(&series, &QXYSeries::pointAdded), removed(&series, &QXYSeries::pointsRemoved),
          replaced(&series, &QXYSeries::pointsReplaced) {}
    QSignalSpy added;
    QSignalSpy removed;
    QSignalSpy replaced;
};

TEST(ChartSeries, HandsTheCommandsPointsOverInSeriesOrderInOneCall) {
    QLineSeries series;
    series.append(9, 9);
    // Attached after the first append, so that setting up the series is not counted.
    ChangeSpies spies(series);
    {
        ChartSeries chartSeries(series);
        chartSeries.clear();
        for (const QPointF p : {QPointF(2, 1), {1, 2}, {2, 3}, {1, 4}, {3, 5}, {2, 6}})
            chartSeries.addPoint(p.x(), p.y());
        EXPECT_EQ(series.points(), (QList<QPointF>{{9, 9}})) << "nothing until the hand-over";
        chartSeries.handOver();
    }
    // The three points at x = 2 were added with y = 1, 3, 6 and stay in that order behind both
    // points at x = 1.
    EXPECT_EQ(series.points(), (QList<QPointF>{{1, 2}, {1, 4}, {2, 1}, {2, 3}, {2, 6}, {3, 5}}));
    EXPECT_EQ(spies.replaced.count(), 1);
    EXPECT_EQ(spies.added.count() + spies.removed.count(), 0);

    {
        ChartSeries cleared(series);
        cleared.clear();
        cleared.handOver();
    }
    EXPECT_TRUE(series.points().isEmpty());
    ChartSeries(series).handOver(); // a command that changed nothing announces nothing
    {
        ChartSeries dropped(series);
        dropped.addPoint(1, 1);
    } // and one not handed over changes nothing
    EXPECT_TRUE(series.points().isEmpty());
    // One replacement from the first hand-over and one from the clearing; the two later objects
    // added none.
    EXPECT_EQ(spies.replaced.count(), 2);
}

TEST(ChartSeries, PlacesNewPointsAmongThoseTheSeriesAlreadyHeld) {
    QLineSeries series;
    series.append({{0, 0}, {1, 1}, {1, 2}, {3, 3}});
    {
        ChartSeries chartSeries(series);
        // Equal x puts a new point behind the ones already held, so (1, 9) lands after (1, 2).
        chartSeries.addPoint(1, 9);
        chartSeries.addPoint(0.5, 8);
        chartSeries.handOver();
    }
    EXPECT_EQ(series.points(), (QList<QPointF>{{0, 0}, {0.5, 8}, {1, 1}, {1, 2}, {1, 9}, {3, 3}}));
}

} // namespace
} // namespace samplestat
