#pragma once

class QWidget;

namespace samplestat {

// Address space held back for the moments the window needs more memory than is left. Qt's text
// layer does not report a failed allocation: it goes on with a null pointer and crashes, for
// instance when the memo lays a long line out again after it scrolled back into view. So an
// allocation that would fail is given this room instead (the program's allocator asks for it),
// and once the window is idle it takes the room back, or says "Out of memory." where it cannot.

// Holds the room back: at start-up, before the window takes its own.
void holdMemoryReserve();

// Gives one part of the room back to the system for an allocation that found none; false when
// none is held any more. Safe on any thread and inside the allocator: it allocates nothing.
bool spendMemoryReserve() noexcept;

// Whether all of the room is held.
bool memoryReserveHeld();

// Whenever the program is about to wait for input, takes back what was spent; where that does
// not fit, says "Out of memory." once over the window, and again only after the room was whole.
void watchMemoryReserve(QWidget& window);

} // namespace samplestat
