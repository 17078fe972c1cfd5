#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace samplestat {

namespace messages {
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
} // namespace messages

// What went wrong, as the message says it.
enum class ErrorKind {
    NotANumber,       // "'<text>' is not a valid floating point value"
    DivisionByZero,   // "Floating point division by zero"
    Overflow,         // "Floating point overflow"
    InvalidOperation, // "Invalid floating point operation"
};

// Why a text does not read as a number.
struct NumberTextFault {
    enum class Kind {
        Form,           // a character breaks the form of a number, or the text ends too soon
        ExponentDigits, // the exponent reached the end of its scan with a digit left over
        BeyondExtended, // the form is right; the value lies beyond the extended range
    };
    Kind kind = Kind::Form;
    // The byte offset of the character that breaks the form (the left-over digit); the text's
    // size where the text ends too soon or its form is right.
    std::size_t stop = 0;

    friend bool operator==(const NumberTextFault&, const NumberTextFault&) = default;
};

// The step of a command that failed.
enum class FailingStep {
    Operation,         // an operation of the arithmetic, with nothing more known
    ReadingLine,       // reading and storing a line of the sample
    SummingMean,       // adding a value's hundredth to the mean
    SummingDeviations, // adding a value's squared deviation from the mean
    BarHeight,         // dividing a histogram bar's count by its width
};

// A histogram bar whose height failed.
struct FailedBar {
    int number = 0;  // 1-based
    double left = 0; // its edges
    double right = 0;
    // The two values of the variational series its width comes from, with their 1-based
    // positions: its own edges, or, where every bar is a tenth of the range, the smallest and
    // largest values.
    int lowPosition = 0;
    int highPosition = 0;
    double low = 0;
    double high = 0;
};

// What the failing step knew. Each step adds what it knows to the error on its way out; the
// hints put it into words and work nothing out again.
struct FailureCause {
    FailingStep step = FailingStep::Operation;
    // ReadingLine: the line (0-based) and its text; where it did not read, why.
    int line = -1;
    std::string lineText;
    std::optional<NumberTextFault> textFault;
    // SummingMean, SummingDeviations: the 1-based position in the series of the value added.
    int position = 0;
    double value = 0;
    // BarHeight.
    FailedBar bar;
};

// The one kind of failure a command raises. Nothing inside a command handles it (a step only
// adds to its cause and lets it go on); the window's top-level handler shows its message in the
// error box.
//
// The message travels as a std::string with its length: a line holding a NUL stays whole,
// which what() (a C string) would cut. A message that quotes the user's text says where the
// quote lies, so the box can show it apart from the words around it.
class CommandError : public std::runtime_error {
public:
    // An error of the arithmetic: division by zero, overflow or an invalid operation.
    explicit CommandError(ErrorKind kind) : CommandError(kind, arithmeticMessage(kind), 0, 0) {}

    // "'<text>' is not a valid floating point value", the text as the quote.
    static CommandError notANumber(std::string_view text, NumberTextFault fault) {
        CommandError error =
            quoting(ErrorKind::NotANumber, "'", text, "' is not a valid floating point value");
        error.cause_.textFault = fault;
        return error;
    }

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& message() const noexcept { return message_; }
    // The quoted user's text, as offsets in bytes into message(); length 0 when none.
    std::size_t quoteBegin() const noexcept { return quoteBegin_; }
    std::size_t quoteLength() const noexcept { return quoteLength_; }
    const FailureCause& cause() const noexcept { return cause_; }
    FailureCause& cause() noexcept { return cause_; }

private:
    static std::string arithmeticMessage(ErrorKind kind) {
        switch (kind) {
        case ErrorKind::DivisionByZero: return messages::DivisionByZero;
        case ErrorKind::Overflow: return messages::Overflow;
        case ErrorKind::NotANumber:
        case ErrorKind::InvalidOperation: break;
        }
        return messages::InvalidOperation;
    }

    // "<before><text><after>", with <text> as the quote.
    static CommandError quoting(ErrorKind kind, std::string_view before, std::string_view text,
                                std::string_view after) {
        std::string message;
        message.reserve(before.size() + text.size() + after.size());
        message.append(before).append(text).append(after);
        return CommandError(kind, message, before.size(), text.size());
    }

    CommandError(ErrorKind kind, const std::string& message, std::size_t quoteBegin,
                 std::size_t quoteLength)
        : std::runtime_error(message), kind_(kind), message_(message), quoteBegin_(quoteBegin),
          quoteLength_(quoteLength) {}

    ErrorKind kind_;
    std::string message_;
    std::size_t quoteBegin_;
    std::size_t quoteLength_;
    FailureCause cause_;
};

} // namespace samplestat
