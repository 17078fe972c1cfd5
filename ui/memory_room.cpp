#include "memory_room.h"

#include "command_handler.h"
#include "error_box.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>
#include <new>

namespace samplestat {

namespace {

// Measured in the window under X11: a line of 1,048,576 characters takes 48 to 64 bytes a
// character (laid out whole: glyphs, advances, offsets), 262,144 short lines about 450 bytes a
// line (a block and its records; only the lines in view are laid out), the text itself a few
// bytes a character (the document grows its buffer by doubling). Rounded up a little.
constexpr std::size_t BytesPerCharacter = 8;
constexpr std::size_t BytesPerLine = 480;
constexpr std::size_t BytesPerCharacterOfTheLongestLine = 48;
// Small edits are not asked about: they fit wherever the window still works at all.
constexpr std::size_t SmallEdit = std::size_t{1} << 20;

} // namespace

bool hasRoomFor(std::size_t bytes) {
    // Reserved, never touched: it counts against an address-space limit but uses no memory.
#if defined(_WIN32)
    void* trial = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (trial == nullptr)
        return false;
    VirtualFree(trial, 0, MEM_RELEASE);
    return true;
#else
    void* trial =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (trial == MAP_FAILED)
        return false;
    munmap(trial, bytes);
    return true;
#endif
}

std::size_t insertionBytes(const QString& text) {
    std::size_t lines = 1;
    qsizetype longest = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        longest = std::max(longest, i - lineStart);
        lineStart = i + 1;
        ++lines;
    }
    return static_cast<std::size_t>(text.size()) * BytesPerCharacter + lines * BytesPerLine +
           static_cast<std::size_t>(longest) * BytesPerCharacterOfTheLongestLine;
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
