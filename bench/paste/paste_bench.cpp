// The memo at the largest text it accepts, in the shapes a user can paste: one long line,
// millions of short numbers, earlier reports. For each: the paste (the clipboard read, the
// insertion, the layout and paint), the idle window's processor use with the caret blinking
// in the longest line, and the calculate command. The initial memo is the baseline. Each
// pasted shape runs in a fresh process (this program started again with "--child"), so that
// the peak memory reported is that shape's own: a process's peak never falls.

#include "Unit1.h"
#include "child_process.h"
#include "offscreen_platform.h"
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

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
    window.activateWindow();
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
    return figures;
}

// The texts a user can paste, each of exactly the length asked for.
std::vector<Shape> pastedShapes() {
    const QString decimal = QString::fromStdString(std::string(systemDecimalSeparator().text()));
    return {
        {"one line", [](qsizetype n) { return QString(n, u'1'); }},
        {"numbers", [decimal](qsizetype n) { return repeatedTo("1" + decimal + "5\n", n); }},
        {"reports", [](qsizetype n) { return repeatedTo(oneReport(), n); }},
    };
}

// A child's figures on its stdout, written and read without the locale's separator.
std::string figuresText(const Figures& figures) {
    std::string text;
    for (double value : {figures.pasteMs, figures.idlePercent, figures.commandMs}) {
        char buffer[32];
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        text += ' ';
    }
    return text;
}
Figures readFigures(const std::string& text) {
    Figures figures{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (double* value : {&figures.pasteMs, &figures.idlePercent, &figures.commandMs}) {
        const auto [next, failed] = std::from_chars(at, end, *value);
        if (failed != std::errc() || next == end || *next != ' ')
            throw std::runtime_error("the child reported no figures: " + text);
        at = next + 1;
    }
    return figures;
}

// One shape measured in this program started again, with that process's peak memory.
Figures measureInChild(const std::string& shape, qsizetype length) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const FinishedChild child = runToEnd(self, {"--child", shape, std::to_string(length)});
    Figures figures = readFigures(child.output);
    figures.peakMiB = child.peakRssMiB;
    return figures;
}

// In the child: the named shape measured, its figures written for the parent.
int measureShape(const std::string& name, qsizetype length) {
    for (const Shape& shape : pastedShapes())
        if (shape.name == name) {
            const std::string figures = figuresText(measure(shape.text(length)));
            std::fwrite(figures.data(), 1, figures.size(), stdout);
            return 0;
        }
    std::fprintf(stderr, "no shape named %s\n", name.c_str());
    return 1;
}

int run(qsizetype length, const std::string& only) {
    std::printf("memo limit %lld characters; idle measured over %d ms\n",
                static_cast<long long>(SampleMemo::MaxTextLength), IdleMilliseconds);
    std::printf("%-22s %10s %8s %10s %8s %11s %8s %10s\n", "text", "paste ms", "ratio", "idle %",
                "ratio", "command ms", "ratio", "peak MiB");
    // The baseline here, before any larger text: this process's peak is then its own.
    Figures base = measure(QString::fromStdString(initialMemoText(systemDecimalSeparator())));
    base.peakMiB = peakMebibytes();
    const auto row = [&base](const std::string& name, const Figures& f) {
        std::printf("%-22s %10.1f %8.1f %10.2f %8.1f %11.1f %8.1f %10.0f\n", name.c_str(),
                    f.pasteMs, f.pasteMs / base.pasteMs, f.idlePercent,
                    f.idlePercent / base.idlePercent, f.commandMs, f.commandMs / base.commandMs,
                    f.peakMiB);
    };
    row("initial (baseline)", base);
    std::fflush(stdout);
    for (const Shape& shape : pastedShapes()) {
        if (!only.empty() && std::string(shape.name).find(only) == std::string::npos)
            continue;
        row(std::string(shape.name) + " " + std::to_string(length),
            measureInChild(shape.name, length));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace
} // namespace samplestat::bench

int main(int argc, char** argv) {
    samplestat::bench::useOffscreenPlatformUnlessTold();
    QApplication application(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--child")
        return samplestat::bench::measureShape(argv[2], std::atoll(argv[3]));
    const qsizetype length = argc > 1 ? std::atoll(argv[1]) : samplestat::SampleMemo::MaxTextLength;
    return samplestat::bench::run(length, argc > 2 ? argv[2] : "");
}
