// What each paint of the chart shows after a command: the new points on their own axes.

#include "chart_window.h"

#include <QEvent>

namespace samplestat::testing {
namespace {

// At each paint of the view, whether the axes hold every point of the series.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(ChartWindow& window) : window_(window) {
        window.viewport()->installEventFilter(this);
    }
    int paints = 0;
    int stalePaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        const ValueRange x = window_.rangeX();
        const ValueRange y = window_.rangeY();
        for (const QPointF& point : window_.series()->points())
            if (point.x() < x.min || point.x() > x.max || point.y() < y.min || point.y() > y.max) {
                ++stalePaints;
                break;
            }
        return false;
    }

private:
    ChartWindow& window_;
};

TEST(ChartPaint, ShowsACommandsPointsOnlyOnTheirOwnAxes) {
    ChartWindow window;
    window.add({{0, 0}, {1, 0.5}, {2, 1}});
    const PaintWatch watch(window);
    for (const double scale : {100.0, 0.01, 1e6}) {
        window.draw([scale](PlotSeries& series) {
            series.clear();
            for (int i = 0; i < 20; ++i)
                series.addPoint(i * scale, (i % 5) * scale);
        });
    }
    EXPECT_GE(watch.paints, 3);
    EXPECT_EQ(watch.stalePaints, 0) << "of " << watch.paints << " paints";
}

} // namespace
} // namespace samplestat::testing
