#include "sample_list.h"

namespace samplestat {

namespace {

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

} // namespace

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
