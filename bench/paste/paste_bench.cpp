// The memo at the largest text it accepts, in the shapes a user can paste: one long line,
// millions of short numbers, earlier reports. For each: the paste (the clipboard read, the
// insertion, the layout and paint), the idle window's processor use with the caret blinking
// in the longest line, and the calculate command. The initial memo is the baseline.

#include "Unit1.h"
#include "sample_memo.h"

#include "initial_sample.h"
#include "system_decimal_separator.h"
#include "when_shown.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace samplestat::bench {
namespace {

constexpr int IdleMilliseconds = 4000;

struct Shape {
    const char* name;
    std::function<QString(qsizetype length)> text; // a text of exactly that many characters
};

// The lines one calculation of the initial sample appends, as the window appends them.
QString oneReport() {
    TForm1 window;
    const qsizetype initialLength = window.Memo1->toPlainText().size();
    window.Button1->click();
    return window.Memo1->toPlainText().mid(initialLength);
}

// The text repeated and cut to the length.
QString repeatedTo(const QString& unit, qsizetype length) {
    return unit.repeated(length / unit.size() + 1).left(length);
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

struct Figures {
    double pasteMs, idlePercent, commandMs, peakMiB;
};

// The caret into the middle of the longest line, where laying out for a blink costs most.
void putCaretInLongestLine(QPlainTextEdit& memo) {
    QTextBlock longest = memo.document()->firstBlock();
    for (QTextBlock block = longest; block.isValid(); block = block.next())
        if (block.length() > longest.length())
            longest = block;
    QTextCursor cursor(longest);
    cursor.setPosition(longest.position() + longest.length() / 2);
    memo.setTextCursor(cursor);
}

Figures measure(const QString& text) {
    TForm1 window;
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active: the caret may not blink\n");
    window.Memo1->setFocus();
    QApplication::clipboard()->setText(text);
    QApplication::processEvents();

    Figures figures{};
    QElapsedTimer clock;
    // A refusal or an error answers with a box; it is closed once it shows, looked for at each
    // turn of its loop so that the time it answered in is exact.
    double answeredMs = -1;
    const auto closeBox = [&](QWidget* box) {
        answeredMs = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
        box->close();
    };
    {
        const testing::WhenShown closer(closeBox, QApplication::activeModalWidget, 0);
        clock.start();
        window.Memo1->selectAll();
        QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents(); // the layout and paint of what was pasted
        figures.pasteMs = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
    }
    if (window.Memo1->document()->characterCount() - 1 != text.size())
        std::fprintf(stderr, "the memo refused the paste\n");

    // The idle window, with nothing polling.
    putCaretInLongestLine(*window.Memo1);
    QTest::qWait(500); // settles the scroll and repaint the caret move causes
    const double before = processSeconds();
    QTest::qWait(IdleMilliseconds);
    figures.idlePercent = (processSeconds() - before) * 1e5 / IdleMilliseconds;

    answeredMs = -1;
    {
        const testing::WhenShown closer(closeBox, QApplication::activeModalWidget, 0);
        clock.restart();
        window.Button1->click();
        QApplication::processEvents();
        figures.commandMs =
            answeredMs >= 0 ? answeredMs : static_cast<double>(clock.nsecsElapsed()) * 1e-6;
    }
    figures.peakMiB = peakMebibytes();
    return figures;
}

int run(qsizetype length, const std::string& only) {
    const DecimalSeparator separator = systemDecimalSeparator();
    const QString decimal = QString::fromStdString(std::string(separator.text()));
    const Shape shapes[] = {
        {"one line", [](qsizetype n) { return QString(n, u'1'); }},
        {"numbers", [&](qsizetype n) { return repeatedTo("1" + decimal + "5\n", n); }},
        {"reports", [](qsizetype n) { return repeatedTo(oneReport(), n); }},
    };
    std::printf("memo limit %lld characters; idle measured over %d ms\n",
                static_cast<long long>(SampleMemo::MaxTextLength), IdleMilliseconds);
    std::printf("%-22s %10s %8s %10s %8s %11s %8s %10s\n", "text", "paste ms", "ratio", "idle %",
                "ratio", "command ms", "ratio", "peak MiB");
    const Figures base = measure(QString::fromStdString(initialMemoText(systemDecimalSeparator())));
    const auto row = [&base](const std::string& name, const Figures& f) {
        std::printf("%-22s %10.1f %8.1f %10.2f %8.1f %11.1f %8.1f %10.0f\n", name.c_str(),
                    f.pasteMs, f.pasteMs / base.pasteMs, f.idlePercent,
                    f.idlePercent / base.idlePercent, f.commandMs, f.commandMs / base.commandMs,
                    f.peakMiB);
    };
    row("initial (baseline)", base);
    for (const Shape& shape : shapes) {
        if (!only.empty() && std::string(shape.name).find(only) == std::string::npos)
            continue;
        row(std::string(shape.name) + " " + std::to_string(length), measure(shape.text(length)));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace
} // namespace samplestat::bench

int main(int argc, char** argv) {
    // Off screen unless told otherwise: the window needs no display to be measured.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const qsizetype length = argc > 1 ? std::atoll(argv[1]) : samplestat::SampleMemo::MaxTextLength;
    return samplestat::bench::run(length, argc > 2 ? argv[2] : "");
}
