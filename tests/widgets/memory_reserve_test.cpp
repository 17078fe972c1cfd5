#include "memory_reserve.h"

#include "address_space_limit.h"
#include "window_fixture.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The room the program holds back for short moments of memory, with the program's allocator.

namespace samplestat::testing {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// Lets the loop wait for input for a moment: that is when the window looks at its room.
void idle() {
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

// An allocation the address space has no room for is given the held room and succeeds (Qt's
// layers would go on with its null pointer); once the window waits for input it takes the
// room back, and nothing is said.
TEST(MemoryReserve, GivesItsRoomToAnAllocationAndTakesItBackWhenIdle) {
    holdMemoryReserve();
    ASSERT_TRUE(memoryReserveHeld());
    QWidget window;
    watchMemoryReserve(window);
    const ErrorBoxWatch box(window);
    {
        const AddressSpaceLimit limit(4 * MiB);
        void* block = std::malloc(10 * MiB);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, 10 * MiB);
        EXPECT_FALSE(memoryReserveHeld());
        void* larger = std::realloc(block, 14 * MiB);
        ASSERT_NE(larger, nullptr);
        std::free(larger);
        void* cleared = std::calloc(4, 4 * MiB);
        ASSERT_NE(cleared, nullptr);
        std::free(cleared);
        EXPECT_EQ(std::malloc(std::size_t{1} << 40), nullptr) << "more than any room";
    }
    idle();
    EXPECT_TRUE(memoryReserveHeld());
    EXPECT_FALSE(box.shown);
}

// Where the room cannot be taken back, the window says "Out of memory." once, not at every
// wait, and takes the room back once there is some again.
TEST(MemoryReserve, SaysOnceWhenItCannotTakeItsRoomBack) {
    holdMemoryReserve();
    QWidget window;
    watchMemoryReserve(window);
    ASSERT_TRUE(spendMemoryReserve());
    {
        const AddressSpaceLimit limit(0);
        {
            const ErrorBoxWatch box(window);
            idle();
            EXPECT_TRUE(box.shown);
            EXPECT_EQ(box.text, "Out of memory.");
        }
        const ErrorBoxWatch again(window);
        idle();
        idle();
        EXPECT_FALSE(again.shown);
        EXPECT_FALSE(memoryReserveHeld());
    }
    idle();
    EXPECT_TRUE(memoryReserveHeld());
}

} // namespace
} // namespace samplestat::testing
