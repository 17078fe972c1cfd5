#include "command_handler.h"

#include "error_box.h"

#include <QString>

#include <exception>

namespace samplestat {

void runCommand(QWidget* window, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) { // a CommandError, or anything else the library raised
        showErrorBox(window, QString::fromUtf8(error.what()));
    }
}

} // namespace samplestat
