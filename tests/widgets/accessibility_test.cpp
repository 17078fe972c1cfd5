#include "window_fixture.h"

#include "plot_description.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace samplestat::testing {
namespace {

// A missing interface becomes a readable marker, so the comparison fails with a message instead of
// the test crashing on a null pointer.
QString accessibleText(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face == nullptr ? QString("<no interface>") : face->text(which);
}

TEST(PlotDescription, NamesThePlotItsPointCountAndItsRanges) {
    struct Case {
        QList<QPointF> points;
        DecimalSeparator separator;
        const char* description;
    };
    const auto point = DecimalSeparator::point();
    const auto comma = DecimalSeparator::comma();
    // Points (i, -i), so the ranges follow from the count: line(5) runs over x from 0 to 4 and y
    // from -4 to 0. The int is negated before it becomes a double, which keeps the first y a plain
    // 0 and not a negative zero.
    const auto line = [](int count) {
        QList<QPointF> points;
        for (int i = 0; i < count; ++i)
            points << QPointF(i, -i);
        return points;
    };
    // The counts are picked for the Russian plural: 1 and 21 take "точка", 4 and 102 take "точки",
    // 5 takes "точек". 11, 12 and 111 take "точек" as well, because an ending of 11 or 12
    // overrides the last digit. The empty list has no ranges to give.
    const Case cases[] = {
        {{}, comma, "График: нет точек"},
        {{{0.5, 2}}, comma, "График: 1 точка, x от 0,5 до 0,5, y от 2 до 2"},
        // Ranges from the extremes wherever they stand: y plays no part in the order.
        {{{0, 0.3}, {0, 1e-5}, {5.3, 1.5e20}, {5.3, -2}},
         point,
         "График: 4 точки, x от 0 до 5.3, y от -2 до 1.5E20"},
        {line(5), comma, "График: 5 точек, x от 0 до 4, y от -4 до 0"},
        {line(11), comma, "График: 11 точек, x от 0 до 10, y от -10 до 0"},
        {line(12), comma, "График: 12 точек, x от 0 до 11, y от -11 до 0"},
        {line(21), comma, "График: 21 точка, x от 0 до 20, y от -20 до 0"},
        {line(102), comma, "График: 102 точки, x от 0 до 101, y от -101 до 0"},
        {line(111), comma, "График: 111 точек, x от 0 до 110, y от -110 до 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plotDescription("График", PlotShape::Points, c.points, c.separator),
                  QString(c.description));
}

// A histogram counts its bars drawn whole, a distribution its jumps, each with the role of
// every point: its bar, or the interval on which the distribution takes its value.
TEST(PlotDescription, CountsWhatThePlotDrawsAndGivesEachPointItsRole) {
    const auto comma = DecimalSeparator::comma();
    // Two bars and the first point of a third, cut short by an error.
    const QList<QPointF> bars{{0, 0}, {0, 0.5}, {0.5, 0.5}, {0.5, 0}, {0.5, 1.5}, {1, 1.5}, {1, 0}};
    EXPECT_EQ(plotDescription("Г", PlotShape::Histogram, bars, comma),
              "Г: 2 столбца, 7 точек, x от 0 до 1, y от 0 до 1,5");
    const char* barRoles[] = {"столбец 1 из 2: [0; 0,5]",
                              "столбец 1 из 2: [0; 0,5]",
                              "столбец 1 из 2: [0; 0,5]",
                              "столбец 2 из 2: [0,5; 1]",
                              "столбец 2 из 2: [0,5; 1]",
                              "столбец 2 из 2: [0,5; 1]",
                              "x = 1"};
    for (qsizetype i = 0; i < bars.size(); ++i)
        EXPECT_EQ(pointRole(PlotShape::Histogram, bars, i, comma), barRoles[i]) << i;

    // 2, 3 and 5 with the largest twice: two jumps, the last level run on to 5 and a rise there.
    const QList<QPointF> steps{{2, 0}, {2, 0.25}, {3, 0.25}, {3, 0.5}, {5, 0.5}, {5, 0.99}};
    EXPECT_EQ(plotDescription("F", PlotShape::Distribution, steps, comma),
              "F: 3 скачка, 6 точек, x от 2 до 5, y от 0 до 0,99");
    const char* stepRoles[] = {"x = 2", "x ∈ (2; 3]", "x = 3", "x ∈ (3; 5]", "x = 5", "x = 5"};
    for (qsizetype i = 0; i < steps.size(); ++i)
        EXPECT_EQ(pointRole(PlotShape::Distribution, steps, i, comma), stepRoles[i]) << i;
    EXPECT_EQ(plotDescription("F", PlotShape::Distribution, {{0, 0}, {0, 0.99}}, comma),
              "F: 1 скачок, 2 точки, x от 0 до 0, y от 0 до 0,99");
}

using WindowAccessibility = WindowTest;

TEST_F(WindowAccessibility, NamesTheWindowTheMemoTheChartAndTheButtons) {
    EXPECT_EQ(accessibleText(&window, QAccessible::Name), "Form1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Chart1)->role(), QAccessible::Chart);
    EXPECT_EQ(accessibleText(window.Memo1, QAccessible::Name), "Выборка");
    EXPECT_EQ(accessibleText(window.Chart1, QAccessible::Name), "График");
    // Read before any command has run; the chart's name is not repeated in this text, unlike in
    // plotDescription's answer for an empty list.
    EXPECT_EQ(accessibleText(window.Chart1, QAccessible::Description), "Нет точек");
    struct Button {
        QPushButton* button;
        const char* toolTip;
    };
    const Button buttons[] = {
        {window.Button1, "Рассчёт (F5)"},
        {window.Button2, "Эмпирическая функция распределения (F6)"},
        {window.Button3, "Равноинтервальная гистограмма (F7)"},
        {window.Button4, "Равновероятностная гистограмма (F8)"},
    };
    // The tool tip serves as the description too, so the shortcut it names is also available to a
    // screen reader.
    for (const Button& b : buttons) {
        EXPECT_EQ(accessibleText(b.button, QAccessible::Name), b.button->text());
        EXPECT_EQ(b.button->toolTip(), QString(b.toolTip));
        EXPECT_EQ(accessibleText(b.button, QAccessible::Description), QString(b.toolTip));
    }
}

TEST_F(WindowAccessibility, DescribesEachPlotAndReachesTheLegendsValues) {
    // Has to come first: it calculates the sample that both plots below draw.
    click(window.Button1);
    click(window.Button2);
    const QString empirical = accessibleText(window.Chart1, QAccessible::Description);
    // The expected text is built from the series' own points, so this shows only that the chart
    // describes what it holds. The literal ranges checked next tie it to the actual sample.
    EXPECT_EQ(empirical,
              plotDescription("Эмпирическая функция распределения", PlotShape::Distribution,
                              window.Series1->points(), runSeparator()));
    EXPECT_TRUE(empirical.contains(", x от 0 до " + local("5,3") + ", y от 0 до "))
        << empirical.toStdString();

    // Ten whole bars of three points each make the 30 points.
    click(window.Button4);
    EXPECT_TRUE(accessibleText(window.Chart1, QAccessible::Description)
                    .startsWith("Равновероятностная гистограмма: 10 столбцов, 30 точек, "));

    // The legend lists each point's y as an item a screen reader can read.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window.Chart1);
    // The legend is found by its accessible name among the chart's children; the assertion after
    // the loop stops the test before a null pointer is used.
    QAccessibleInterface* legend = nullptr;
    for (int i = 0; i < chart->childCount(); ++i)
        if (chart->child(i)->text(QAccessible::Name) == "Значения точек")
            legend = chart->child(i);
    ASSERT_NE(legend, nullptr);
    QApplication::processEvents();
    ASSERT_GE(legend->childCount(), 1);
    // Entry 0 belongs to the series' first point, and its text must match writeNumber's output for
    // that y, digit for digit.
    EXPECT_EQ(legend->child(0)->text(QAccessible::Name),
              QString::fromStdString(writeNumber(window.Series1->at(0).y(), runSeparator())));
    // Each entry says which bar its value belongs to.
    EXPECT_EQ(legend->child(1)->text(QAccessible::Description),
              "столбец 1 из 10: [0; " + local("0,12") + "]");
}

// A plot that fails half-way is described as far as it got.
TEST_F(WindowAccessibility, DescribesAPlotThatFailedHalfWay) {
    const ErrorBoxWatch box(window);
    click(window.Button3); // the all-zero store has a zero-width histogram
    ASSERT_TRUE(box.shown);
    // Drawn before any calculation, it says so too.
    EXPECT_EQ(accessibleText(window.Chart1, QAccessible::Description),
              plotDescription("Равноинтервальная гистограмма", PlotShape::Histogram,
                              window.Series1->points(), runSeparator()) +
                  ". " + window.Chart1->notice());
    EXPECT_FALSE(window.Chart1->notice().isEmpty());
}

// F5 to F8 click the buttons in their order, wherever the focus is.
TEST_F(WindowAccessibility, FunctionKeysRunTheCommands) {
    // Shortcuts reach only an active window, and activation may take a while, hence the wait.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Memo1->setFocus();
    QTest::keyClick(window.Memo1, Qt::Key_F5);
    // The wait handles events while it polls, so it does not matter whether the command runs at
    // once or a little later. The plots below need this calculation finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return memoLines().size() == 209; }));
    const char* plots[] = {"Эмпирическая", "Равноинтервальная", "Равновероятностная"};
    const Qt::Key keys[] = {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    // The three titles begin differently, so a description left by the previous plot cannot
    // satisfy the wait for the next one.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(window.Memo1, keys[i]);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window.Chart1->accessibleDescription().startsWith(QString(plots[i]));
        })) << plots[i];
    }
    EXPECT_EQ(memoLines().size(), 209) << "F6 to F8 type nothing into the memo";
}

} // namespace
} // namespace samplestat::testing
