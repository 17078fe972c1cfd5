#include "memory_room.h"

#include "command_handler.h"
#include "error_box.h"

#include <sys/mman.h>

#include <new>

namespace samplestat {

namespace {

// Measured on a shown memo: a line of 1,048,576 characters takes about 48 bytes a character
// (text, glyphs and their advances); 262,144 short lines take about 1,100 bytes a line once
// laid out. Rounded up, since the document grows its buffers by doubling.
constexpr std::size_t BytesPerCharacter = 64;
constexpr std::size_t BytesPerLine = 1536;
// Small edits are not asked about: they fit wherever the window still works at all.
constexpr std::size_t SmallEdit = std::size_t{1} << 20;

} // namespace

bool hasRoomFor(std::size_t bytes) {
    // Reserved, never touched: it counts against an address-space limit but uses no memory.
    void* trial =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (trial == MAP_FAILED)
        return false;
    munmap(trial, bytes);
    return true;
}

std::size_t insertionBytes(const QString& text) {
    const auto lines = static_cast<std::size_t>(text.count(u'\n')) + 1;
    return static_cast<std::size_t>(text.size()) * BytesPerCharacter + lines * BytesPerLine;
}

void requireRoomFor(const QString& text) {
    const std::size_t bytes = insertionBytes(text);
    if (bytes >= SmallEdit && !hasRoomFor(bytes))
        throw std::bad_alloc();
}

void showOutOfMemory(QWidget* parent) {
    try {
        showErrorBox(parent, QString::fromLatin1(OutOfMemoryMessage));
    } catch (const std::bad_alloc&) {}
}

} // namespace samplestat
