#include "window_fixture.h"

#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "recording_series.h"

#include <QLineSeries>
#include <QPushButton>

namespace samplestat::testing {
namespace {

using Builder = void (*)(const SampleStore&, PlotSeries&);

struct PlotButton {
    const char* name;
    Builder draw;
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

INSTANTIATE_TEST_SUITE_P(Buttons, PlotClick,
                         ::testing::Values(PlotButton{"Button2", drawEmpiricalDistribution},
                                           PlotButton{"Button3", drawEqualIntervalHistogram},
                                           PlotButton{"Button4", drawEqualProbabilityHistogram}),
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

} // namespace
} // namespace samplestat::testing
