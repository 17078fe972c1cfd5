#pragma once

namespace samplestat {

// What the series' points draw, as the command that drew them knows it; the points alone
// cannot tell (a histogram of one bar and a distribution of one step have the same three).
//   Histogram     (l, 0) (l, h) (r, h), one triple per bar;
//   Distribution  (x, a) (x, b) rises, each from the level the last one reached, and a
//                 closing point;
//   Points        anything else.
enum class PlotShape { Points, Histogram, Distribution };

} // namespace samplestat
