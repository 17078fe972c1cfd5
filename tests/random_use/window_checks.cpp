#include "window_checks.h"

#include "chart_view.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <array>
#include <cmath>
#include <iomanip>
#include <string_view>

namespace samplestat::testing {

namespace {

// Compared whole with a report line, so a change in a label's wording, spacing or colon has to be
// repeated here or isReportLine takes the line for a broken number.
constexpr std::array<std::string_view, 5> Labels = {
    "Вариационный ряд:",
    "несмещённая состоятельная оценка мат. ожидания:",
    "несмещённая состоятельная оценка дисперсии:",
    "смещённая состоятельная оценка дисперсии:",
    "оценка среднеквадратичного отклонения:",
};

// A substring search in either case, run before tryReadNumber so that spellings such as "-INF" or
// "nan" are refused whatever the reader makes of them.
bool looksNotFinite(const QString& text) {
    return text.contains("inf", Qt::CaseInsensitive) || text.contains("nan", Qt::CaseInsensitive);
}

// A number outside the document gives an invalid block, whose text is empty, so a missing line
// reads like an empty one; callers compare block counts first.
QString blockText(const QPlainTextEdit& memo, int index) {
    return memo.document()->findBlockByNumber(index).text();
}

} // namespace

MemoEnd memoEnd(const QPlainTextEdit& memo) {
    // A text document has at least one block even when empty, so blocks - 1 is a valid number.
    const int blocks = memo.document()->blockCount();
    return {blocks, blockText(memo, blocks - 1)};
}

std::vector<std::string> firstLines(const QPlainTextEdit& memo, int count) {
    std::vector<std::string> lines;
    // Stops at the end of the document too, so the result may be shorter than count.
    for (QTextBlock block = memo.document()->begin();
         block.isValid() && static_cast<int>(lines.size()) < count; block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

::testing::AssertionResult appendedExactly(const QPlainTextEdit& memo, const MemoEnd& before,
                                           const std::vector<std::string>& lines) {
    const int blocks = memo.document()->blockCount();
    // Handled apart because the formula below always counts a closing empty block, which an
    // untouched memo ending without a line break does not have.
    if (lines.empty()) {
        if (blocks != before.blocks || blockText(memo, blocks - 1) != before.lastBlock)
            return ::testing::AssertionFailure()
                   << "nothing should be appended, but the memo went from " << before.blocks
                   << " to " << blocks << " blocks";
        return ::testing::AssertionSuccess();
    }
    // The new lines take the place of the empty block after a final line break; after a last
    // line without one, they start on a line of their own.
    const int start = before.lastBlock.isEmpty() ? before.blocks - 1 : before.blocks;
    // With 3 blocks before, the last one empty, and 2 lines appended, start is 2 and 5 blocks are
    // expected: two old, two new and the empty closing one. Had the last block held text, start
    // would be 3 and the total 6.
    const int expected = start + static_cast<int>(lines.size()) + 1;
    if (blocks != expected)
        return ::testing::AssertionFailure() << "the memo has " << blocks << " blocks, not "
                                             << expected << " (" << lines.size() << " appended)";
    // Here start - 1 is the old last block. Text joined onto that line instead of starting a new
    // one would change it.
    if (!before.lastBlock.isEmpty() && blockText(memo, start - 1) != before.lastBlock)
        return ::testing::AssertionFailure() << "the last line before the report changed";
    // The block count already matches, so these numbers all lie inside the document.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string shown = blockText(memo, start + static_cast<int>(k)).toStdString();
        if (shown != lines[k])
            return ::testing::AssertionFailure() << "appended line " << k << " reads \"" << shown
                                                 << "\", not \"" << lines[k] << '"';
    }
    // This is block start + lines.size(), the extra one counted in expected.
    if (!blockText(memo, blocks - 1).isEmpty())
        return ::testing::AssertionFailure() << "the text should end with a line break";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isReportLine(const std::string& line, DecimalSeparator separator) {
    for (std::string_view label : Labels)
        if (line == label)
            return ::testing::AssertionSuccess();
    // Only whether the line reads as a number matters; the value itself is not used.
    Extended value = 0;
    if (looksNotFinite(QString::fromStdString(line)) || !tryReadNumber(line, separator, value))
        return ::testing::AssertionFailure()
               << '"' << line << "\" is neither a label nor a number with \"" << separator.text()
               << '"';
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult samePoints(const QList<QPointF>& shown,
                                      const std::vector<PlotPoint>& predicted) {
    // Checked first, since the loop indexes both lists by the same i.
    if (static_cast<std::size_t>(shown.size()) != predicted.size())
        return ::testing::AssertionFailure()
               << "the series has " << shown.size() << " points, not " << predicted.size();
    for (std::size_t i = 0; i < predicted.size(); ++i) {
        const QPointF point = shown[static_cast<qsizetype>(i)];
        // Exact on purpose, without a tolerance: the prediction has to arrive at the same doubles.
        // The 17 digits in the message are enough to tell apart two doubles that differ in the
        // last bit.
        if (point.x() != predicted[i].x || point.y() != predicted[i].y)
            return ::testing::AssertionFailure()
                   << std::setprecision(17) << "point " << i << " is (" << point.x() << ", "
                   << point.y() << "), not (" << predicted[i].x << ", " << predicted[i].y << ')';
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isDrawable(const QList<QPointF>& points) {
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Comes before the order check because comparisons with NaN are false, and a NaN x would
        // slip through it.
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            return ::testing::AssertionFailure() << "point " << i << " is not finite";
        // Equal neighbours pass, as the vertical edges of steps and bars need two points at one x.
        if (i > 0 && points[i].x() < points[i - 1].x())
            return ::testing::AssertionFailure() << "point " << i << " breaks the ascending x";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult legendShows(const QListView& legend, const QList<QPointF>& points,
                                       DecimalSeparator separator) {
    const QAbstractItemModel* model = legend.model();
    if (model->rowCount() != points.size())
        return ::testing::AssertionFailure() << "the legend has " << model->rowCount()
                                             << " entries for " << points.size() << " points";
    for (int i = 0; i < model->rowCount(); ++i) {
        const QString text = model->index(i, 0).data().toString();
        Extended value = 0;
        if (looksNotFinite(text) || !tryReadNumber(text.toStdString(), separator, value))
            return ::testing::AssertionFailure()
                   << "legend entry " << i << " \"" << text.toStdString() << "\" does not read";
        const Extended y = points[i].y();
        if (std::abs(value - y) > std::abs(y) * 1e-14L)
            return ::testing::AssertionFailure() << "legend entry " << i << " \""
                                                 << text.toStdString() << "\" is not its point's y";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult axesHold(const ChartView& chart, const QList<QPointF>& points) {
    const ValueRange x = chart.chartLayout().x;
    const ValueRange y = chart.chartLayout().y;
    for (const ValueRange axis : {x, y})
        if (!std::isfinite(axis.min) || !std::isfinite(axis.max) || !(axis.min < axis.max))
            return ::testing::AssertionFailure()
                   << "an axis spans " << axis.min << " ... " << axis.max;
    const QRectF plot = chart.chartLayout().plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const QPointF& point : points) {
        if (point.x() < x.min || point.x() > x.max || point.y() < y.min || point.y() > y.max)
            return ::testing::AssertionFailure()
                   << "the point (" << point.x() << ", " << point.y() << ") lies outside the axes "
                   << x.min << " ... " << x.max << " and " << y.min << " ... " << y.max;
        if (!plot.contains(chart.chartLayout().positionOf(point)))
            return ::testing::AssertionFailure() << "the point (" << point.x() << ", " << point.y()
                                                 << ") is drawn outside the plot";
    }
    return ::testing::AssertionSuccess();
}

} // namespace samplestat::testing
