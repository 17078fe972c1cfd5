#include "guarded_application.h"

#include "command_handler.h"
#include "error_box.h"

#include <new>

namespace samplestat {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        try {
            showErrorBox(activeWindow(), QString::fromLatin1(OutOfMemoryMessage));
        } catch (const std::bad_alloc&) { // not even the box fits: the loop goes on all the same
        }
        return false;
    }
}

} // namespace samplestat
