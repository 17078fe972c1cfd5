#pragma once

// A window like the application's chart: a ChartView of the window's chart size, shown, its
// series fed through the plot commands' own ChartSeries.

#include "axis_ticks.h"
#include "chart_series.h"
#include "chart_view.h"
#include "plot_series.h"
#include "value_range.h"

#include <QCoreApplication>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace samplestat::testing {

class ChartWindow {
public:
    ChartWindow() : view_(std::make_unique<ChartView>()) {
        view_->resize(535, 431);
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        settle();
    }

    // Runs a command on the series, then returns to the event loop.
    void draw(const std::function<void(PlotSeries&)>& command) {
        {
            ChartSeries series(view_->series()->points(), [this](const QList<QPointF>& points) {
                view_->series()->replace(points);
            });
            command(series);
            series.handOver();
        }
        settle();
    }
    void clear() {
        draw([](PlotSeries& series) { series.clear(); });
    }
    // Adds the points as one command does.
    void add(std::initializer_list<QPointF> points) {
        draw([points](PlotSeries& series) {
            for (QPointF p : points)
                series.addPoint(p.x(), p.y());
        });
    }

    // Lets the view paint what changed, as after a command has returned.
    static void settle() { QCoreApplication::processEvents(); }

    ChartView& view() { return *view_; }
    QWidget* viewport() { return view_.get(); }
    LineSeries* series() { return view_->series(); }
    const ChartLayout& layout() const { return view_->chartLayout(); }
    ValueRange rangeX() const { return layout().x; }
    ValueRange rangeY() const { return layout().y; }
    QListView* legend() { return view_->findChild<QListView*>(); }
    // The ticks labelled along the orientation.
    std::vector<Tick> ticks(Qt::Orientation orientation) const {
        return orientation == Qt::Horizontal ? layout().ticksX : layout().ticksY;
    }

    // Where a value lies in the view, and the value under a pixel.
    QPointF toViewport(QPointF value) const { return layout().positionOf(value); }
    QPoint pixelAt(double x, double y) const { return toViewport({x, y}).toPoint(); }
    QPointF valueAt(QPoint pixel) const { return layout().valueAt(pixel); }
    QRect plotRect() const { return layout().plot.toAlignedRect(); }

private:
    std::unique_ptr<ChartView> view_;
};

} // namespace samplestat::testing
