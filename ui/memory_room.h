#pragma once

#include <QString>

#include <cstddef>

class QWidget;

namespace samplestat {

// Whether the process may still take that many bytes of memory: the address space is tried
// without being used. Qt's text layer does not report a failed allocation (it goes on with a
// null pointer), so an edit big enough to matter asks first.
bool hasRoomFor(std::size_t bytes);

// About what the memo's document takes for putting the text in: its characters, each block's
// records, and the layout of its lines once shown.
std::size_t insertionBytes(const QString& text);

// Throws std::bad_alloc unless the text would fit into the memo's document.
void requireRoomFor(const QString& text);

// Says "Out of memory." in the error box; when not even the box fits, says nothing.
void showOutOfMemory(QWidget* parent);

} // namespace samplestat
