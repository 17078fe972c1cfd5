// Not a check but a picture: the chart with real plots, saved next to the test binary for a
// person to look at (chart_*.png).

#include "chart_window.h"

#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "initial_store.h"
#include "sample_store.h"

#include <QImage>

namespace samplestat::testing {
namespace {

TEST(ChartImage, SavesThePlotsOfTheInitialSample) {
    struct Plot {
        const char* file;
        void (*draw)(const SampleStore&, PlotSeries&);
    };
    const SampleStore store = initialSample();
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    for (const Plot& plot :
         {Plot{"chart_empirical_distribution.png", drawEmpiricalDistribution},
          Plot{"chart_equal_interval_histogram.png", drawEqualIntervalHistogram}}) {
        window.draw([&](PlotSeries& series) { plot.draw(store, series); });
        const QString path = QStringLiteral(CHART_IMAGE_DIR "/") + plot.file;
        EXPECT_TRUE(window.view().grab().toImage().save(path)) << path.toStdString();
    }
}

} // namespace
} // namespace samplestat::testing
