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

} // namespace

void runCommand(QWidget* window, const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandError& error) {
        showErrorBox(window, messageOf(error));
    } catch (const std::bad_alloc&) { // the memory a failed allocation asked for is not taken
        showErrorBox(window, QString::fromLatin1(OutOfMemoryMessage));
    } catch (const std::exception& error) { // anything else the library raised
        showErrorBox(window, QString::fromUtf8(error.what()));
    }
}

} // namespace samplestat
