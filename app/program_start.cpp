#include "program_start.h"

#include "guarded_application.h"
#include "memory_room.h"
#include "qt_translations.h"

#include <cstddef>
#include <memory>

namespace samplestat {

namespace {

// The window takes about 26 MiB of address space to show, and each thread Qt starts to paint
// with 8 MiB more for its stack: with less than this room, its first paints find no thread.
constexpr std::size_t RoomToStart = std::size_t{96} << 20;

} // namespace

bool hasRoomToStart() { return hasRoomFor(RoomToStart); }

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    installQtRussianTranslations(*application);
    // Lets a desktop shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("io.github.samplestat.SampleStat");
    return application;
}

} // namespace samplestat
