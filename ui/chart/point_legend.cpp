#include "point_legend.h"

#include "value_text.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QToolTip>
#include <QXYSeries>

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
    if (separator.text() == separator_.text())
        return;
    separator_ = separator;
    rebuild();
}

int PointLegend::widthFor(int height) {
    // The list lays its new items out now, before the chart places and paints the legend,
    // rather than when its timer next runs, which would paint the legend again.
    executeDelayedItemsLayout();
    if (count() == 0)
        return 0;
    if (widestEntry_ < 0)
        measure();
    const bool scrolls = count() * sizeHintForRow(0) > height;
    const int scrollBar = scrolls ? verticalScrollBar()->sizeHint().width() : 0;
    return widestEntry_ + scrollBar + 2 * frameWidth();
}

void PointLegend::paintShownEntries(QPainter& painter) {
    const QRect shown = viewport()->rect();
    painter.save();
    painter.translate(viewport()->pos());
    painter.fillRect(shown, viewport()->palette().brush(viewport()->backgroundRole()));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = 0; row < count(); ++row) {
        const QRect rect = visualItemRect(item(row));
        if (rect.top() < shown.top())
            continue;
        if (rect.bottom() > shown.bottom())
            break;
        option.rect = rect;
        itemDelegate()->paint(&painter, option, model()->index(row, 0));
    }
    painter.restore();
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
    entries_.insert(index, entryText(index));
    insertItem(index, entries_[index]);
    changed();
}

void PointLegend::removeEntries(int index, int count) {
    entries_.remove(index, count);
    model()->removeRows(index, count);
    changed();
}

void PointLegend::replaceEntry(int index) {
    entries_[index] = entryText(index);
    item(index)->setText(entries_[index]);
    changed();
}

// A new series of the same values, as a command run again gives, leaves the items as they
// are and shows them from the top, as new items would.
void PointLegend::rebuild() {
    QStringList entries;
    entries.reserve(series_->count());
    for (int index = 0; index < series_->count(); ++index)
        entries.append(entryText(index));
    if (entries == entries_) {
        scrollToTop();
        return;
    }
    entries_ = std::move(entries);
    clear();
    addItems(entries_);
    changed();
}

void PointLegend::changed() {
    widestEntry_ = -1;
    emit entriesChanged();
}

QString PointLegend::entryText(int index) const {
    return valueText(series_->at(index).y(), separator_);
}

// The widest entry is found by its text's advance, and measured as the list draws it: its
// text and the margins the style puts around.
void PointLegend::measure() {
    const QFontMetricsF metrics(font());
    int widest = 0;
    qreal widestAdvance = -1;
    for (int row = 0; row < entries_.size(); ++row)
        if (const qreal advance = metrics.horizontalAdvance(entries_[row]);
            advance > widestAdvance) {
            widest = row;
            widestAdvance = advance;
        }
    widestEntry_ = sizeHintForIndex(model()->index(widest, 0)).width();
}

} // namespace samplestat
