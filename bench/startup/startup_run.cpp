#include "startup_run.h"

#include "Unit1.h"
#include "floor_window.h"
#include "paint_watch.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace samplestat::bench {

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A window that is never completely painted fails the run rather than hanging it.
constexpr int PaintLimitMs = 20'000;

} // namespace

int runStartup(std::string_view window, int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> shown;
    if (window == "samplestat") {
        auto form = std::make_unique<TForm1>();
        Form1 = form.get(); // as the program's start-up does
        shown = std::move(form);
    } else if (window == "floor") {
        shown = std::make_unique<FloorWindow>();
    } else {
        std::fprintf(stderr, "unknown window %.*s\n", static_cast<int>(window.size()), window.data());
        return 2;
    }
    const PaintWatch watch(*shown);
    shown->show();
    const long long shownAt = now();
    QTimer::singleShot(PaintLimitMs, &application, &QCoreApplication::quit);
    application.exec();
    if (!watch.complete()) {
        std::fprintf(stderr, "the window was not completely painted within %d ms; unpainted:%s\n",
                     PaintLimitMs, qPrintable(watch.unpainted()));
        return 1;
    }
    std::printf("%lld %lld\n", shownAt, watch.completedAt());
    return 0;
}

} // namespace samplestat::bench
