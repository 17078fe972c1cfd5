#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace samplestat {

// Saving the chart as the view shows it, at its current zoom, with its legend: a PNG of twice
// the view's pixels, or vector pictures whose lines are paths and whose labels are text (SVG,
// one-page PDF of the view's size).
enum class ChartImageFormat { Png, Svg, Pdf };

// The format a file name's suffix names, in any letter case.
std::optional<ChartImageFormat> chartImageFormatOf(const QString& path);

// Writes the picture through a temporary file that replaces an existing one only once it is
// whole. Returns why it failed, empty on success.
QString saveChartImage(QWidget& view, const QString& path, ChartImageFormat format);

// Saves the picture as saveChartImage does, with what the caller does around it.
using ChartImageSaver = std::function<QString(const QString& path, ChartImageFormat format)>;

// Asks for a file and has save write the picture there. The type is the file name's suffix
// when it names one of the three, otherwise the chosen filter's. A failure shows in a box.
void askAndSaveChartImage(QWidget& view, const ChartImageSaver& save);

} // namespace samplestat
