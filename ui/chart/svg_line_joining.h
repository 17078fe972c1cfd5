#pragma once

#include <QByteArray>

namespace samplestat {

// Joins the line segments of an SVG into paths. The chart draws a solid line one segment at a
// time, which QSvgGenerator writes as one <polyline> per segment; a picture meant for editing
// should hold the series as one line. Polylines that follow each other in one group, with the
// same attributes, each starting where the one before ended, become one <path>; everything
// else is copied as it is. Returns the input unchanged when it is not well-formed XML.
QByteArray joinSvgLineSegments(const QByteArray& svg);

} // namespace samplestat
