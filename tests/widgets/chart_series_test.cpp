#include "chart_series.h"

#include <QLineSeries>

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace samplestat {
namespace {

TEST(ChartSeries, InsertsEachPointInAscendingXAfterThePointsOfEqualX) {
    QLineSeries series;
    ChartSeries chartSeries(series);
    chartSeries.addPoint(2, 1);
    chartSeries.addPoint(1, 2);
    chartSeries.addPoint(2, 3);
    chartSeries.addPoint(1, 4);
    chartSeries.addPoint(3, 5);
    chartSeries.addPoint(2, 6);
    EXPECT_EQ(series.points(),
              (QList<QPointF>{{1, 2}, {1, 4}, {2, 1}, {2, 3}, {2, 6}, {3, 5}}));

    chartSeries.clear();
    EXPECT_TRUE(series.points().isEmpty());
    chartSeries.addPoint(-1, 0);
    EXPECT_EQ(series.points(), (QList<QPointF>{{-1, 0}}));
}

TEST(ChartSeries, PlacesNewPointsAmongThoseTheSeriesAlreadyHeld) {
    QLineSeries series;
    series.append({{0, 0}, {1, 1}, {1, 2}, {3, 3}});
    ChartSeries chartSeries(series);
    chartSeries.addPoint(1, 9);
    chartSeries.addPoint(0.5, 8);
    EXPECT_EQ(series.points(),
              (QList<QPointF>{{0, 0}, {0.5, 8}, {1, 1}, {1, 2}, {1, 9}, {3, 3}}));
}

} // namespace
} // namespace samplestat
