#include "command_handler.h"

#include "command_error.h"
#include "error_box.h"

#include <QString>

#include <exception>
#include <new>

namespace samplestat {

namespace {

QString fromUtf8(const std::string& text, std::size_t begin, std::size_t length) {
    return QString::fromUtf8(text.data() + begin, static_cast<qsizetype>(length));
}

// The message whole, NULs included, with its quote's place counted in UTF-16.
ErrorMessage messageOf(const CommandError& error) {
    const std::string& text = error.message();
    if (error.quoteBegin() == 0 && error.quoteLength() == 0)
        return {fromUtf8(text, 0, text.size())};
    const std::size_t afterBegin = error.quoteBegin() + error.quoteLength();
    return ErrorMessage(fromUtf8(text, 0, error.quoteBegin()))
        .appendQuote(fromUtf8(text, error.quoteBegin(), error.quoteLength()))
        .append(fromUtf8(text, afterBegin, text.size() - afterBegin));
}

ErrorMessage messageOf(const ErrorHint& hint) {
    ErrorMessage message;
    for (const HintPart& part : hint.parts) {
        const QString text = fromUtf8(part.text, 0, part.text.size());
        if (part.quoted)
            message.appendQuote(text);
        else
            message.append(text);
    }
    return message;
}

// A hint is a help, not a need: without the memory for it the message still shows.
ErrorHint hintFor(const ExplainError& explain, const CommandError& error) {
    if (!explain)
        return {};
    try {
        return explain(error);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void showOutOfMemory(QWidget* window) {
    showErrorBox(window, QString::fromLatin1(OutOfMemoryMessage));
}

// The error box for the error the command ended at; the line it stopped at, if any.
std::optional<int> showCommandError(QWidget* window, const std::exception_ptr& failure,
                                    const ExplainError& explain) {
    try {
        std::rethrow_exception(failure);
    } catch (const CommandError& error) {
        const ErrorHint hint = hintFor(explain, error);
        showErrorBox(window, messageOf(error), messageOf(hint));
        return hint.line;
    } catch (const std::bad_alloc&) { // the memory a failed allocation asked for is not taken
        showOutOfMemory(window);
    } catch (const std::exception& error) { // anything else the library raised
        showErrorBox(window, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

bool isOutOfMemory(const std::exception_ptr& failure) {
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Whether what the command made went into the window.
bool handedOver(const HandOver& handOver) {
    if (!handOver)
        return true;
    try {
        handOver();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

std::optional<int> runCommand(QWidget* window, const std::function<void()>& command,
                              const HandOver& handOver, const ExplainError& explain) {
    std::exception_ptr failure;
    try {
        command();
    } catch (...) { // shown once what the command made is in the window; kept without a copy
        failure = std::current_exception();
    }
    const bool whole = handedOver(handOver);
    std::optional<int> line;
    if (failure)
        line = showCommandError(window, failure, explain);
    if (!whole && !isOutOfMemory(failure))
        showOutOfMemory(window);
    return line;
}

} // namespace samplestat
