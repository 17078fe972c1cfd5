#include "chart_window.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>

namespace samplestat::testing {
namespace {

QStringList entries(QListView* legend) {
    QStringList texts;
    const QAbstractItemModel* model = legend->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

TEST(ChartLegend, ListsTheYValuesInSeriesOrderWithTheSeparator) {
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    // Added out of x order, twice at x = 1: the series, and so the legend, sorts them.
    window.add({{3, 0.7547}, {1, -1.25}, {2, 1e-5}, {1, 2}, {0, 0.53}});
    EXPECT_EQ(entries(window.legend()), (QStringList{"0,53", "-1,25", "2", "1E-5", "0,7547"}));

    window.view().setDecimalSeparator(DecimalSeparator::point());
    EXPECT_EQ(entries(window.legend()), (QStringList{"0.53", "-1.25", "2", "1E-5", "0.7547"}));

    window.clear();
    EXPECT_TRUE(entries(window.legend()).isEmpty());
    EXPECT_FALSE(window.legend()->isVisible());
}

// A plot described, then another separator: the description and each value's role follow it.
TEST(ChartLegend, KeepsThePlotsDescriptionThroughAChangeOfSeparator) {
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    window.view().setPlotShape(PlotShape::Histogram);
    window.add({{0, 0}, {0, 1.5}, {0.5, 1.5}});
    window.view().describePlot(QStringLiteral("Г"));
    const QAbstractItemModel* model = window.legend()->model();
    EXPECT_EQ(model->index(1, 0).data(Qt::AccessibleDescriptionRole).toString(),
              "столбец 1 из 1: [0; 0,5]");
    window.view().setDecimalSeparator(DecimalSeparator::point());
    EXPECT_EQ(window.view().accessibleDescription(),
              "Г: 1 столбец, 3 точки, x от 0 до 0.5, y от 0 до 1.5");
    EXPECT_EQ(model->index(1, 0).data(Qt::AccessibleDescriptionRole).toString(),
              "столбец 1 из 1: [0; 0.5]");
}

TEST(ChartLegend, StandsInsideTheViewRightOfThePlotArea) {
    ChartWindow window;
    const int emptyRight = window.plotRect().right();

    window.view().setDecimalSeparator(DecimalSeparator::comma());
    window.add({{0, 0}, {1, 0.5}, {2, 1}});
    window.clear();                                        // the next command's entries are wider
    window.add({{0, 0}, {1, 0.0943396226415094}, {2, 1}}); // a histogram's height
    const QRect legend = window.legend()->geometry();
    const QRect plot = window.plotRect();
    EXPECT_TRUE(window.legend()->isVisible());
    EXPECT_TRUE(window.view().rect().contains(legend)) << "legend clipped by the view";
    EXPECT_LT(plot.right(), legend.left());
    EXPECT_LT(plot.right(), emptyRight) << "the plot area made no room";
    EXPECT_EQ(legend.top(), plot.top());
    EXPECT_EQ(legend.bottom(), plot.bottom());
    EXPECT_GE(window.legend()->viewport()->width(), window.legend()->sizeHintForColumn(0))
        << "the widest entry is cut short";
    EXPECT_EQ(window.legend()->horizontalScrollBar()->maximum(), 0);
}

// Values wider than the legend's bound show whole all the same: the legend scrolls sideways
// to them, and the plot keeps the rest of the view.
TEST(ChartLegend, ScrollsSidewaysToValuesWiderThanItsBound) {
    ChartWindow window;
    window.add({{0, -1.23456789012345e-300}, {1, 0.0943396226415094}, {2, 1}});
    for (const QSize size : {QSize(535, 431), QSize(300, 300)}) {
        window.view().resize(size);
        window.settle();
        QListView* legend = window.legend();
        const int widest = legend->sizeHintForColumn(0);
        EXPECT_LE(legend->width(), size.width() * 0.4 + 1) << "wider than its bound";
        EXPECT_GE(window.plotRect().width(), size.width() / 3);
        EXPECT_TRUE(window.view().rect().contains(legend->geometry()));
        if (widest <= legend->viewport()->width())
            continue; // the view is wide enough
        QScrollBar* across = legend->horizontalScrollBar();
        EXPECT_EQ(across->maximum(), widest - legend->viewport()->width()) << size.width();
        const QFontMetricsF metrics(window.layout().font);
        EXPECT_LE(metrics.horizontalAdvance(entries(legend).value(0)), widest)
            << "the row is narrower than its text";
        // A sideways wheel and a drag to the left both bring the values' ends into view.
        QWidget* list = legend->viewport();
        const QPointF inside = list->rect().center();
        QWheelEvent wheel(inside, list->mapToGlobal(inside), {}, {-120, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &wheel);
        EXPECT_GT(across->value(), 0) << "the wheel";
        across->setValue(0);
        const QPoint from = list->rect().center();
        QTest::mousePress(list, Qt::LeftButton, {}, from);
        QTest::mouseMove(list, from - QPoint(20, 0));
        QTest::mouseRelease(list, Qt::LeftButton, {}, from - QPoint(20, 0));
        EXPECT_EQ(across->value(), std::min(20, across->maximum())) << "the drag";
        across->setValue(0);
    }
}

// The chart's white panel goes on right of the legend, with the longest entries and a scroll
// bar, at the window's size and in a narrow view.
TEST(ChartLegend, StaysInsideTheChartsPanel) {
    ChartWindow window;
    window.draw([](PlotSeries& series) {
        for (int i = 0; i < 60; ++i)
            series.addPoint(i, 0.0943396226415094 * (i % 7));
    });
    for (const QSize size : {QSize(535, 431), QSize(300, 300)}) {
        window.view().resize(size);
        window.settle();
        const QImage image = window.view().grab().toImage();
        const QRect legend = window.legend()->geometry();
        ASSERT_TRUE(window.legend()->isVisible());
        const double ratio = image.devicePixelRatio();
        const auto colourAt = [&](int x, int y) {
            return QColor(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
        };
        // Between the plot area and the legend lies the panel.
        const QColor panel = colourAt(legend.left() - 1, legend.center().y());
        for (int y : {legend.top(), legend.center().y(), legend.bottom()})
            EXPECT_EQ(colourAt(legend.right() + 1, y), panel)
                << "right of the legend at y " << y << ", view " << size.width();
    }
}

TEST(ChartLegend, ScrollsWithTheWheelWithoutZoomingTheChart) {
    ChartWindow window;
    window.draw([](PlotSeries& series) {
        for (int i = 0; i < 100; ++i)
            series.addPoint(i, i / 100.0);
    });
    QScrollBar* scroll = window.legend()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "all 100 entries fit?";
    const ValueRange x = window.rangeX();
    const ValueRange y = window.rangeY();

    QWidget* list = window.legend()->viewport();
    const QPointF inside = list->rect().center();
    for (int notch : {-120, -120, 120, 120, 120}) { // down twice, then up past the top
        QWheelEvent wheel(inside, list->mapToGlobal(inside), {}, {0, notch}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &wheel);
        if (notch < 0) {
            EXPECT_GT(scroll->value(), 0);
        }
    }
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(window.rangeX(), x);
    EXPECT_EQ(window.rangeY(), y);
}

} // namespace
} // namespace samplestat::testing
