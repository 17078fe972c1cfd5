#pragma once

namespace samplestat {

// Makes a chart view one object for a screen reader: a chart with the view's name and
// description whose children include the legend, so its values can be read. (Qt presents a
// scroll area as its viewport and scroll bars only, which would hide the legend.)
void installChartAccessibility();

} // namespace samplestat
