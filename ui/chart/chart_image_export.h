#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace samplestat {
class ChartView;
}

namespace samplestat {

// Saving the chart as the view shows it, at its current zoom, with its legend: a PNG of twice
// the view's pixels, or vector pictures whose lines are paths and whose labels are text (SVG,
// one-page PDF of the view's size), all drawn as the view draws itself.
enum class ChartImageFormat { Png, Svg, Pdf };

// The format a file name's suffix names, in any letter case.
std::optional<ChartImageFormat> chartImageFormatOf(const QString& path);

// Writes the picture through a temporary file that replaces an existing one only once it is
// whole. Returns why it failed, empty on success.
QString saveChartImage(const ChartView& view, const QString& path, ChartImageFormat format);

struct ChartImageFile {
    QString path;
    ChartImageFormat format;
};

// Asks for a file to save the picture in. The type is the file name's suffix when it names one
// of the three, otherwise the chosen filter's. Nothing when the user cancels.
std::optional<ChartImageFile> askChartImageFile(QWidget& view);

// Shows in a box over the view why saving the file failed; nothing when error is empty.
void showChartImageFailure(QWidget& view, const ChartImageFile& file, const QString& error);

} // namespace samplestat
