#pragma once

#include "axis_ticks.h"
#include "chart_window.h"

#include <QFontMetricsF>

#include <cstddef>
#include <vector>

namespace samplestat::testing {

// How long a label of the font is along its axis: its width across, its line's height up.
LabelExtent labelExtent(const QFontMetricsF& metrics, bool across);

// What a person reads from an axis of range drawn length pixels long is true: there are at
// least fewest labels and at most ten; each reads back, with the program's own reader and
// stored as a sample value is, as its tick's value, and that value lies in the range; the labels
// share one layout, are written as the number text writes numbers, never show "-0", and stand apart
// when centred on their ticks.
void expectTruthfulTickLabels(const std::vector<Tick>& ticks, ValueRange range,
                              DecimalSeparator separator, double length, const LabelExtent& extent,
                              std::size_t fewest);

// What a person reads from both axes of the window is true (see expectTruthfulTickLabels),
// and every label stands whole and apart (expectLabelsApartAndWhole).
void expectTruthfulLabels(ChartWindow& window, DecimalSeparator separator, std::size_t fewest);

// Every label of the chart (title, captions, ticks' labels, notice) lies on the panel, in a box
// as wide as its text, off the plot and the legend, and no two overlap.
void expectLabelsApartAndWhole(const ChartLayout& layout, const QFontMetricsF& metrics);

} // namespace samplestat::testing
