#include "point_legend.h"

#include "value_text.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QXYSeries>

#include <algorithm>

namespace samplestat {

PointLegend::PointLegend(QXYSeries* series, QWidget* parent)
    : QListWidget(parent), series_(series) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setAccessibleName(QStringLiteral("Значения точек"));
    // Adding a point costs one row, so a command adding thousands of points stays quick.
    connect(series_, &QXYSeries::pointAdded, this, &PointLegend::insertEntry);
    connect(series_, &QXYSeries::pointRemoved, this,
            [this](int index) { removeEntries(index, 1); });
    connect(series_, &QXYSeries::pointsRemoved, this, &PointLegend::removeEntries);
    connect(series_, &QXYSeries::pointReplaced, this, &PointLegend::replaceEntry);
    connect(series_, &QXYSeries::pointsReplaced, this, &PointLegend::rebuild);
    rebuild();
}

void PointLegend::setDecimalSeparator(DecimalSeparator separator) {
    separator_ = separator;
    rebuild();
}

int PointLegend::widthFor(int height) const {
    const bool scrolls = count() > 0 && count() * sizeHintForRow(0) > height;
    const int scrollBar = scrolls ? verticalScrollBar()->sizeHint().width() : 0;
    return widestEntry_ + scrollBar + 2 * frameWidth();
}

bool PointLegend::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && sizeHintForIndex(index).width() > viewport()->width())
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport());
    else
        QToolTip::hideText();
    return true;
}

void PointLegend::insertEntry(int index) {
    insertItem(index, entryText(index));
    widen(index);
    emit entriesChanged();
}

void PointLegend::removeEntries(int index, int count) {
    model()->removeRows(index, count);
    remeasure();
}

void PointLegend::replaceEntry(int index) {
    item(index)->setText(entryText(index));
    remeasure();
}

void PointLegend::rebuild() {
    clear();
    for (int index = 0; index < series_->count(); ++index)
        addItem(entryText(index));
    remeasure();
}

void PointLegend::remeasure() {
    widestEntry_ = 0;
    for (int row = 0; row < count(); ++row)
        widen(row);
    emit entriesChanged();
}

QString PointLegend::entryText(int index) const {
    return valueText(series_->at(index).y(), separator_);
}

// The entry's width as the list draws it: its text and the margins the style puts around.
void PointLegend::widen(int row) {
    widestEntry_ = std::max(widestEntry_, sizeHintForIndex(model()->index(row, 0)).width());
}

} // namespace samplestat
