#pragma once

#include <QApplication>

#include <memory>

namespace samplestat {

// What the program says on its standard error, in one line, when it cannot get the memory to
// start its window; it then ends with status 1.
inline constexpr const char* NoMemoryToStartMessage =
    "samplestat: недостаточно памяти для запуска / not enough memory to start\n";

// Whether the process has the room to start the window and draw it: with less, Qt cannot make
// the threads it paints with, or cannot load its platform plugin, and the window would hang or
// end with a message that points elsewhere.
bool hasRoomToStart();

// The program's application as it starts, before its window: every event's delivery guarded,
// Qt's own texts in Russian, and the name of the desktop entry. The start-up benchmark starts
// the window the same way. Keeps a reference to argc, which must outlive it.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace samplestat
