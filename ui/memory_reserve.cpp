#include "memory_reserve.h"

#include "memory_room.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#if defined(_WIN32)
#include <windows.h>
namespace {
// Gives reserved address space back, as munmap does elsewhere.
void munmap(void* part, std::size_t) { VirtualFree(part, 0, MEM_RELEASE); }
} // namespace
#else
#include <sys/mman.h>
#endif

#include <array>
#include <atomic>
#include <cstddef>

namespace samplestat {

namespace {

// Enough for the moments a relayout or a dialog finds the room just short, in parts, so that a
// small shortage spends only a part and the rest stays for the next one. Far less than a second
// copy of a full memo: the room held back must not hide a copy the window should not make.
constexpr std::size_t PartBytes = std::size_t{8} << 20;
constexpr std::size_t Parts = 2;

std::array<std::atomic<void*>, Parts> heldParts{};

// Reserved, never touched: it counts against an address-space limit but uses no memory.
void* reservePart() {
#if defined(_WIN32)
    return VirtualAlloc(nullptr, PartBytes, MEM_RESERVE, PAGE_NOACCESS);
#else
    void* part =
        mmap(nullptr, PartBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return part == MAP_FAILED ? nullptr : part;
#endif
}

// Takes back the parts spent, as many as fit; true when the room is whole again.
bool takeBackSpentParts() {
    for (auto& held : heldParts) {
        if (held.load() != nullptr)
            continue;
        void* part = reservePart();
        if (part == nullptr)
            return false;
        void* expected = nullptr;
        if (!held.compare_exchange_strong(expected, part))
            munmap(part, PartBytes);
    }
    return true;
}

} // namespace

void holdMemoryReserve() { takeBackSpentParts(); }

bool spendMemoryReserve() noexcept {
    for (auto& held : heldParts) {
        if (void* part = held.exchange(nullptr)) {
            munmap(part, PartBytes);
            return true;
        }
    }
    return false;
}

bool memoryReserveHeld() {
    for (const auto& held : heldParts)
        if (held.load() == nullptr)
            return false;
    return true;
}

void watchMemoryReserve(QWidget& window) {
    auto* dispatcher = QAbstractEventDispatcher::instance(window.thread());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &window,
                     [target = QPointer<QWidget>(&window), told = false]() mutable {
                         if (takeBackSpentParts()) {
                             told = false;
                             return;
                         }
                         if (told)
                             return;
                         told = true;
                         // Not from here: the box runs a loop of its own, which would wait
                         // inside this one's wait.
                         QTimer::singleShot(0, target, [target] {
                             if (target)
                                 showOutOfMemory(target);
                         });
                     });
}

} // namespace samplestat
