#pragma once

#include "number_text.h"
#include "ordered_points.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class QListView;
class QPlainTextEdit;

namespace samplestat {
class ChartView;
}

namespace samplestat::testing {

// The memo's end before a command, to tell what the command appended.
struct MemoEnd {
    int blocks;
    QString lastBlock; // empty when the text ends with a line break
};
MemoEnd memoEnd(const QPlainTextEdit& memo);

// The memo's first lines, whole: a line is a text block. The sample list a prediction reads
// them through cuts them as the memo's list does.
std::vector<std::string> firstLines(const QPlainTextEdit& memo, int count);

// The memo holds what it held before and then exactly these lines, each ending with a line break.
::testing::AssertionResult appendedExactly(const QPlainTextEdit& memo, const MemoEnd& before,
                                           const std::vector<std::string>& lines);

// A report line is one of the labels or a number that reads back with the separator.
::testing::AssertionResult isReportLine(const std::string& line, DecimalSeparator separator);

// The series holds exactly the predicted points, in their order.
::testing::AssertionResult samePoints(const QList<QPointF>& shown,
                                      const std::vector<PlotPoint>& predicted);

// Finite points in ascending x.
::testing::AssertionResult isDrawable(const QList<QPointF>& points);

// One entry per point, each reading back as its point's y to 15 digits.
::testing::AssertionResult legendShows(const QListView& legend, const QList<QPointF>& points,
                                       DecimalSeparator separator);

// Finite axis ranges holding every point.
::testing::AssertionResult axesHold(const ChartView& chart, const QList<QPointF>& points);

} // namespace samplestat::testing
