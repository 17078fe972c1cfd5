#include "window_fixture.h"

#include <QPushButton>

#include <algorithm>

namespace samplestat::testing {
namespace {

// A plot of a store no calculation has sorted says so inside the plot and to the screen
// reader, and draws its points all the same; a successful calculation takes the words away.
TEST_F(WindowTest, APlotOfAStoreNotCalculatedSaysSoUntilACalculationSucceeds) {
    const QString notCalculated = QStringLiteral("Выборка не рассчитана: нажмите «Рассчёт» (F5)");
    const QString failed = QStringLiteral("Последний «Рассчёт» не удался: нажмите «Рассчёт» (F5)");
    const auto shows = [&](const QString& notice) {
        const ChartLayout& layout = window.Chart1->chartLayout();
        const bool drawn =
            std::any_of(layout.labels.begin(), layout.labels.end(), [&](const ChartLabel& label) {
                return label.kind == ChartLabel::Kind::Notice && label.text == notice &&
                       layout.plot.contains(label.box);
            });
        return drawn && window.Chart1->accessibleDescription().endsWith(notice);
    };
    click(window.Button2);
    EXPECT_FALSE(window.Series1->points().isEmpty()) << "the points stay";
    EXPECT_TRUE(shows(notCalculated)) << window.Chart1->accessibleDescription().toStdString();

    click(window.Button1);
    EXPECT_EQ(window.Chart1->notice(), "");
    EXPECT_FALSE(window.Chart1->accessibleDescription().contains(u'«'));
    click(window.Button3);
    EXPECT_EQ(window.Chart1->notice(), "");

    replaceMemoLine(5, QStringLiteral("пять"));
    {
        const ErrorBoxWatch box(window);
        click(window.Button1);
        EXPECT_TRUE(box.shown);
    }
    {
        const ErrorBoxWatch box(window); // the store may hold what no plot can draw
        click(window.Button4);
    }
    EXPECT_TRUE(shows(failed)) << window.Chart1->accessibleDescription().toStdString();
}

} // namespace
} // namespace samplestat::testing
