#pragma once

#include "number_text.h"
#include "report_content.h"

#include <QRectF>

class QPainter;

namespace samplestat {

// Draws one of the report's plots into the rectangle with the chart's own drawing, at the
// painter's font: its title above, the polyline in its axes with their captions, no value
// legend; where the plot stopped at an error, the error inside the plot.
void drawReportPlot(QPainter& painter, const QRectF& area, const ReportPlot& plot,
                    DecimalSeparator separator);

} // namespace samplestat
