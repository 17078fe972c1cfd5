#include "extended_precision.h"

#include "extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace samplestat {
namespace {

// Restores the calling thread's control word whatever a test leaves behind.
class ControlWordKept : public ::testing::Test {
protected:
    ~ControlWordKept() override { setX87ControlWord(initial_); }

private:
    std::uint16_t initial_ = x87ControlWord();
};

// Starting words: Windows' 53-bit threads, 24-bit precision, 64 bits rounding toward zero, 53
// bits rounding up and down, and the exact word itself.
constexpr std::uint16_t StartingWords[] = {0x027F, 0x007F, 0x0F7F, 0x0A7F, 0x067F, 0x037F};

TEST_F(ControlWordKept, HoldsExtendedPrecisionAndRoundingToNearestThenRestoresTheWord) {
    for (const std::uint16_t start : StartingWords) {
        setX87ControlWord(start);
        {
            const ExtendedPrecision precision;
            EXPECT_EQ(x87ControlWord(), (start & 0xF0FF) | 0x0300) << std::hex << start;
            // 1 + 2^-63 needs all 64 bits; a third rounds up to nearest, a seventh down.
            volatile Extended one = 1;
            volatile Extended three = 3;
            volatile Extended seven = 7;
            volatile Extended tiny = 0x1p-63L;
            EXPECT_NE(one + tiny, one) << std::hex << start;
            EXPECT_EQ(one / three, 0xa.aaaaaaaaaaaaaabp-5L) << std::hex << start;
            EXPECT_EQ(one / seven, 0x9249249249249249p-66L) << std::hex << start;
        }
        EXPECT_EQ(x87ControlWord(), start) << std::hex << start;
    }
}

TEST_F(ControlWordKept, RestoresTheWordWhenACommandFails) {
    setX87ControlWord(0x027F);
    EXPECT_THROW(
        {
            const ExtendedPrecision precision;
            throw std::runtime_error("a failed command");
        },
        std::runtime_error);
    EXPECT_EQ(x87ControlWord(), 0x027F);
}

} // namespace
} // namespace samplestat
