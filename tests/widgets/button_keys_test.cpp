/*
 * Checks what the Return, Enter and Space keys do, depending on which widget has the focus. One
 * parameterized test gives the focus to each of the four buttons in turn and counts the clicks on
 * all of them; another test types into the memo and expects line breaks there and no button press.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace samplestat::testing {
namespace {

struct Key {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class ButtonKeys : public WindowTest, public ::testing::WithParamInterface<Key> {
protected:
    void SetUp() override {
        window.activateWindow();
        // Qt gives a widget the keyboard focus only in the active window, so the tests wait for
        // that before they call setFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys,
                         ::testing::Values(Key{"Return", Qt::Key_Return, Qt::NoModifier},
                                           Key{"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                           Key{"Space", Qt::Key_Space, Qt::NoModifier}),
                         [](const auto& key) { return std::string(key.param.name); });

TEST_P(ButtonKeys, PressTheFocusedButtonAndNoOther) {
    QPushButton* buttons[] = {window.Button1, window.Button2, window.Button3, window.Button4};
    for (QPushButton* focused : buttons) {
        // New spies for each focused button, so the counts start at zero and expect one click or
        // none.
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : buttons)
            clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        focused->setFocus();
        QTest::keyClick(focused, GetParam().key, GetParam().modifiers);
        for (std::size_t i = 0; i < clicks.size(); ++i)
            EXPECT_EQ(clicks[i]->count(), buttons[i] == focused ? 1 : 0)
                << focused->objectName().toStdString() << " focused, "
                << buttons[i]->objectName().toStdString();
    }
}

using MemoKeys = WindowTest;

TEST_F(MemoKeys, ReturnAndEnterStayLineBreaks) {
    QSignalSpy calculations(window.Button1, &QPushButton::clicked);
    window.Memo1->setFocus();
    window.Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(window.Memo1, Qt::Key_Return);
    QTest::keyClick(window.Memo1, Qt::Key_Enter, Qt::KeypadModifier);
    // Two breaks at the very start leave two empty lines and push the old first line to index 2,
    // so 100 lines become 102.
    EXPECT_EQ(memoLines().mid(0, 3), (QStringList{"", "", local("4,29")}));
    EXPECT_EQ(memoLines().size(), 102);
    EXPECT_EQ(calculations.count(), 0);
}

} // namespace
} // namespace samplestat::testing
