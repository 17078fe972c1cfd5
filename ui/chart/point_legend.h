#pragma once

#include "number_text.h"

#include <QListWidget>
#include <QStringList>

class QPainter;
class QXYSeries;

namespace samplestat {

// The legend at the chart's right: the y value of each point of the series, in series order,
// kept up to date with the series' own signals. It only shows values: no selection, no focus;
// the mouse wheel scrolls it when the entries do not fit. An entry too long for the legend's
// width ends in "…" and shows whole in its tooltip. The entries are measured once, when the
// chart next asks for the legend's width, however many changes came before.
class PointLegend : public QListWidget {
    Q_OBJECT

public:
    PointLegend(QXYSeries* series, QWidget* parent);

    void setDecimalSeparator(DecimalSeparator separator);
    // The width that shows the widest entry whole in a legend of the given height; 0 when
    // there are no entries.
    int widthFor(int height);
    // Paints the entries the legend shows whole, on its background, as the list draws them, at
    // the painter's origin as the list's top left: the legend in a picture of the chart, with
    // neither the scroll bar nor the row it cuts off, which belong to the widget.
    void paintShownEntries(QPainter& painter);

protected:
    bool viewportEvent(QEvent* event) override;

signals:
    // After the entries changed, so the chart can make room for a wider or narrower legend.
    void entriesChanged();

private:
    void insertEntry(int index);
    void removeEntries(int index, int count);
    void replaceEntry(int index);
    void rebuild();
    void changed();
    QString entryText(int index) const;
    void measure();

    QXYSeries* series_;
    DecimalSeparator separator_ = DecimalSeparator::point();
    QStringList entries_;  // the items' texts
    int widestEntry_ = -1; // -1: to be measured
};

} // namespace samplestat
