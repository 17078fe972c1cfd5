#include "sample_list.h"

namespace samplestat {

namespace {

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

} // namespace

std::u16string withPlainLineBreaks(std::u16string_view text) {
    std::u16string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the "\n" of CR LF stands for both
        plain += c == u'\r' || c == u'\u2028' || c == u'\u2029' ? u'\n' : c;
    }
    return plain;
}

std::string_view cutToMaxLineLength(std::string_view line) {
    // Only a line of more bytes than the limit can hold more characters than it.
    if (line.size() <= static_cast<std::size_t>(SampleList::MaxLineLength))
        return line;
    int characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (startsCharacter(line[i]) && ++characters > SampleList::MaxLineLength)
            return line.substr(0, i);
    return line;
}

} // namespace samplestat
