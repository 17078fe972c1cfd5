#pragma once

class QPlainTextEdit;

namespace samplestat {

// How many lines the memo holds as a sample list counts them: a line break that ends the text
// starts no line of its own.
int sampleLineCount(const QPlainTextEdit& memo);

// Points the user at the line a command stopped at, so that it can be retyped at once: the
// whole line is selected, its start scrolled into view, and the memo takes the focus. A line
// past the last one puts the caret at the end of the text, where the missing lines go.
// The text itself does not change.
void selectFailingLine(QPlainTextEdit& memo, int line);

} // namespace samplestat
