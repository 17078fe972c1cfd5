#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace samplestat {

// The one kind of failure a command raises. Nothing inside a command catches it; the
// window's top-level handler shows its message in the error box.
//
// The message travels as a std::string with its length: a line holding a NUL stays whole,
// which what() (a C string) would cut. A message that quotes the user's text says where the
// quote lies, so the box can show it apart from the words around it.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message) : CommandError(message, 0, 0) {}

    // "<before><text><after>", with <text> as the quote.
    static CommandError quoting(std::string_view before, std::string_view text,
                                std::string_view after) {
        std::string message;
        message.reserve(before.size() + text.size() + after.size());
        message.append(before).append(text).append(after);
        return CommandError(message, before.size(), text.size());
    }

    const std::string& message() const noexcept { return message_; }
    // The quoted user's text, as offsets in bytes into message(); length 0 when none.
    std::size_t quoteBegin() const noexcept { return quoteBegin_; }
    std::size_t quoteLength() const noexcept { return quoteLength_; }

private:
    CommandError(const std::string& message, std::size_t quoteBegin, std::size_t quoteLength)
        : std::runtime_error(message), message_(message), quoteBegin_(quoteBegin),
          quoteLength_(quoteLength) {}

    std::string message_;
    std::size_t quoteBegin_;
    std::size_t quoteLength_;
};

namespace messages {
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
} // namespace messages

} // namespace samplestat
