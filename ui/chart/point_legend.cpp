#include "point_legend.h"

#include "plot_description.h"

namespace samplestat {

void PointValues::reset(const QList<QPointF>& points, const QStringList& entries, QSize rowSize) {
    beginResetModel();
    points_ = points;
    entries_ = entries;
    rowSize_ = rowSize;
    described_ = false;
    endResetModel();
}

void PointValues::setRowSize(QSize rowSize) {
    if (rowSize == rowSize_)
        return;
    emit layoutAboutToBeChanged();
    rowSize_ = rowSize;
    emit layoutChanged();
}

void PointValues::describe(PlotShape shape, DecimalSeparator separator) {
    described_ = true;
    shape_ = shape;
    separator_ = separator;
    if (!entries_.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleDescriptionRole});
}

int PointValues::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant PointValues::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return entries_[index.row()];
    case Qt::AccessibleDescriptionRole:
        if (described_ && points_.size() == entries_.size())
            return pointRole(shape_, points_, index.row(), separator_);
        return {};
    case Qt::SizeHintRole: return rowSize_;
    default: return {};
    }
}

PointValuesView::PointValuesView(QWidget* parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAccessibleName(QStringLiteral("Значения точек"));
}

} // namespace samplestat
