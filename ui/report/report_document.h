#pragma once

#include "report_content.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace samplestat {

// What the report says about itself: the day it was made and, when the user gave them, the
// student's name and group.
struct ReportHeading {
    QDate date;
    QString student;
};

// Makes the device's pages A4 portrait with the report's margins; a printer may widen them to
// what it can reach.
void setReportPageLayout(QPagedPaintDevice& device);

// Paints the report on the device's pages, from its first: the title, the date and the
// student; the sample and its variational series in tables of 10 × 10; the estimates; the two
// interval tables, each with its totals; the three plots. Tables and plots never run across a
// page's end. False when the device cannot be painted on.
bool paintReport(QPagedPaintDevice& device, const ReportContent& report,
                 const ReportHeading& heading);

// The report as the bytes of a PDF file.
QByteArray reportPdf(const ReportContent& report, const ReportHeading& heading);

// Writes the report as a PDF file, whole or not at all; returns why it was not written, in
// Russian and naming the file, empty on success.
QString saveReportPdf(const QString& path, const ReportContent& report,
                      const ReportHeading& heading);

} // namespace samplestat
