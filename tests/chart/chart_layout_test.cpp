// The layout of the chart after a change around its plot area: the labels and the legend are
// chosen for the plot area Qt lays out, whatever changed since the layout before.

#include "chart_window.h"

#include <QStringList>

#include <ostream>

namespace samplestat::testing {
namespace {

// What a layout settles: the plot area, the labels and the legend's place.
struct Laid {
    QRectF plot;
    QStringList labelsX;
    QStringList labelsY;
    QRect legend;
    friend bool operator==(const Laid&, const Laid&) = default;
};

void PrintTo(const Laid& laid, std::ostream* out) {
    const QRectF& p = laid.plot;
    *out << "plot " << p.left() << "," << p.top() << " " << p.width() << "x" << p.height()
         << ", labels " << laid.labelsX.join(' ').toStdString() << " / "
         << laid.labelsY.join(' ').toStdString();
}

Laid laid(ChartWindow& window) {
    return {window.chart()->plotArea(), window.shownAxis(Qt::Horizontal)->categoriesLabels(),
            window.shownAxis(Qt::Vertical)->categoriesLabels(), window.legend()->geometry()};
}

// The layout the window settles on when laid out again for the same chart, after a resize
// and back.
Laid laidAgain(ChartWindow& window) {
    const QSize size = window.view().size();
    window.view().resize(size + QSize(1, 1));
    ChartWindow::settle();
    window.view().resize(size);
    ChartWindow::settle();
    return laid(window);
}

// A change around the plot area that the layout before did not see (a tall title): the first
// layout after it settles where a later one for the same chart does, with labels chosen for the
// plot area left, not for the one before.
TEST(ChartLayout, SettlesAtOnceAfterAChangeAroundThePlotArea) {
    ChartWindow window;
    window.add({{0, 0}, {1, 0.5}, {2, 1}});
    QFont font = window.chart()->titleFont();
    font.setPointSizeF(font.pointSizeF() * 3);
    window.chart()->setTitleFont(font);
    window.chart()->setTitle(QStringLiteral("t<br>t<br>t<br>t<br>t"));
    // Points of other ranges: other labels, another legend.
    window.draw([](PlotSeries& series) {
        series.clear();
        for (int i = 0; i < 30; ++i)
            series.addPoint(-1e6 + i * 1e5, i * 0.001);
    });
    const Laid first = laid(window);
    EXPECT_EQ(first, laidAgain(window));
}

} // namespace
} // namespace samplestat::testing
