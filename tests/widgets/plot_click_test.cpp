#include "window_fixture.h"

#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "recording_series.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace samplestat::testing {
namespace {

using Builder = void (*)(const SampleStore&, PlotSeries&);

struct PlotButton {
    const char* name;
    Builder draw;
    const char* hoverStart; // how the hover on the top of the first bar or rise begins
};

// What the builder draws from the store in the series' order, and the message it fails with.
struct Drawing {
    QList<QPointF> points;
    QString failure;
};

Drawing drawingOf(Builder draw, const SampleStore& store) {
    RecordingSeries series;
    Drawing drawing;
    try {
        draw(store, series);
    } catch (const CommandError& error) {
        drawing.failure = QString::fromUtf8(error.what()) + ".";
    }
    for (const PlotPoint& point : series.points())
        drawing.points << QPointF(point.x, point.y);
    return drawing;
}

class PlotClick : public WindowTest, public ::testing::WithParamInterface<PlotButton> {
protected:
    void expectClickDraws(const Drawing& expected) {
        const ErrorBoxWatch box(window);
        click(window.findChild<QPushButton*>(GetParam().name));
        EXPECT_EQ(box.shown, !expected.failure.isEmpty());
        EXPECT_EQ(box.text, expected.failure);
        EXPECT_EQ(window.Series1->points(), expected.points);
    }
};

INSTANTIATE_TEST_SUITE_P(
    Buttons, PlotClick,
    ::testing::Values(PlotButton{"Button2", drawEmpiricalDistribution, "x ∈ ("},
                      PlotButton{"Button3", drawEqualIntervalHistogram, "Интервал ["},
                      PlotButton{"Button4", drawEqualProbabilityHistogram, "Интервал ["}),
    [](const auto& button) { return std::string(button.param.name); });

TEST_P(PlotClick, PutsTheBuildersPointsIntoTheSeriesInTheSeriesOrder) {
    click(window.Button1);
    const Drawing expected = drawingOf(GetParam().draw, SampleValues);
    ASSERT_TRUE(expected.failure.isEmpty());
    ASSERT_GT(expected.points.size(), 1);
    expectClickDraws(expected);
}

TEST_P(PlotClick, ReplacesWhatAnotherPlotDrew) {
    click(window.Button1);
    click(GetParam().draw == drawEmpiricalDistribution ? window.Button3 : window.Button2);
    ASSERT_FALSE(window.Series1->points().isEmpty());
    expectClickDraws(drawingOf(GetParam().draw, SampleValues));
}

// Before the first calculation the store is all zero; a histogram then fails on its zero width,
// keeping the points drawn before the failure.
TEST_P(PlotClick, DrawsTheAllZeroStoreBeforeAnyCalculation) {
    expectClickDraws(drawingOf(GetParam().draw, SampleStore{}));
}

// The tooltip a hover over the chart at a value shows, once the chart has caught up with the
// series; empty when it shows none.
QString hoverText(TForm1& window, QPointF value) {
    QCoreApplication::processEvents();
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = window.Chart1->chartLayout().positionOf(value).toPoint();
    QWidget* viewport = window.Chart1;
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The command tells the chart what it drew: a bar's or a step's text on the first one's top.
TEST_P(PlotClick, TheHoverTellsWhatTheCommandDrew) {
    click(window.Button1);
    click(window.findChild<QPushButton*>(GetParam().name));
    const QList<QPointF> points = window.Series1->points();
    ASSERT_GE(points.size(), 3);
    const QPointF onTop((points[1].x() + points[2].x()) / 2, points[1].y());
    const QString text = hoverText(window, onTop);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(GetParam().hoverStart))) << text.toStdString();
}

// Eleven equal values from the tenth on end the equal-probability histogram at its second
// bar; the one bar drawn is still a bar, though its three points could be a step too.
TEST_F(WindowTest, TheOneBarLeftByAFailedHistogramIsABar) {
    for (int line = 0; line < 20; ++line)
        replaceMemoLine(line, local(line < 9 ? "-1" : "-0,5"));
    click(window.Button1);
    const ErrorBoxWatch box(window);
    click(window.Button4);
    EXPECT_TRUE(box.shown);
    ASSERT_EQ(window.Series1->points(), (QList<QPointF>{{-1, 0}, {-1, 0.2}, {-0.5, 0.2}}));
    EXPECT_EQ(hoverText(window, {-0.75, 0.1}),
              local("Интервал [-1; -0,5]\nВысота 0,2\nДоля выборки 0,1"));
}

} // namespace
} // namespace samplestat::testing
