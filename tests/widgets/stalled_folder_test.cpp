#include "window_fixture.h"

#include "liveness_guard.h"
#include "memo_file_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <unistd.h>

namespace samplestat::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the window may take to answer once a dialog is closed or a wait given up.
constexpr milliseconds Answer = milliseconds(500);

// A window beside a folder on a mount that stopped answering for one of its files
// (fuse_folder.py): looking at stalled.txt waits far longer than any test step may take.
class StalledFolder : public WindowTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a FUSE folder needs root";
        if (!QFile::exists("/dev/fuse"))
            GTEST_SKIP() << "this system has no /dev/fuse";
        server_.start(SAMPLESTAT_FUSE_FOLDER, {mount_.path(), "stall", "30"});
        if (!server_.waitForReadyRead(10000) || !server_.readLine().startsWith("mounted"))
            GTEST_SKIP() << "the FUSE folder did not mount: "
                         << server_.readAllStandardError().toStdString();
    }
    void TearDown() override {
        // Its server gone, the mount answers every waiting look with an error.
        server_.kill();
        server_.waitForFinished();
        QProcess::execute("umount", {"-l", mount_.path()});
    }
    MemoFileCommands& commands() { return *window.Memo1->findChild<MemoFileCommands*>(); }

    QTemporaryDir mount_;
    QProcess server_;
    LivenessGuard guard_{std::chrono::seconds(10)};
};

QLineEdit* nameField(QFileDialog* dialog) {
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
        if (field->isVisible())
            return field;
    return nullptr;
}

bool says(const QWidget* dialog, const QString& words) {
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(words))
            return true;
    return false;
}

// The dialog lists the folder, its model stuck on the file that does not answer: closing it or
// accepting another file of the folder returns to the window at once.
TEST_F(StalledFolder, ADialogListingItClosesAtOnce) {
    const struct {
        const char* what;
        Qt::Key command;
        bool openSample; // Return on sample.txt, else Escape
    } cases[] = {
        {"Escape in the open dialog", Qt::Key_O, false},
        {"Return on another file in the open dialog", Qt::Key_O, true},
        {"Escape in the save dialog", Qt::Key_S, false},
    };
    bool noticed = false;
    for (const auto& c : cases) {
        Clock::time_point pressed;
        const WhenShown step([&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(mount_.path());
            // Long enough for the dialog to say that the folder does not answer.
            QTest::qWait(1800);
            noticed = noticed || says(dialog, "не отвечает");
            QLineEdit* field = nameField(dialog);
            ASSERT_NE(field, nullptr);
            if (c.openSample)
                field->setText("sample.txt");
            pressed = Clock::now();
            QTest::keyClick(field, c.openSample ? Qt::Key_Return : Qt::Key_Escape);
        });
        QSignalSpy opened(&commands(), &MemoFileCommands::openFinished);
        // Its shortcuts work while the window is active; a closed dialog leaves none so.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        guard_.begin(c.what);
        QTest::keyClick(window.Memo1, c.command, Qt::ControlModifier);
        guard_.end();
        ASSERT_TRUE(step.ran) << c.what;
        EXPECT_LT(Clock::now() - pressed, Answer) << c.what;
        if (c.openSample) {
            ASSERT_TRUE(opened.wait(5000)) << c.what;
            EXPECT_EQ(window.Memo1->toPlainText(), "5\n") << c.what;
        }
    }
    EXPECT_TRUE(noticed) << "the dialog should say that the folder does not answer";
}

// A file that does not answer is read on a thread of its own: the window goes on painting, takes
// no input meanwhile, and Escape gives the opening up at once.
TEST_F(StalledFolder, OpeningAFileThatDoesNotAnswerCanBeGivenUp) {
    const QString before = window.Memo1->toPlainText();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(mount_.path() + "/stalled.txt")});
    QWidget* target = window.Memo1->viewport();
    const QPoint at = target->rect().center();
    QSignalSpy finished(&commands(), &MemoFileCommands::openFinished);
    guard_.begin("dropping a file that does not answer");
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    guard_.end();

    // The window's own timers run; typed keys go nowhere.
    QTest::qWait(300);
    window.Memo1->setFocus();
    typeText(window.Memo1, "9");
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(window.Memo1->toPlainText(), before);

    const Clock::time_point pressed = Clock::now();
    QTest::keyClick(window.Memo1, Qt::Key_Escape);
    ASSERT_TRUE(finished.wait(static_cast<int>(Answer.count())));
    EXPECT_LT(Clock::now() - pressed, Answer);
    EXPECT_FALSE(finished.constFirst().constFirst().toBool());
    EXPECT_EQ(window.Memo1->toPlainText(), before);
    // And the window takes input again.
    typeText(window.Memo1, "9");
    EXPECT_NE(window.Memo1->toPlainText(), before);
}

} // namespace
} // namespace samplestat::testing
