/*
 * Shows the window, runs the event loop until the paint watch or a time limit quits it, then
 * reports the two times or an error.
 */
#include "startup_run.h"

#include "paint_watch.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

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

int runStartup(QApplication& application, QWidget& window) {
    // Made before the window is shown, so that its event filter misses no paint.
    const PaintWatch watch(window);
    window.show();
    const long long shownAt = now();
    // Both this timer and the watch end the loop by quitting, so only complete() tells them apart.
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
