#pragma once

#include "number_text.h"
#include "plot_shape.h"

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QPointF>
#include <QSize>
#include <QStringList>

namespace samplestat {

// The y value of each point of the series, in series order, as the chart's layout wrote them;
// once the plot is described, each also says what it stands for (pointRole), for a screen
// reader. The texts are the layout's: nothing is written twice.
class PointValues : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // New values: the list starts again from its top.
    void reset(const QList<QPointF>& points, const QStringList& entries, QSize rowSize);
    // The same values in a legend of another size.
    void setRowSize(QSize rowSize);
    void describe(PlotShape shape, DecimalSeparator separator);
    const QList<QPointF>& points() const { return points_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<QPointF> points_;
    QStringList entries_;
    QSize rowSize_;
    bool described_ = false;
    PlotShape shape_ = PlotShape::Points;
    DecimalSeparator separator_ = DecimalSeparator::point();
};

// The legend at the chart's right: the values whole, one a row. It only shows them: no
// selection, no focus. Where they do not all fit, the wheel scrolls it (a sideways wheel
// sideways), and so does a drag; slim marks at its right and bottom edges show where the
// view stands. A style's scroll bars would cost more than the whole chart at each change.
class PointValuesView : public QListView {
    Q_OBJECT

public:
    explicit PointValuesView(QWidget* parent);
    // The room between a row's left edge and its text, as the chart's drawing leaves it.
    void setPadding(double padding);
    // The width of the marks that show where the view stands.
    static int markWidth(int lineHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The list leaves the sideways range alone without a scroll bar shown: set here.
    void updateGeometries() override;

private:
    QPoint dragFrom_;
    QPoint scrolledFrom_;
    class EntryDelegate;
    EntryDelegate* delegate_;
};

} // namespace samplestat
