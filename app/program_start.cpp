#include "program_start.h"

#include "guarded_application.h"
#include "qt_translations.h"

#include <QSemaphore>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

#include <cstddef>
#include <memory>

namespace samplestat {

namespace {

// Qt fills and converts large areas of a picture on the threads of a pool (Qt 6.4: its global
// one) and waits for them; a thread it cannot make, for want of address space for its stack,
// leaves that wait without end, under an address-space limit. So the pool keeps a few threads for
// good, made here while there is room: each first task waits until all have started, so that each
// takes a thread of its own.
constexpr int PoolThreads = 2;

// Every thread's stack takes this much address space instead of the system's 8 MiB. Qt 6.6
// and later fill on a pool of their own, which cannot be told to keep its threads: each one
// made again after it expired then needs a mebibyte, not eight. None of the program's threads
// (Qt's X and D-Bus readers, its pools, the file dialog's, a file's read) goes deep.
constexpr std::size_t ThreadStackBytes = std::size_t{1} << 20;

void giveThreadsSmallStacks() {
#if defined(__GLIBC__) // Windows gives each thread the stack size its program's header names
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
#endif
}

void startPoolThreadsForGood() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(PoolThreads);
    pool.setExpiryTimeout(-1);
    // Shared with the tasks: where a thread could not be made, its task may run later or never.
    struct Start {
        QSemaphore started;
        QSemaphore go;
    };
    const auto start = std::make_shared<Start>();
    for (int i = 0; i < PoolThreads; ++i)
        pool.start([start] {
            start->started.release();
            start->go.acquire();
        });
    start->started.tryAcquire(PoolThreads, 5000);
    start->go.release(PoolThreads);
}

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    // Large blocks (a long line's layout, a mebibyte of text) each get pages of their own and
    // give them back when freed. By default the C library raises this bound to the largest
    // block freed so far and then carves such blocks out of its heap, which, fragmented, cannot
    // hand the room back: under an address-space limit the next layout of the line then finds
    // none.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    giveThreadsSmallStacks();
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    startPoolThreadsForGood();
    installQtRussianTranslations(*application);
    // Lets a desktop shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.samplestat.SampleStat");
    return application;
}

} // namespace samplestat
