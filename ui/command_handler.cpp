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

// After a failed command its error is the one to show: output that fails to show as well keeps what
// the window had.
void showOutputAfterError(const std::function<void()>& showOutput) {
    if (!showOutput)
        return;
    try {
        showOutput();
    } catch (const std::exception&) {}
}

} // namespace

std::optional<int> runCommand(QWidget* window, const std::function<void()>& command,
                              const std::function<void()>& showOutput,
                              const ExplainError& explain) {
    try {
        command();
    } catch (const CommandError& error) {
        // What the command did before the error is in the window before the hint reads it.
        showOutputAfterError(showOutput);
        const ErrorHint hint = hintFor(explain, error);
        showErrorBox(window, messageOf(error), messageOf(hint));
        return hint.line;
    } catch (const std::bad_alloc&) { // the memory a failed allocation asked for is not taken
        showOutputAfterError(showOutput);
        showErrorBox(window, QString::fromLatin1(OutOfMemoryMessage));
        return std::nullopt;
    } catch (const std::exception& error) { // anything else the library raised
        showOutputAfterError(showOutput);
        showErrorBox(window, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    try {
        if (showOutput)
            showOutput();
    } catch (const std::bad_alloc&) {
        showErrorBox(window, QString::fromLatin1(OutOfMemoryMessage));
    } catch (const std::exception& error) {
        showErrorBox(window, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

} // namespace samplestat
