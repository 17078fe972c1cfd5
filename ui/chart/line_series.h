#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

namespace samplestat {

// The chart's one line series: its points in the order the line joins them. The plot commands'
// series (ChartSeries) keeps them in the series' order and hands them over in one change.
class LineSeries : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QList<QPointF>& points() const { return points_; }
    QPointF at(qsizetype index) const { return points_.at(index); }
    qsizetype count() const { return points_.size(); }
    bool isEmpty() const { return points_.isEmpty(); }

    // Each change is one, however many points it touches: one signal, one repaint.
    void replace(const QList<QPointF>& points);
    void clear() { replace({}); }

signals:
    void pointsChanged();

private:
    QList<QPointF> points_;
};

} // namespace samplestat
