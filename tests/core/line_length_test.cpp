/*
 * Checks that a line is cut by counting UTF-8 characters, not bytes, and that no character is
 * split at the limit. Each case pairs a line with the text that must remain.
 */
#include "sample_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace samplestat {
namespace {

constexpr std::size_t Max = SampleList::MaxLineLength;

// Repeats a whole string, since the std::string constructor repeats only a single byte and cannot
// repeat a multi-byte character.
std::string times(std::size_t count, const std::string& character) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += character;
    return text;
}

struct CutCase {
    const char* name;
    std::string line;
    std::string expected;
};

// Every kind of UTF-8 sequence straddling the limit, and lines of more bytes than the limit
// that hold fewer characters than it.
TEST(LineLength, ALineIsCutToItsFirstMaxLineLengthCodePoints) {
    const std::string twoByte = "\xD0\x96", threeByte = "\xE2\x82\xAC",
                      fourByte = "\xF0\x9F\x98\x80";
    // Max / 2 three-byte characters take about 1.5 * Max bytes and must still come back whole.
    // Stray continuation bytes start no new character, so "b\x80\x80" counts as one. The "c" after
    // them is a separate literal because a hex escape would take it in as another digit.
    const CutCase cases[] = {
        {"empty", "", ""},
        {"ascii at the limit", std::string(Max, '7'), std::string(Max, '7')},
        {"ascii past the limit", std::string(Max + 1, '7'), std::string(Max, '7')},
        {"two-byte characters past the limit", times(Max + 3, twoByte), times(Max, twoByte)},
        {"fewer characters than bytes", times(Max / 2, threeByte), times(Max / 2, threeByte)},
        {"a three-byte character last", std::string(Max - 1, 'a') + threeByte + "b",
         std::string(Max - 1, 'a') + threeByte},
        {"a four-byte character stays whole", std::string(Max - 1, 'a') + fourByte + "b",
         std::string(Max - 1, 'a') + fourByte},
        {"a four-byte character just past the limit", std::string(Max, 'a') + fourByte,
         std::string(Max, 'a')},
        {"four-byte characters only", times(Max + 1, fourByte), times(Max, fourByte)},
        {"a stray continuation byte stays with its character",
         std::string(Max - 1, 'a') + "b\x80\x80" + "c", std::string(Max - 1, 'a') + "b\x80\x80"},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(cutToMaxLineLength(c.line), c.expected) << c.name;
}

} // namespace
} // namespace samplestat
