#pragma once

#include <QApplication>

#include <memory>

namespace samplestat {

// The program's application as it starts, before its window: every event's delivery guarded,
// Qt's own texts in Russian, and the name of the desktop entry. The start-up benchmark starts
// the window the same way. Keeps a reference to argc, which must outlive it.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace samplestat
