#include "program_start.h"

#include "guarded_application.h"
#include "qt_translations.h"

#include <malloc.h>

namespace samplestat {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    // Large blocks (a long line's layout, a mebibyte of text) each get pages of their own and
    // give them back when freed. By default the C library raises this bound to the largest
    // block freed so far and then carves such blocks out of its heap, which, fragmented, cannot
    // hand the room back: under an address-space limit the next layout of the line then finds
    // none.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    installQtRussianTranslations(*application);
    // Lets a desktop shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.samplestat.SampleStat");
    return application;
}

} // namespace samplestat
