// A long random use of the real window: edits of every kind, clicks on the four buttons in any
// order, changes of the user's decimal separator. After each action the window must show what
// the core predicts for it and stay sound. The run prints its seed; SAMPLESTAT_SEED=<seed>
// repeats it, SAMPLESTAT_ACTIONS=<n> sets its length (default 10000).

#include "window_fixture.h"

#include "command_oracle.h"
#include "line_texts.h"
#include "liveness_guard.h"
#include "window_checks.h"

#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

namespace samplestat::testing {
namespace {

using namespace std::chrono_literals;

// Far beyond any action's time, even under the sanitizers: only a hang reaches it.
constexpr auto ActionLimit = 5s;
// Counts the failing action too, which is the last one listed.
constexpr std::size_t ActionsShownOnFailure = 30;

// An unset or empty variable draws a fresh seed; text that does not start with a number makes
// std::stoull throw. The standard lets random_device repeat its values, and the time mixed in
// still sets apart runs begun in different seconds.
std::uint64_t seedFromEnvironment() {
    if (const QByteArray seed = qgetenv("SAMPLESTAT_SEED"); !seed.isEmpty())
        return std::stoull(seed.toStdString());
    return std::random_device{}() ^ static_cast<std::uint64_t>(std::time(nullptr));
}

// As with the seed, an empty variable counts as unset and text that is no number throws.
int actionsFromEnvironment() {
    const QByteArray actions = qgetenv("SAMPLESTAT_ACTIONS");
    return actions.isEmpty() ? 10'000 : std::stoi(actions.toStdString());
}

// Keeps the log readable: a line of 5000 characters appears as its first 40 and the count.
std::string shortened(const QString& text) {
    if (text.size() <= 40)
        return text.toStdString();
    return text.left(40).toStdString() + "… (" + std::to_string(text.size()) + " characters)";
}

std::vector<PlotPoint> pointsOf(const LineSeries& series) {
    std::vector<PlotPoint> points;
    for (const QPointF& point : series.points())
        points.push_back({point.x(), point.y()});
    return points;
}

// A step that is decided but not yet done. The random choices are made while it is built and
// captured by value in run, so the description can be logged, and the guard started, before the
// window is touched.
struct Action {
    std::string kind;
    std::string description;
    std::function<void()> run;
};

// The locale variables as the run found them, put back when it ends.
class SavedLocaleVariables {
public:
    // Only variables that are set get an entry, so one set to empty text is told apart from one
    // that is missing.
    SavedLocaleVariables() {
        for (const char* name : Names)
            if (qEnvironmentVariableIsSet(name))
                saved_[name] = qgetenv(name);
    }
    // A variable without an entry was not set before the run, so it is removed instead of being
    // set to empty text.
    ~SavedLocaleVariables() {
        for (const char* name : Names)
            saved_.contains(name) ? qputenv(name, saved_[name]) : qunsetenv(name);
    }
    SavedLocaleVariables(const SavedLocaleVariables&) = delete;
    SavedLocaleVariables& operator=(const SavedLocaleVariables&) = delete;

    // In order of precedence, strongest first. changeLocale() picks by index and relies on this
    // order.
    static constexpr std::array Names = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    std::map<std::string, QByteArray> saved_;
};

class RandomUse : public WindowTest {
protected:
    RandomUse()
        : seed_(seedFromEnvironment()), random_(seed_),
          // Qt's own reading of the start-up locale; the run tracks each change it makes.
          separator_(
              DecimalSeparator::firstCharacterOf(QLocale::system().decimalPoint().toStdString())),
          legend_(window.Chart1->findChild<QListView*>()) {
        commands_ = {{{window.Button1, nullptr, "calculate"},
                      {window.Button2, drawEmpiricalDistribution, "empirical"},
                      {window.Button3, drawEqualIntervalHistogram, "equal-interval"},
                      {window.Button4, drawEqualProbabilityHistogram, "equal-probability"}}};
        // How often each action comes, in hundredths of the run.
        choices_ = {{
            {22, [this] { return replaceLine(); }},
            {8, [this] { return typeOverLine(); }},
            {3, [this] { return insertLine(); }},
            {3, [this] { return removeLine(); }},
            {9, [this] { return pasteMemo(); }},
            {2, [this] { return undo(); }},
            {2, [this] { return changeLocale(); }},
            {21, [this] { return click(commands_[0]); }},
            {10, [this] { return click(commands_[1]); }},
            {10, [this] { return click(commands_[2]); }},
            {10, [this] { return click(commands_[3]); }},
        }};
        int total = 0;
        for (const Choice& choice : choices_)
            total += choice.weight;
        EXPECT_EQ(total, 100) << "the weights are hundredths";
    }

    // make is called only for the choice that was rolled, so the others use up no random numbers.
    struct Choice {
        int weight;
        std::function<Action()> make;
    };

    struct Command {
        QPushButton* button;
        PlotBuilder draw; // none for the calculation
        const char* name;
    };

    Action nextAction(int number);
    Action replaceLine();
    Action typeOverLine();
    Action insertLine();
    Action removeLine();
    Action pasteMemo();
    Action undo();
    Action changeLocale();
    Action click(const Command& command);

    int anyLine();
    void clickThroughWindow(QPushButton* button);
    void calculate();
    void plot(const Command& command);
    void expectBoxAsPredicted(const ErrorBoxWatch& box, const Prediction& prediction);
    void checkWindow();
    void count(const Command& command, const Prediction& prediction);

    const SavedLocaleVariables savedLocale_;
    const std::uint64_t seed_;
    std::mt19937_64 random_;
    LineTexts texts_{random_};
    DecimalSeparator separator_;
    QListView* legend_;
    std::array<Command, 4> commands_;
    // The size must match the list in the constructor: a shorter list would compile and leave a
    // choice of weight 0 with an empty make.
    std::array<Choice, 11> choices_;
    // Indices into commands_, put in random order by the first action.
    std::array<std::size_t, 3> firstPlots_ = {1, 2, 3};
    std::map<std::string, std::pair<int, int>> outcomes_; // command: answered, failed
};

Action RandomUse::nextAction(int number) {
    // The run starts with the three plots, on the all-zero store before any calculation.
    if (number < 3) {
        // Shuffled once only; another shuffle between the three clicks could repeat one plot and
        // leave out another.
        if (number == 0)
            std::shuffle(firstPlots_.begin(), firstPlots_.end(), random_);
        return click(commands_[firstPlots_[static_cast<std::size_t>(number)]]);
    }
    // The roll is reduced by each weight it passes. A roll of 25 passes the 22 of the first
    // choice, becomes 3 and falls under the 8 of the second, which types over a line.
    int roll = texts_.uniform(0, 99);
    for (const Choice& choice : choices_) {
        if (roll < choice.weight)
            return choice.make();
        roll -= choice.weight;
    }
    return choices_.back().make(); // not reached: the weights add up to 100
}

// Mostly a line of the sample, at times one of the report below it.
int RandomUse::anyLine() {
    const int blocks = window.Memo1->document()->blockCount();
    // With 209 lines, nine picks in ten fall in 0 to 99 and the tenth anywhere in 0 to 208.
    const int last = texts_.chance(0.9) ? std::min(blocks, SampleSize) - 1 : blocks - 1;
    return texts_.uniform(0, std::max(last, 0));
}

// The line is chosen when the action is built. It is still there at the run because nothing edits
// the memo in between.
Action RandomUse::replaceLine() {
    const int line = anyLine();
    const QString text = texts_.any(separator_);
    return {"replace line",
            "replace line " + std::to_string(line) + " with \"" + shortened(text) + '"',
            [this, line, text] { replaceMemoLine(line, text); }};
}

Action RandomUse::typeOverLine() {
    const int line = anyLine();
    const QString text = texts_.typeable(separator_);
    return {"type over line", "type \"" + shortened(text) + "\" over line " + std::to_string(line),
            [this, line, text] {
                // The selection runs from the start of the line to its end without the line break,
                // so typing replaces this line alone and the number still finds it afterwards.
                QTextCursor cursor(window.Memo1->document()->findBlockByNumber(line));
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                const bool selected = cursor.hasSelection();
                window.Memo1->setTextCursor(cursor);
                window.Memo1->setFocus();
                if (!text.isEmpty())
                    typeText(window.Memo1, text);
                else if (selected) // deleting an empty selection would join two lines
                    QTest::keyClick(window.Memo1, Qt::Key_Delete);
                EXPECT_EQ(window.Memo1->document()->findBlockByNumber(line).text(), text)
                    << "the memo should hold the typed line";
            }};
}

Action RandomUse::insertLine() {
    const int line = anyLine();
    const QString text = texts_.any(separator_);
    return {
        "insert line", "insert \"" + shortened(text) + "\" before line " + std::to_string(line),
        [this, line, text] {
            // The cursor stands at the start of the line, so the added line break pushes the old
            // text down to line + 1.
            QTextCursor(window.Memo1->document()->findBlockByNumber(line)).insertText(text + u'\n');
        }};
}

Action RandomUse::removeLine() {
    const int line = anyLine();
    return {"remove line", "remove line " + std::to_string(line), [this, line] {
                QTextCursor cursor(window.Memo1->document()->findBlockByNumber(line));
                // Moving to the next block takes the line break along, so the line disappears. On
                // the last line there is no next block and the move fails; then only the text is
                // selected, and an empty last line stays.
                if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
                    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }};
}

Action RandomUse::pasteMemo() {
    const QString text = texts_.memo(separator_);
    // Decided here and not in the run, so that the description can name the way used.
    const bool byKeys = texts_.chance(0.5);
    return {"paste memo",
            std::string(byKeys ? "paste with ctrl+v " : "set the memo to ") +
                std::to_string(text.count(u'\n')) + " line breaks: \"" + shortened(text) + '"',
            [this, text, byKeys] {
                if (byKeys) {
                    QApplication::clipboard()->setText(text);
                    window.Memo1->setFocus();
                    QTest::keyClick(window.Memo1, Qt::Key_A, Qt::ControlModifier);
                    // An empty clipboard pastes nothing: the selection is deleted instead.
                    if (text.isEmpty())
                        QTest::keyClick(window.Memo1, Qt::Key_Delete);
                    else
                        QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier);
                } else {
                    // This also clears the memo's undo history, unlike the paste by keys, so an
                    // undo right after it has nothing to take back.
                    window.Memo1->setPlainText(text);
                }
                EXPECT_EQ(window.Memo1->toPlainText(), text)
                    << "the memo should hold the pasted text";
            }};
}

// No text is expected here: the next command reads the memo as the undo left it. With nothing to
// undo the key has no effect.
Action RandomUse::undo() {
    return {"undo", "ctrl+z in the memo", [this] {
                window.Memo1->setFocus();
                QTest::keyClick(window.Memo1, Qt::Key_Z, Qt::ControlModifier);
            }};
}

// As a user's session changes its regional settings: one of the variables Qt reads, then the
// platform's announcement.
Action RandomUse::changeLocale() {
    // The flag says whether the locale writes a decimal comma. Stating it here keeps the
    // expectation independent of what Qt reads from the variables.
    constexpr std::array<std::pair<const char*, bool>, 5> Locales = {{{"ru_RU.UTF-8", true},
                                                                      {"de_DE.UTF-8", true},
                                                                      {"C.UTF-8", false},
                                                                      {"en_US.UTF-8", false},
                                                                      {"C", false}}};
    const auto [name, comma] = texts_.pick(Locales);
    const std::size_t variable = static_cast<std::size_t>(texts_.uniform(0, 2));
    const char* variableName = SavedLocaleVariables::Names[variable];
    return {"change locale", std::string(variableName) + "=" + name, [this, variable, name, comma] {
                // The variables before it in the list take precedence: they go.
                for (std::size_t i = 0; i < variable; ++i)
                    qunsetenv(SavedLocaleVariables::Names[i]);
                // Weaker variables may keep their values, since this one overrides them. For LANG,
                // the last, both others have been removed; for LC_ALL nothing needs to be.
                qputenv(SavedLocaleVariables::Names[variable], name);
                // Changed in the run, together with the variables: later texts, predictions and
                // the legend check go by it.
                separator_ = comma ? DecimalSeparator::comma() : DecimalSeparator::point();
                QEvent change(QEvent::LocaleChange);
                // sendEvent delivers before it returns, so the window has handled the change when
                // the action ends.
                QApplication::sendEvent(qApp, &change);
            }};
}

Action RandomUse::click(const Command& command) {
    return {std::string("click ") + command.name, "click " + command.button->text().toStdString(),
            [this, command] { command.draw == nullptr ? calculate() : plot(command); }};
}

// A real click: through the window, to whatever lies under the button's centre.
void RandomUse::clickThroughWindow(QPushButton* button) {
    // The window must have been shown before, as windowHandle() is null until the widget has a
    // native window.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(&window, button->rect().center()));
}

void RandomUse::calculate() {
    // What the prediction and the comparisons need is taken before the click, which changes the
    // memo and the store.
    const MemoEnd before = memoEnd(*window.Memo1);
    const QList<QPointF> points = window.Series1->points();
    const Prediction expected =
        predictCalculate(firstLines(*window.Memo1, SampleSize), SampleValues, separator_);
    // Set up before the click, so that it is in place when an error box opens.
    const ErrorBoxWatch box(window);
    clickThroughWindow(window.Button1);

    expectBoxAsPredicted(box, expected);
    EXPECT_TRUE(appendedExactly(*window.Memo1, before, expected.appended));
    if (!expected.failure)
        EXPECT_EQ(expected.appended.size(), 109u);
    else // an error while reading stops before the report; a later one after the whole series
        EXPECT_TRUE(expected.appended.empty() || expected.appended.size() >= 101)
            << expected.appended.size() << " lines before " << *expected.failure;
    // These are the predicted lines; appendedExactly() has already compared them with the memo's.
    for (const std::string& line : expected.appended)
        EXPECT_TRUE(isReportLine(line, separator_));
    // This holds after a failure too: a calculation that stops midway must leave the same values
    // in the window's store as in the predicted copy.
    EXPECT_EQ(SampleValues, expected.store);
    EXPECT_EQ(window.Series1->points(), points) << "the calculation should leave the chart alone";
    count(commands_[0], expected);
}

void RandomUse::plot(const Command& command) {
    const MemoEnd before = memoEnd(*window.Memo1);
    // A copy, because SampleValues is the live store that the click could change.
    const SampleStore store = SampleValues;
    // The prediction starts from the points now on the chart, since a plot that fails may leave a
    // partial series and the result has to match even then.
    const Prediction expected = predictPlot(command.draw, SampleValues, pointsOf(*window.Series1));
    const ErrorBoxWatch box(window);
    clickThroughWindow(command.button);

    expectBoxAsPredicted(box, expected);
    EXPECT_TRUE(samePoints(window.Series1->points(), expected.points));
    EXPECT_EQ(SampleValues, store) << "a plot should leave the store alone";
    // The empty list means that a plot must add no line to the memo, even when it fails.
    EXPECT_TRUE(appendedExactly(*window.Memo1, before, {}));
    count(command, expected);
}

void RandomUse::expectBoxAsPredicted(const ErrorBoxWatch& box, const Prediction& prediction) {
    EXPECT_EQ(box.shown, prediction.failure.has_value())
        << (prediction.failure
                ? "the command should fail with " + *prediction.failure
                : "the command should succeed, but the box says " + box.text.toStdString());
    // The box is examined only when one was both shown and predicted; a mismatch has been reported
    // above.
    if (box.shown && prediction.failure) {
        EXPECT_EQ(box.text, errorBoxText(QString::fromStdString(*prediction.failure)));
        EXPECT_FALSE(box.windowEnabled) << "the window should be disabled under the box";
        EXPECT_TRUE(box.closedByOk);
    }
    EXPECT_TRUE(window.isEnabled()) << "the window should be enabled once the box is closed";
}

// Runs after edits and locale changes as well as clicks. The legend is compared using the tracked
// separator, so it has to follow a locale change even when no plot was drawn since.
void RandomUse::checkWindow() {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    const QList<QPointF> points = window.Series1->points();
    EXPECT_TRUE(isDrawable(points));
    EXPECT_TRUE(legendShows(*legend_, points, separator_));
    EXPECT_TRUE(axesHold(*window.Chart1, points));
}

// answered counts failed runs too, so the successes are answered - failed.
void RandomUse::count(const Command& command, const Prediction& prediction) {
    auto& [answered, failed] = outcomes_[command.name];
    ++answered;
    failed += prediction.failure ? 1 : 0;
}

// Each round builds an action, logs it, runs it under the guard, lets Qt settle and checks the
// window. The loop ends at the first failure, because later actions would start from a state that
// is already wrong; the totals are printed either way.
TEST_F(RandomUse, EveryActionDoesWhatTheCorePredictsAndLeavesTheWindowSound) {
    // checkWindow() dereferences the legend, and findChild() gives null when the chart has no list
    // widget.
    ASSERT_NE(legend_, nullptr);
    const int actions = actionsFromEnvironment();
    // Printed and flushed before the first action, so the seed is known even if the run crashes or
    // hangs.
    std::cout << "random use: seed " << seed_ << ", " << actions
              << " actions (SAMPLESTAT_SEED=" << seed_ << " repeats this run)" << std::endl;
    RecordProperty("seed", std::to_string(seed_));

    LivenessGuard guard(ActionLimit);
    std::deque<std::string> recent;
    std::map<std::string, int> kinds;
    LivenessGuard::Clock::duration slowest{};
    std::string slowestAction;
    for (int number = 0; number < actions; ++number) {
        const Action action = nextAction(number);
        const std::string step = "action " + std::to_string(number) + " of seed " +
                                 std::to_string(seed_) + ": " + action.description;
        // Recorded before it runs, so the action that fails is in the list.
        recent.push_back(step);
        if (recent.size() > ActionsShownOnFailure)
            recent.pop_front();
        ++kinds[action.kind];

        guard.begin(step);
        action.run();
        // Handling the first batch can post further events, which the second call picks up before
        // the window is checked. Both calls count towards the action's time.
        QApplication::processEvents(); // the chart's refit, layout and repaint
        QApplication::processEvents();
        // The guard ends here, so the time spent in checkWindow() is not part of the measurement.
        if (const auto taken = guard.end(); taken > slowest) {
            slowest = taken;
            slowestAction = action.description;
        }
        checkWindow();
        // The expectations inside an action only record a failure and go on, so it is noticed
        // here, after the action and the window check have finished.
        if (HasFailure()) {
            std::cout << "failed at action " << number << "; the actions up to it:\n";
            for (const std::string& line : recent)
                std::cout << "  " << line << '\n';
            break;
        }
    }

    std::cout << "actions:";
    for (const auto& [kind, times] : kinds)
        std::cout << ' ' << kind << ' ' << times << ';';
    std::cout << "\ncommands (answered / failed):";
    for (const auto& [name, outcome] : outcomes_)
        std::cout << ' ' << name << ' ' << outcome.first << '/' << outcome.second << ';';
    std::cout << "\nslowest action: " << std::chrono::duration<double, std::milli>(slowest).count()
              << " ms, " << slowestAction << std::endl;
    // A run long enough to mean something saw the calculation both succeed and fail.
    if (actions >= 1000 && !HasFailure()) {
        // If the calculation had not run at all, the lookup would add a pair of zeros and both
        // expectations would fail. At 21 in 100, a run of 1000 actions has about 209 calculations.
        const auto [answered, failed] = outcomes_["calculate"];
        EXPECT_GT(failed, 0);
        EXPECT_GT(answered - failed, 0);
    }
}

} // namespace
} // namespace samplestat::testing
