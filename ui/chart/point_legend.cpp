#include "point_legend.h"

#include "plot_description.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Значения точек"));
}

void PointValuesView::setPadding(double padding) { delegate_->padding = padding; }

int PointValuesView::markWidth(int lineHeight) { return std::max(3, lineHeight / 5); }

namespace {

// Where a view of page of total, scrolled to value, stands along length pixels: its start and
// its length, at least a mark's width.
std::pair<int, int> markAlong(int length, int value, int page, int total, int least) {
    const int size =
        std::max(least, static_cast<int>(std::lround(static_cast<double>(length) * page / total)));
    const int room = length - size;
    const int range = total - page;
    const int start =
        range > 0 ? static_cast<int>(std::lround(static_cast<double>(room) * value / range)) : 0;
    return {start, size};
}

} // namespace

void PointValuesView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    QPainter painter(viewport());
    const QColor mark = palette().color(QPalette::Mid);
    const QRect area = viewport()->rect();
    const int width = markWidth(fontMetrics().height());
    const QScrollBar* down = verticalScrollBar();
    if (down->maximum() > 0) {
        const auto [start, size] = markAlong(area.height(), down->value(), down->pageStep(),
                                             down->maximum() + down->pageStep(), width);
        painter.fillRect(QRect(area.right() - width + 1, start, width, size), mark);
    }
    const QScrollBar* across = horizontalScrollBar();
    if (across->maximum() > 0) {
        const auto [start, size] = markAlong(area.width(), across->value(), across->pageStep(),
                                             across->maximum() + across->pageStep(), width);
        painter.fillRect(QRect(start, area.bottom() - width + 1, size, width), mark);
    }
}

void PointValuesView::updateGeometries() {
    QListView::updateGeometries();
    const int rowWidth = model() != nullptr && model()->rowCount() > 0
                             ? sizeHintForIndex(model()->index(0, 0)).width()
                             : 0;
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, rowWidth - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

// A drag moves the values with the mouse.
void PointValuesView::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position().toPoint();
    scrolledFrom_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void PointValuesView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return QListView::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - dragFrom_;
    horizontalScrollBar()->setValue(scrolledFrom_.x() - moved.x());
    const int rowHeight = std::max(1, sizeHintForRow(0));
    verticalScrollBar()->setValue(scrolledFrom_.y() - moved.y() / rowHeight);
    event->accept();
}

} // namespace samplestat
