#include "report_document.h"

#include "report_plot.h"
#include "whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace samplestat {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double TextPoints = 10;
constexpr double TablePoints = 9;
constexpr double ReadableTablePoints = 6;
constexpr double PlotHeightMm = 76;
constexpr int GridColumns = 10;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A table as the page draws it: rows of cells, the first row the captions when there are any.
struct Table {
    std::vector<double> widths; // the columns' shares of the page's width, adding to 1
    std::vector<QStringList> rows;
    bool captions = true;
    bool lastRowTotal = false;
};

// Lays blocks down the pages one under another, starting a page where the next does not fit.
class Pages {
public:
    Pages(QPagedPaintDevice& device, QPainter& painter)
        : device_(device), painter_(painter), dotsPerMm_(device.logicalDpiY() / MillimetresPerInch),
          width_(device.width()), height_(device.height()) {}

    double mm(double millimetres) const { return millimetres * dotsPerMm_; }
    double width() const { return width_; }

    QFont font(double points, bool bold = false) const {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    void room(double height) {
        if (y_ > 0 && y_ + height > height_) {
            device_.newPage();
            y_ = 0;
        }
    }
    void newPage() { room(height_ + 1); }
    void skip(double millimetres) { y_ += mm(millimetres); }

    void line(const QString& words, double points, bool bold = false) {
        painter_.setFont(font(points, bold));
        const QRectF box =
            painter_.boundingRect(QRectF(0, y_, width_, height_), Qt::TextWordWrap, words);
        room(box.height());
        painter_.drawText(QRectF(0, y_, width_, box.height()), Qt::TextWordWrap, words);
        y_ += box.height();
    }

    double tableHeight(const Table& table) const {
        return fitOf(table).rowHeight * static_cast<double>(table.rows.size());
    }

    void table(const Table& table) {
        const TableFit fit = fitOf(table);
        const QFont plain = font(fit.points), bold = font(fit.points, true);
        room(tableHeight(table));
        painter_.setPen(QPen(Qt::black, mm(0.15)));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const bool heading = table.captions && r == 0;
            const bool total = table.lastRowTotal && r + 1 == table.rows.size();
            painter_.setFont(heading || total ? bold : plain);
            double x = 0;
            for (std::size_t c = 0; c < table.widths.size(); ++c) {
                const QRectF cell(x, y_, table.widths[c] * width_, fit.rowHeight);
                if (heading)
                    painter_.fillRect(cell, QColor(235, 235, 235));
                painter_.drawRect(cell);
                const QString words = c < static_cast<std::size_t>(table.rows[r].size())
                                          ? table.rows[r][static_cast<qsizetype>(c)]
                                          : QString();
                painter_.drawText(cell.adjusted(mm(1), 0, -mm(1), 0),
                                  Qt::AlignVCenter |
                                      (heading || c > 0 ? Qt::AlignHCenter : Qt::AlignLeft),
                                  fit.exponentsBelow ? brokenBeforeExponent(words) : words);
                x += cell.width();
            }
            y_ += fit.rowHeight;
        }
    }

    void plot(const ReportPlot& plot, DecimalSeparator separator) {
        const double height = mm(PlotHeightMm);
        room(height);
        painter_.setFont(font(TablePoints));
        drawReportPlot(painter_, QRectF(0, y_, width_, height), plot, separator);
        y_ += height;
    }

private:
    // How a table's texts fit their cells: at the table's size in points, or a smaller one at
    // which the widest fits; where that would be too small to read, with each number's exponent
    // on a line of its own, at the size at which the longer part fits.
    struct TableFit {
        double points;
        bool exponentsBelow;
        double rowHeight;
    };

    TableFit fitOf(const Table& table) const {
        TableFit fit{fittingPoints(table, false), false, 0};
        if (fit.points < ReadableTablePoints) {
            const double broken = fittingPoints(table, true);
            if (broken > fit.points)
                fit = {broken, true, 0};
        }
        const double line = QFontMetricsF(font(fit.points), &device_).height();
        fit.rowHeight = fit.exponentsBelow ? line * 2.6 : line * 1.6;
        return fit;
    }

    static QString brokenBeforeExponent(const QString& words) {
        const qsizetype exponent = words.indexOf(u'E');
        return exponent <= 0 ? words : words.left(exponent) + u'\n' + words.mid(exponent);
    }

    double fittingPoints(const Table& table, bool exponentsBelow) const {
        const QFontMetricsF metrics(font(TablePoints, true), &device_);
        double points = TablePoints;
        for (const QStringList& row : table.rows)
            for (qsizetype c = 0; c < row.size(); ++c) {
                const QString words = exponentsBelow ? brokenBeforeExponent(row[c]) : row[c];
                double needed = 0;
                for (const QString& part : words.split(u'\n'))
                    needed = std::max(needed, metrics.horizontalAdvance(part));
                const double room = table.widths[static_cast<std::size_t>(c)] * width_ - mm(2.5);
                if (needed > room)
                    points = std::min(points, TablePoints * room / needed);
            }
        return points;
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    double dotsPerMm_;
    double width_;
    double height_;
    double y_ = 0;
};

// 100 numbers as 10 rows of 10, read row by row; each row starts with the numbers it holds.
Table gridOf(const std::vector<std::string>& values) {
    Table table;
    table.captions = false;
    table.widths.assign(GridColumns + 1, 0.92 / GridColumns);
    table.widths[0] = 0.08;
    for (std::size_t first = 0; first < values.size(); first += GridColumns) {
        QStringList row{QStringLiteral("%1–%2").arg(first + 1).arg(first + GridColumns)};
        for (std::size_t i = first; i < std::min(values.size(), first + GridColumns); ++i)
            row << text(values[i]);
        table.rows.push_back(row);
    }
    return table;
}

Table estimatesOf(const ReportContent& report) {
    Table table;
    table.captions = false;
    table.widths = {0.7, 0.3};
    for (const ReportEstimate& estimate : report.estimates)
        table.rows.push_back({text(estimate.label), text(estimate.value)});
    return table;
}

QStringList cellsOf(const IntervalRow& row) {
    return {text(row.left), text(row.right), text(row.count), text(row.share), text(row.height)};
}

Table intervalsOf(const IntervalTable& intervals) {
    Table table;
    table.widths = {0.2, 0.2, 0.18, 0.18, 0.24};
    table.lastRowTotal = true;
    QStringList captions;
    for (const std::string& caption : intervalColumns())
        captions << text(caption);
    table.rows.push_back(captions);
    for (const IntervalRow& bar : intervals.bars)
        table.rows.push_back(cellsOf(bar));
    table.rows.push_back(cellsOf(intervals.total));
    return table;
}

void paintPages(Pages& pages, const ReportContent& report, const ReportHeading& heading) {
    pages.line(text(report.title), 18, true);
    pages.skip(2);
    pages.line(QStringLiteral("Дата: ") +
                   QLocale(QLocale::Russian).toString(heading.date, QStringLiteral("d MMMM yyyy")),
               TextPoints);
    pages.line(QStringLiteral("Студент, группа: ") +
                   (heading.student.isEmpty() ? QStringLiteral("________________________________")
                                              : heading.student),
               TextPoints);
    pages.skip(6);
    pages.line(QStringLiteral("Выборка в порядке ввода"), 12, true);
    pages.skip(1.5);
    pages.table(gridOf(report.sample));
    pages.skip(6);
    pages.line(QStringLiteral("Вариационный ряд"), 12, true);
    pages.skip(1.5);
    pages.table(gridOf(report.series));
    pages.skip(6);
    pages.line(QStringLiteral("Точечные оценки"), 12, true);
    pages.skip(1.5);
    pages.table(estimatesOf(report));

    for (const IntervalTable* intervals : {&report.equalInterval, &report.equalProbability}) {
        pages.skip(8);
        const Table table = intervalsOf(*intervals);
        pages.room(pages.mm(10) + pages.tableHeight(table)); // the caption goes with its table
        pages.line(QStringLiteral("Интервалы: ") + text(intervals->title).toLower(), 12, true);
        pages.skip(1.5);
        pages.table(table);
        if (!intervals->failure.empty()) {
            pages.skip(1);
            pages.line(QStringLiteral("Построение прервано: ") + text(intervals->failure),
                       TextPoints);
        }
    }

    pages.newPage(); // the plots together, on a page of their own
    for (const ReportPlot& plot : report.plots) {
        pages.plot(plot, report.separator);
        pages.skip(8);
    }
}

} // namespace

void setReportPageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
}

bool paintReport(QPagedPaintDevice& device, const ReportContent& report,
                 const ReportHeading& heading) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    Pages pages(device, painter);
    paintPages(pages, report, heading);
    return painter.end();
}

QByteArray reportPdf(const ReportContent& report, const ReportHeading& heading) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(text(report.title));
        writer.setCreator(QStringLiteral("samplestat"));
        setReportPageLayout(writer);
        paintReport(writer, report, heading);
    }
    return buffer.data();
}

QString saveReportPdf(const QString& path, const ReportContent& report,
                      const ReportHeading& heading) {
    const QString error = writeWholeFile(path, reportPdf(report, heading));
    if (error.isEmpty())
        return error;
    return QStringLiteral("Не удалось сохранить отчёт «%1»: %2")
        .arg(QFileInfo(path).fileName(), error);
}

} // namespace samplestat
