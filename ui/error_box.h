#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace samplestat {

// A message for the box, and the part of it that quotes the user's text.
struct ErrorMessage {
    QString text;
    bool quotes = false;      // whether text quotes the user's text
    qsizetype quoteBegin = 0; // where the quote lies in text
    qsizetype quoteLength = 0;
};

// The box's text: the message, with a "." appended when its last character sorts after "."
// (letters, digits, ":" and every non-ASCII character do; ".", " ", "!", quotes and ")" don't).
QString errorBoxText(const QString& message);

inline constexpr const char* MessageProperty = "message";

// What the box's label shows: the box's text, with the quote as the user's own text that
// cannot disturb the words around it. The text starts with a left-to-right mark and the quote
// is set apart by Unicode isolates, so its direction leaves the rest reading left to right; its
// control characters show as their visible symbols; where it is wider than quoteWidth pixels in the
// font, its middle gives way to "…".
QString errorBoxLabelText(const ErrorMessage& message, const QFontMetrics& font, int quoteWidth);

// Shows the message in a modal box with the stop icon and one OK button, captioned with the
// application's title. The text shows as plain text, never as markup, and can be selected
// with the mouse; the box fits the screen. The main window is disabled until the box is closed.
// The box keeps the whole box's text, unshortened, in its property MessageProperty.
void showErrorBox(QWidget* window, const ErrorMessage& message);
void showErrorBox(QWidget* window, const QString& message);

} // namespace samplestat
