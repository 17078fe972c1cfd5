#include "extended_precision.h"

namespace samplestat {

namespace {

constexpr std::uint16_t PrecisionBits = 0x0300;
constexpr std::uint16_t Precision64 = 0x0300;
constexpr std::uint16_t RoundingBits = 0x0C00;
constexpr std::uint16_t RoundToNearest = 0x0000;

} // namespace

std::uint16_t x87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

// The exception masks stay as they were: the arithmetic checks its results itself.
void setX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

ExtendedPrecision::ExtendedPrecision() : saved_(x87ControlWord()) {
    const auto others = static_cast<std::uint16_t>(saved_ & ~(PrecisionBits | RoundingBits));
    const auto exact = static_cast<std::uint16_t>(others | Precision64 | RoundToNearest);
    if (exact != saved_)
        setX87ControlWord(exact);
}

ExtendedPrecision::~ExtendedPrecision() {
    if (x87ControlWord() != saved_)
        setX87ControlWord(saved_);
}

} // namespace samplestat
