// Takes pictures of the real window as a person sees it: after "Рассчёт" (the report scrolled
// into view) and after each of the three plots. Usage: samplestat_screenshots OUTPUT_DIR
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
    return saved ? 0 : 1;
}
