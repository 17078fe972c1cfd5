#include "point_legend.h"

#include "plot_description.h"

#include <QPainter>
#include <QStyledItemDelegate>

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

// Each row's text as the chart's drawing writes a legend's values: one line, whole, at the
// padding from the row's left edge; a plain text needs none of the style's item layout.
class PointValuesView::EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    double padding = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRectF(option.rect).adjusted(padding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                          index.data().toString());
    }
};

PointValuesView::PointValuesView(QWidget* parent)
    : QListView(parent), delegate_(new EntryDelegate(this)) {
    setItemDelegate(delegate_);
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

void PointValuesView::setPadding(double padding) { delegate_->padding = padding; }

} // namespace samplestat
