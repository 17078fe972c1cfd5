#pragma once

#include <cstdint>

namespace samplestat {

// The x87 unit's precision and rounding for the extended arithmetic: 64-bit significands and
// rounding to nearest, ties to even, whatever the thread started with. A thread that Windows
// makes (CreateThread, and so Qt's thread pool) starts with 53-bit precision, under which every
// extended operation would round to a double's significand. Each command holds one for its
// duration; the word the thread had is restored when it ends, also by an exception.
class ExtendedPrecision {
public:
    ExtendedPrecision();
    ~ExtendedPrecision();
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
    std::uint16_t saved_;
};

// The x87 control word of the calling thread: precision in bits 8 and 9, rounding in 10 and 11.
std::uint16_t x87ControlWord();
void setX87ControlWord(std::uint16_t word);

} // namespace samplestat
