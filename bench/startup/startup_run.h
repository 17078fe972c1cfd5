#pragma once

class QApplication;
class QWidget;

namespace samplestat::bench {

// The rest of one start-up in this process, given its application and window: the window
// shown, its first complete paint, quit. Writes the steady-clock times (in nanoseconds) of the
// window shown and painted to stdout for the parent; returns the exit code.
int runStartup(QApplication& application, QWidget& window);

} // namespace samplestat::bench
