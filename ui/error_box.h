#pragma once

#include <QString>

class QWidget;

namespace samplestat {

// The box's text: the message, with a "." appended when its last character sorts after "."
// (letters, digits, ":" and every non-ASCII character do; ".", " ", "!", quotes and ")" don't).
QString errorBoxText(const QString& message);

// Shows the message in a modal box with the stop icon and one OK button, captioned with the
// application's title. The main window is disabled until the box is closed.
void showErrorBox(QWidget* window, const QString& message);

} // namespace samplestat
