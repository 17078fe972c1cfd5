// Takes pictures of the real window as a person sees it: after "Рассчёт" (the report scrolled
// into view), after each of the three plots, and the error box with its hint for a first line
// written with a point; and the report of the calculation as a PDF file (report.pdf).
// Usage: samplestat_screenshots OUTPUT_DIR
#include "Unit1.h"
#include "report_commands.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>

namespace {

bool save(QWidget& window, const QDir& dir, const char* name) {
    QCoreApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Pictures the error box once it shows, from within its own event loop, and closes it.
void saveBoxWhenShown(const QDir& dir, const char* name, bool& saved) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, dir, name, &saved] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        poll->deleteLater();
        saved = save(*box, dir, name);
        box->accept();
    });
    poll->start(50);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    TForm1 window;
    Form1 = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QTest::mouseClick(window.Button1, Qt::LeftButton);
    window.Memo1->moveCursor(QTextCursor::End);
    window.Memo1->ensureCursorVisible();
    bool saved = save(window, dir, "window-report.png");
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    saved = save(window, dir, "window-distribution.png") && saved;
    QTest::mouseClick(window.Button3, Qt::LeftButton);
    saved = save(window, dir, "window-equal-interval.png") && saved;
    QTest::mouseClick(window.Button4, Qt::LeftButton);
    saved = save(window, dir, "window-equal-probability.png") && saved;
    const QString report = dir.filePath("report.pdf");
    saved = window.findChild<samplestat::ReportCommands*>()->saveReport(report) && saved;
    std::printf("%s\n", qPrintable(report));

    QTextCursor firstLine(window.Memo1->document()->firstBlock());
    firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    firstLine.insertText("4.29");
    bool boxSaved = false;
    saveBoxWhenShown(dir, "error-box-hint.png", boxSaved);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    return saved && boxSaved ? 0 : 1;
}
