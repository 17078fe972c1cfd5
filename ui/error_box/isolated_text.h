#pragma once

#include <QString>

namespace samplestat {

// A name or the user's text as a message shows it: every character seen, none of them able to
// reorder or hide the words around it.

// The text with its invisible controls as visible symbols: C0 controls and DEL as the symbols
// U+2400 to U+2421 picture them, the line breaks that would break a label's line as U+2424,
// and the direction controls and marks (the embeddings and overrides U+202A to U+202E, the
// isolates U+2066 to U+2069, the marks U+200E, U+200F and U+061C) as their code, "<U+202E>".
QString withVisibleControls(const QString& text);

// The text between a first strong isolate and its end (U+2068, U+2069): its direction, right
// to left or not, stays inside. The text holds no direction control of its own to break out.
QString isolated(const QString& visibleText);

} // namespace samplestat
