#pragma once

#include <stdexcept>
#include <string>

namespace samplestat {

// The one kind of failure a command raises. Nothing inside a command catches it; the
// window's top-level handler shows its message in the error box.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace messages {
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
} // namespace messages

} // namespace samplestat
