#pragma once

#include "calculation_record.h"
#include "ordered_points.h"

#include <string>
#include <vector>

namespace samplestat {

// A labelled estimate, its value written as the memo writes it.
struct ReportEstimate {
    std::string label;
    std::string value;
};

// One row of a histogram's interval table: the bar's edges, the values in it (a value on an
// inner edge counts half in each bar beside it), their share of the sample and the bar's height.
struct IntervalRow {
    std::string left;
    std::string right;
    std::string count;
    std::string share;
    std::string height;
};

struct IntervalTable {
    std::string title;
    std::vector<IntervalRow> bars;
    IntervalRow total;   // "Итого", the count and the share of all bars
    std::string failure; // the error that ended the bars early, empty when all are there
};

// A plot as the report draws it: the points in the series' order and what they stand for.
struct ReportPlot {
    std::string title;
    std::string xCaption;
    std::string yCaption;
    bool histogram;
    std::vector<PlotPoint> points;
    std::string failure; // the error that ended the drawing, empty when it ran to its end
};

// Everything the report says, as texts: every number written by the number text rules with the
// calculation's separator.
struct ReportContent {
    DecimalSeparator separator = DecimalSeparator::comma();
    std::string title;
    std::vector<std::string> sample; // the values in line order
    std::vector<std::string> series; // the variational series, as the memo shows it
    std::vector<ReportEstimate> estimates;
    IntervalTable equalInterval;
    IntervalTable equalProbability;
    std::vector<ReportPlot> plots; // the distribution function, then the two histograms
};

// The column captions of an interval table, in the order of IntervalRow's fields.
const std::vector<std::string>& intervalColumns();

// The report of a calculation that ran to its end: its tables, estimates and the three plots
// drawn afresh from its series.
ReportContent reportContent(const CalculationRecord& calculation);

} // namespace samplestat
