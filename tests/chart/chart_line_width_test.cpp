// The series' lines on a screen of any scale: run by ctest at scale 1, 1.25 and 1.5 (120 and
// 144 dots per inch).

#include "chart_window.h"

#include <QImage>

#include <algorithm>
#include <set>

namespace samplestat::testing {
namespace {

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 80; }

// The lengths of the runs of dark pixels along each row (alongRows) or each column of the
// rectangle, no longer than most, where the lines before and after are dark beside them too:
// the widths of the lines that cross it, leaving out their ends and corners.
std::set<int> crossingWidths(const QImage& image, const QRect& area, bool alongRows, int most) {
    const auto at = [&](int line, int step) {
        return alongRows ? dark(image, area.left() + step, area.top() + line)
                         : dark(image, area.left() + line, area.top() + step);
    };
    const int lines = alongRows ? area.height() : area.width();
    const int length = alongRows ? area.width() : area.height();
    const auto continues = [&](int line, int from, int to) {
        for (int step = std::max(from - 1, 0); step <= std::min(to, length - 1); ++step)
            if (at(line, step))
                return true;
        return false;
    };
    std::set<int> widths;
    for (int line = 1; line + 1 < lines; ++line) {
        int run = 0;
        for (int step = 0; step <= length; ++step) {
            if (step < length && at(line, step)) {
                ++run;
                continue;
            }
            if (run > 0 && run <= most && continues(line - 1, step - run, step) &&
                continues(line + 1, step - run, step))
                widths.insert(run);
            run = 0;
        }
    }
    return widths;
}

TEST(ChartLines, HaveOneWidthOnTheScreen) {
    ChartWindow window;
    // A staircase of uneven steps, so its risers and levels fall on every fraction of a pixel.
    window.draw([](PlotSeries& series) {
        double x = 0;
        double y = 0;
        for (int step = 0; step < 37; ++step) {
            series.addPoint(x, y);
            y += 1 + (step * 7 % 5) / 4.0;
            series.addPoint(x, y);
            x += 1 + (step * 5 % 3) / 3.0;
        }
    });
    const QImage image = window.viewport()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    // Inside the plot area, clear of its frame.
    const QRect plot = window.plotRect();
    const QRect area(
        QPoint(static_cast<int>(plot.left() * ratio) + 3, static_cast<int>(plot.top() * ratio) + 3),
        QPoint(static_cast<int>(plot.right() * ratio) - 3,
               static_cast<int>(plot.bottom() * ratio) - 3));
    const int most = static_cast<int>(ratio) + 2;
    for (const bool alongRows : {true, false}) {
        const std::set<int> widths = crossingWidths(image, area, alongRows, most);
        EXPECT_EQ(widths.size(), 1u) << "at scale " << ratio << (alongRows ? ", across" : ", up")
                                     << ": widths " << ::testing::PrintToString(widths);
    }
}

} // namespace
} // namespace samplestat::testing
