#include "window_fixture.h"

#include "memo_file_commands.h"
#include "qt_translations.h"
#include "sample_memo.h"
#include "when_shown.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace samplestat::testing {
namespace {

class MemoFiles : public WindowTest {
protected:
    MemoFileCommands& commands() { return *window.Memo1->findChild<MemoFileCommands*>(); }
    // Opens the file as the command does and waits for the opening to end: whether it opened.
    bool open(const QString& path) {
        QSignalSpy finished(&commands(), &MemoFileCommands::openFinished);
        commands().openFile(path);
        return finished.wait(15000) && finished.constFirst().constFirst().toBool();
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString file(const QString& name, const QByteArray& bytes) const {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path(name);
    }
    QTemporaryDir folder_;
};

TEST_F(MemoFiles, OpeningReplacesTheMemoInOneUndoStep) {
    window.Memo1->undo(); // nothing to undo yet: the initial lines stay
    const QString before = window.Memo1->toPlainText();
    ASSERT_TRUE(open(file("sample.txt", "1\r\n\xEF\xFF\xF2\xFC\r\n")));
    EXPECT_EQ(window.Memo1->toPlainText(), "1\nпять\n");
    EXPECT_EQ(window.Memo1->textCursor().position(), 0);

    window.Memo1->undo();
    EXPECT_EQ(window.Memo1->toPlainText(), before);
    window.Memo1->redo();
    EXPECT_EQ(window.Memo1->toPlainText(), "1\nпять\n");
}

TEST_F(MemoFiles, ARefusedFileShowsWhyAndLeavesTheMemoAsItWas) {
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"a missing file", path("missing.txt")},
        {"a folder", folder_.path()},
        {"more than the memo holds",
         file("huge.txt", QByteArray(SampleMemo::MaxTextLength + 1, '7'))},
        {"zero bytes", file("zeros.txt", QByteArray("1\n\0\0\0\0\n2\n", 9))},
    };
    const QString before = window.Memo1->toPlainText();
    for (const Case& c : cases) {
        const ErrorBoxWatch box(window);
        EXPECT_FALSE(open(c.path)) << c.what;
        EXPECT_TRUE(box.shown) << c.what;
        EXPECT_TRUE(box.text.contains(QFileInfo(c.path).fileName())) << box.text.toStdString();
        // The reason is the window's own, in Russian as the rest of the message, not Qt's.
        QString reason = box.text;
        reason.remove(QFileInfo(c.path).fileName());
        EXPECT_FALSE(reason.contains(QRegularExpression("[A-Za-z]{3}"))) << box.text.toStdString();
        EXPECT_EQ(window.Memo1->toPlainText(), before) << c.what;
        EXPECT_FALSE(window.Memo1->document()->isUndoAvailable()) << c.what;
    }
    // The largest text the memo holds opens.
    EXPECT_TRUE(open(file("full.txt", QByteArray(SampleMemo::MaxTextLength, '7'))));
    EXPECT_EQ(window.Memo1->document()->characterCount() - 1, SampleMemo::MaxTextLength);
}

TEST_F(MemoFiles, OpensAFileDroppedOntoTheMemo) {
    QMimeData data;
    data.setUrls({QUrl("https://example.org/remote.txt"),
                  QUrl::fromLocalFile(file("dropped.txt", "0,5\n0,25\n"))});
    QWidget* target = window.Memo1->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy finished(&commands(), &MemoFileCommands::openFinished);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(window.Memo1->toPlainText(), "0,5\n0,25\n");
}

TEST_F(MemoFiles, SavesTheMemosLinesAndOpensThemBackUnchanged) {
    click(window.Button1);          // 209 lines, each followed by a line break
    typeText(window.Memo1, "пять"); // and a last line without one
    const QString shown = window.Memo1->toPlainText();
    ASSERT_TRUE(commands().saveFile(path("saved.txt")));
    QFile saved(path("saved.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), shown.toUtf8());

    window.Memo1->clear();
    ASSERT_TRUE(open(path("saved.txt")));
    EXPECT_EQ(window.Memo1->toPlainText(), shown);
}

TEST_F(MemoFiles, AFailedSaveShowsWhy) {
    const ErrorBoxWatch box(window);
    EXPECT_FALSE(commands().saveFile(path("no-such-folder/saved.txt")));
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.text.contains(u"saved.txt")) << box.text.toStdString();
}

// Types the name into the dialog's file name field, as a user would. selectFile() is no
// stand-in: while that field has the focus, it changes only a selection, and only of a file
// the dialog's model has listed already, which it does in a thread of its own.
void typeFileName(QFileDialog* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

// Ctrl+O and Ctrl+S work wherever the focus is, and each dialog opens where the last one
// ended. A name typed without a suffix is saved as a text file.
TEST_F(MemoFiles, ShortcutsAskForTheFileInTheFolderLastUsed) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Button2->setFocus();
    const QString sample = file("sample.txt", "3\n");
    const WhenShown open([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Открыть выборку");
        typeFileName(dialog, sample);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own is protected
    });
    QSignalSpy opened(&commands(), &MemoFileCommands::openFinished);
    QTest::keyClick(window.Button2, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(open.ran);
    ASSERT_TRUE(opened.wait(15000));
    EXPECT_EQ(window.Memo1->toPlainText(), "3\n");

    QString saveFolder;
    const WhenShown save([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        saveFolder = dialog->directory().absolutePath();
        typeFileName(dialog, "copy");
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own is protected
    });
    window.activateWindow(); // back from the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Chart1->setFocus();
    QTest::keyClick(window.Chart1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.ran);
    EXPECT_EQ(saveFolder, QDir(folder_.path()).absolutePath());
    QFile copy(path("copy.txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "3\n");
}

QStringList menuTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? "|" : action->text());
    return texts;
}

bool isRussian(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Listing a folder reads none of its files: a file's type in the dialog comes from its name, so
// a picture without a suffix is no picture there, and a pipe among the files holds nothing up.
TEST_F(MemoFiles, TheOpenDialogJudgesFilesByTheirNamesAlone) {
    file("picture", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(64, '\0'));
    file("notes.txt", "1\n");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    QString pictureType;
    QString notesType;
    const WhenShown open([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->setNameFilter("*");
        dialog->setDirectory(folder_.path());
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const auto typeOf = [&](const char* name) { return model->type(model->index(path(name))); };
        // The model learns each file's type on a thread of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !typeOf("picture").isEmpty() && !typeOf("notes.txt").isEmpty() &&
                   !typeOf("pipe.txt").isEmpty();
        }));
        pictureType = typeOf("picture");
        notesType = typeOf("notes.txt");
        dialog->reject();
    });
    QTest::keyClick(window.Memo1, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(open.ran);
    const QMimeDatabase types;
    EXPECT_NE(pictureType, types.mimeTypeForName("image/png").comment());
    EXPECT_EQ(notesType, types.mimeTypeForName("text/plain").comment());
}

TEST_F(MemoFiles, TheMenusSpeakRussian) {
    ASSERT_TRUE(installQtRussianTranslations(*qApp));
    // The mouse's menu comes to the viewport, the keyboard's to the memo.
    for (QWidget* target : {window.Memo1->viewport(), static_cast<QWidget*>(window.Memo1)}) {
        const auto reason =
            target == window.Memo1 ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse;
        QStringList memoMenu;
        QList<QKeySequence> keys;
        const WhenShown menu([&](QWidget* shown) {
            memoMenu = menuTexts(shown);
            for (const QAction* action : shown->actions())
                keys << action->shortcut();
            shown->close();
        });
        QContextMenuEvent event(reason, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        ASSERT_TRUE(menu.ran);
        ASSERT_GT(memoMenu.size(), 4);
        EXPECT_EQ(memoMenu.mid(0, 7),
                  (QStringList{"Открыть…", "Сохранить как…", "Вставить как выборку",
                               "Сохранить отчёт…", "Печать…", "Копировать результаты", "|"}));
        EXPECT_EQ(keys.mid(0, 6),
                  (QList<QKeySequence>{QKeySequence("Ctrl+O"), QKeySequence("Ctrl+S"),
                                       QKeySequence("Ctrl+Shift+V"), QKeySequence("Ctrl+Shift+S"),
                                       QKeySequence("Ctrl+P"), QKeySequence("Ctrl+Shift+C")}));
        for (const QString& text : memoMenu.mid(7))
            EXPECT_TRUE(text == "|" || isRussian(text)) << text.toStdString();
    }

    const auto* chartMenu = window.Chart1->findChild<QMenu*>();
    ASSERT_NE(chartMenu, nullptr);
    EXPECT_EQ(menuTexts(chartMenu),
              (QStringList{"Копировать изображение", "Сохранить изображение…", "|",
                           "Сохранить отчёт…", "Печать…", "Копировать результаты"}));
}

} // namespace
} // namespace samplestat::testing
