#pragma once

#include "number_text.h"

#include <QListWidget>

class QXYSeries;

namespace samplestat {

// The legend at the chart's right: the y value of each point of the series, in series order,
// kept up to date with the series' own signals. It only shows values: no selection, no focus;
// the mouse wheel scrolls it when the entries do not fit. An entry too long for the legend's
// width ends in "…" and shows whole in its tooltip.
class PointLegend : public QListWidget {
    Q_OBJECT

public:
    PointLegend(QXYSeries* series, QWidget* parent);

    void setDecimalSeparator(DecimalSeparator separator);
    // The width that shows the widest entry whole in a legend of the given height.
    int widthFor(int height) const;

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
    void remeasure();
    QString entryText(int index) const;
    void widen(int row);

    QXYSeries* series_;
    DecimalSeparator separator_ = DecimalSeparator::point();
    int widestEntry_ = 0;
};

} // namespace samplestat
