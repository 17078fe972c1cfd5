#include "window_fixture.h"

#include "application_title.h"
#include "error_box.h"
#include "memo_file_commands.h"

#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace samplestat::testing {
namespace {

using namespace Qt::StringLiterals;

const QString LeftToRight(QChar(0x200E));
const QString Isolate(QChar(0x2068));
const QString EndIsolate(QChar(0x2069));

// A name that reads "txt.exe" backwards from its override on, and says "Доступ запрещён"
// backwards too when the override reaches the words after it.
const QString OverridingName = u"a\u202Etxt.exe"_s;
// The override is replaced by its code, so it takes no effect and the name reads in its stored
// order.
const QString OverridingNameShown = Isolate + "a<U+202E>txt.exe" + EndIsolate;

TEST(ErrorBoxNames, SetsTheFirstNameInGuillemetsApart) {
    struct Case {
        const char* what;
        QString text;
        QString name;
        QString label;
    };
    // The name is looked up as a whole, guillemets around it, so one inside the name does not end
    // it early. Only the first occurrence is isolated. Where the given name does not occur, the
    // label gets neither mark nor isolates, just the closing full stop that the other labels also
    // gain.
    const Case cases[] = {
        {"an override", u"Не удалось открыть файл «a\u202Etxt.exe»: Доступ запрещён"_s,
         OverridingName,
         LeftToRight + "Не удалось открыть файл «" + OverridingNameShown + "»: Доступ запрещён."},
        {"right-to-left letters first", u"«שלום.txt» не текстовый файл"_s, u"שלום.txt"_s,
         LeftToRight + "«" + Isolate + u"שלום.txt"_s + EndIsolate + "» не текстовый файл."},
        {"a guillemet in the name", "Файл «a» b» не открыт", "a» b",
         LeftToRight + "Файл «" + Isolate + "a» b" + EndIsolate + "» не открыт."},
        {"the name twice", "Файл «x» не открыт: «x» занят", "x",
         LeftToRight + "Файл «" + Isolate + "x" + EndIsolate + "» не открыт: «x» занят."},
        {"no such name", "Файл «x» не открыт", "y", "Файл «x» не открыт."},
    };
    const QFontMetrics font{QFont()};
    for (const Case& c : cases)
        EXPECT_EQ(errorBoxLabelText(messageNaming(c.text, c.name), font, 500), c.label) << c.what;
}

// Every box the window shows, wherever it comes from: the same caption, icon, button and
// modality, plain selectable text, and the name or the user's text set apart.
class EveryBox : public WindowTest {
protected:
    // A new directory for each test, deleted with its contents when the fixture goes.
    QTemporaryDir folder_;
};

struct BoxSource {
    const char* what;
    // Has to end in an error box; the loop below fails for a source that shows none.
    std::function<void(TForm1&, const QString& folder)> act;
    QString shownQuote; // as the label shows it, isolates included
};

// Saves the chart through its menu, the name typed into the dialog as a user types it.
void saveChartAs(TForm1& window, const QString& path) {
    QAction* save = nullptr;
    // The menu entry is found by its visible text, so a changed caption makes the ASSERT below
    // fail instead of triggering another action.
    for (QAction* action : window.Chart1->findChild<QMenu*>()->actions())
        if (action->text() == u"Сохранить изображение…")
            save = action;
    ASSERT_NE(save, nullptr);
    // Set up before trigger(), because the dialog is handled while that call is still running.
    const WhenShown dialog([&path](QWidget* shown) {
        auto* files = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(files, nullptr);
        // The object name of the line edit inside Qt's own file dialog; a native dialog would have
        // no such child.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(files)->accept(); // QFileDialog's own is protected
    });
    save->trigger();
    // Without this a dialog that never appeared would go unnoticed here. A failed ASSERT ends only
    // this helper, and the caller carries on to its own check of the box.
    ASSERT_TRUE(dialog.ran);
}

TEST_F(EveryBox, IsOneBoxWithItsNameSetApart) {
    const BoxSource sources[] = {
        {"calculate",
         [this](TForm1&, const QString&) {
             replaceMemoLine(0, u"5\u202E,1"_s);
             click(window.Button1);
         },
         Isolate + "5<U+202E>,1" + EndIsolate},
        {"memo open",
         [](TForm1& form, const QString& folder) {
             auto* commands = form.Memo1->findChild<MemoFileCommands*>();
             QSignalSpy finished(commands, &MemoFileCommands::openFinished);
             commands->openFile(folder + "/" + OverridingName);
             EXPECT_TRUE(finished.wait(15000));
         },
         OverridingNameShown},
        {"memo save",
         [](TForm1& form, const QString& folder) {
             form.Memo1->findChild<MemoFileCommands*>()->saveFile(folder + "/missing/" +
                                                                  OverridingName);
         },
         OverridingNameShown},
        {"chart save",
         [](TForm1& form, const QString& folder) {
             saveChartAs(form, folder + "/missing/" + OverridingName + ".png");
         },
         Isolate + "a<U+202E>txt.exe.png" + EndIsolate},
    };
    for (const BoxSource& source : sources) {
        ErrorBoxWatch box(window);
        source.act(window, folder_.path());
        ASSERT_TRUE(box.shown) << source.what;
        EXPECT_EQ(box.caption, applicationTitle()) << source.what;
        EXPECT_EQ(box.icon, QMessageBox::Critical) << source.what;
        EXPECT_EQ(box.buttons, QMessageBox::Ok) << source.what;
        EXPECT_EQ(box.modality, Qt::WindowModal) << source.what;
        EXPECT_FALSE(box.windowEnabled) << source.what;
        EXPECT_EQ(box.labelFormat, Qt::PlainText) << source.what;
        EXPECT_TRUE(box.labelInteraction.testFlag(Qt::TextSelectableByMouse)) << source.what;
        EXPECT_TRUE(box.label.startsWith(LeftToRight)) << source.what;
        EXPECT_TRUE(box.label.contains(source.shownQuote))
            << source.what << ": " << box.label.toStdString();
        EXPECT_TRUE(window.isEnabled()) << source.what;
    }
}

} // namespace
} // namespace samplestat::testing
