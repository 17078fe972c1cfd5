#include "chart_image_export.h"

#include "chart_view.h"
#include "error_box.h"
#include "file_dialog.h"
#include "whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

namespace samplestat {

namespace {

// Twice the pixels the view has on its screen.
constexpr qreal PngScale = 2;
// Fonts given in points take as many pixels as on the screen: the vector pictures have the
// view's logical resolution.
int resolutionOf(const ChartView& view) { return view.logicalDpiX(); }

// In the order of ChartImageFormat.
const QList<FileType>& chartImageTypes() {
    static const QList<FileType> types = {
        {QStringLiteral("Изображение PNG (*.png)"), QStringLiteral("png")},
        {QStringLiteral("Векторное изображение SVG (*.svg)"), QStringLiteral("svg")},
        {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf")},
    };
    return types;
}

// The chart as the view shows it, its legend from the first value.
void paintChart(const ChartView& view, QPainter& painter) {
    view.paintPicture(painter, view.rect());
}

QByteArray pngOf(const ChartView& view) {
    const qreal ratio = view.devicePixelRatioF() * PngScale;
    QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintChart(view, painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svgOf(const ChartView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(0, 0), view.size()));
    svg.setResolution(resolutionOf(view));
    svg.setTitle(view.accessibleName());
    svg.setDescription(view.accessibleDescription());
    QPainter painter(&svg);
    paintChart(view, painter);
    painter.end();
    return bytes;
}

QByteArray pdfOf(const ChartView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(view.accessibleName());
    pdf.setResolution(resolutionOf(view));
    const QSizeF points = QSizeF(view.size()) * 72.0 / resolutionOf(view);
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    paintChart(view, painter);
    painter.end();
    return bytes;
}

QString failed(const QString& path, const QString& reason) {
    // Both arguments go into one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return QStringLiteral("Не удалось сохранить изображение «%1»: %2")
        .arg(QFileInfo(path).fileName(), reason);
}

} // namespace

std::optional<ChartImageFormat> chartImageFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return ChartImageFormat::Png;
    if (suffix == u"svg")
        return ChartImageFormat::Svg;
    if (suffix == u"pdf")
        return ChartImageFormat::Pdf;
    return std::nullopt;
}

QString saveChartImage(const ChartView& view, const QString& path, ChartImageFormat format) {
    QByteArray bytes;
    switch (format) {
    case ChartImageFormat::Png: bytes = pngOf(view); break;
    case ChartImageFormat::Svg: bytes = svgOf(view); break;
    case ChartImageFormat::Pdf: bytes = pdfOf(view); break;
    }
    if (bytes.isEmpty())
        return failed(path, QStringLiteral("изображение не построено"));
    const QString error = writeWholeFile(path, bytes);
    if (!error.isEmpty())
        return failed(path, error);
    return {};
}

std::optional<ChartImageFile> askChartImageFile(QWidget& view) {
    const auto chosen =
        askFileToSave(view.window(), QStringLiteral("Сохранить изображение"), chartImageTypes());
    if (!chosen)
        return std::nullopt;
    // The suffix wins over the filter: "plot.svg" saved under the PDF filter is an SVG, while
    // "plot.v2" falls back to the filter, whose index is cast to the enum.
    return ChartImageFile{
        chosen->path,
        chartImageFormatOf(chosen->path).value_or(static_cast<ChartImageFormat>(chosen->type))};
}

void showChartImageFailure(QWidget& view, const ChartImageFile& file, const QString& error) {
    if (!error.isEmpty())
        showErrorBox(&view, messageNaming(error, QFileInfo(file.path).fileName()));
}

} // namespace samplestat
