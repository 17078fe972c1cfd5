#pragma once

// A window like the application's chart: a QChart with one black 1-pixel QLineSeries in a
// ChartView of the window's chart size, shown, and the series fed through the plot commands'
// own ChartSeries.

#include "axis_ticks.h"
#include "chart_series.h"
#include "chart_view.h"
#include "plot_series.h"
#include "value_range.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QListWidget>
#include <QPen>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace samplestat::testing {

class ChartWindow {
public:
    ChartWindow() : chart_(new QChart), series_(new QLineSeries) {
        series_->setPen(QPen(Qt::black, 1));
        chart_->setTitle(QStringLiteral("TChart"));
        chart_->addSeries(series_);
        view_ = std::make_unique<ChartView>(chart_);
        view_->resize(535, 431);
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        settle();
    }

    // Runs a command on the series, then returns to the event loop.
    void draw(const std::function<void(PlotSeries&)>& command) {
        {
            ChartSeries series(*series_);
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

    // Lets the view catch up with the series and the chart lay itself out, as after a command
    // has returned.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the labels' layout, which the first round posts
    }

    ChartView& view() { return *view_; }
    QWidget* viewport() { return view_->viewport(); }
    QChart* chart() { return chart_; }
    QLineSeries* series() { return series_; }
    // The axes the series' points are drawn on.
    QValueAxis* axisX() const { return seriesAxis(Qt::Horizontal); }
    QValueAxis* axisY() const { return seriesAxis(Qt::Vertical); }
    ValueRange rangeX() const { return {axisX()->min(), axisX()->max()}; }
    ValueRange rangeY() const { return {axisY()->min(), axisY()->max()}; }
    QListWidget* legend() { return view_->findChild<QListWidget*>(); }
    // The axis drawn along the orientation, with the labels; its values are the series' scaled
    // by axisScale of the series' range.
    QCategoryAxis* shownAxis(Qt::Orientation orientation) {
        for (QAbstractAxis* axis : chart_->axes(orientation))
            if (axis->isVisible())
                return qobject_cast<QCategoryAxis*>(axis);
        return nullptr;
    }
    // The ticks labelled along the orientation, at the series' values.
    std::vector<Tick> ticks(Qt::Orientation orientation) {
        QCategoryAxis* axis = shownAxis(orientation);
        const ValueRange range = orientation == Qt::Horizontal ? rangeX() : rangeY();
        std::vector<Tick> ticks;
        for (const QString& label : axis->categoriesLabels())
            ticks.push_back({axis->endValue(label) / axisScale(range), label.toStdString()});
        return ticks;
    }

    // Where a value lies in the viewport, and the value under a viewport pixel.
    QPointF toViewport(QPointF value) {
        return view_->mapFromScene(chart_->mapToScene(chart_->mapToPosition(value, series_)));
    }
    QPoint pixelAt(double x, double y) { return toViewport({x, y}).toPoint(); }
    QPointF valueAt(QPoint pixel) {
        return chart_->mapToValue(chart_->mapFromScene(view_->mapToScene(pixel)), series_);
    }
    QRect plotRect() {
        return view_->mapFromScene(chart_->mapToScene(chart_->plotArea())).boundingRect();
    }

private:
    QValueAxis* seriesAxis(Qt::Orientation orientation) const {
        for (QAbstractAxis* axis : series_->attachedAxes())
            if (axis->orientation() == orientation)
                return qobject_cast<QValueAxis*>(axis);
        return nullptr;
    }

    QChart* chart_;
    QLineSeries* series_;
    std::unique_ptr<ChartView> view_;
};

} // namespace samplestat::testing
