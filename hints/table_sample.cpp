#include "table_sample.h"

#include "text_lookalikes.h"

#include <algorithm>
#include <vector>

namespace samplestat {

namespace {

// The table's lines, whatever breaks them.
std::vector<std::string_view> linesOf(std::string_view table) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < table.size()) {
        const std::size_t end = std::min(table.find_first_of("\r\n", begin), table.size());
        lines.push_back(table.substr(begin, end - begin));
        begin = end + (table.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

// The cells of a line, parted by `part`; a run of spaces parts cells as one.
std::vector<std::string_view> cellsOf(std::string_view line, char part) {
    std::vector<std::string_view> cells;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = std::min(line.find(part, begin), line.size());
        if (part != ' ' || end > begin)
            cells.push_back(line.substr(begin, end - begin));
        if (end == line.size())
            return cells;
        begin = end + 1;
    }
}

bool reads(std::string_view text, DecimalSeparator separator) {
    Extended value = 0;
    return tryReadNumber(text, separator, value);
}

// The cell as number text in the user's separator, where it is a number.
std::optional<std::string> numberOf(std::string_view cell, DecimalSeparator separator,
                                    bool spacesGroupDigits) {
    std::string visible;
    for (const TextCharacter& c : charactersOf(cell))
        if (!isInvisible(c.code) || isGroupingSpace(c.code))
            visible.append(cell.substr(c.offset, c.length));
    std::string text = withDashesAsMinus(visible);
    if (const auto grouped = groupedDigits(text, spacesGroupDigits))
        text = grouped->joined;
    // Spaces of any kind around the number go.
    std::vector<TextCharacter> characters = charactersOf(text);
    const auto isSpace = [](const TextCharacter& c) { return isGroupingSpace(c.code); };
    const auto first = std::find_if_not(characters.begin(), characters.end(), isSpace);
    const auto last = std::find_if_not(characters.rbegin(), characters.rend(), isSpace);
    if (first == characters.end())
        return std::nullopt;
    text = text.substr(first->offset, last->offset + last->length - first->offset);
    const bool point = text.find('.') != std::string::npos;
    const bool comma = text.find(',') != std::string::npos;
    if (point != comma) {
        const char mark = point ? '.' : ',';
        std::string marked;
        for (const char c : text)
            c == mark ? marked.append(separator.text()) : marked.append(1, c);
        text = std::move(marked);
    }
    if (!reads(text, separator))
        return std::nullopt;
    return text;
}

bool isEmptyCell(std::string_view cell) {
    const std::vector<TextCharacter> characters = charactersOf(cell);
    return std::all_of(characters.begin(), characters.end(), [](const TextCharacter& c) {
        return isInvisible(c.code) || c.code == U' ';
    });
}

bool hasLetter(std::string_view cell) {
    const std::vector<TextCharacter> characters = charactersOf(cell);
    return std::any_of(characters.begin(), characters.end(),
                       [](const TextCharacter& c) { return isLetter(c.code); });
}

// A line of text only: no cell a number, some with letters.
bool isHeader(const std::vector<std::string_view>& cells, DecimalSeparator separator,
              bool spacesGroupDigits) {
    return std::none_of(cells.begin(), cells.end(),
                        [&](std::string_view cell) {
                            return numberOf(cell, separator, spacesGroupDigits).has_value();
                        }) &&
           std::any_of(cells.begin(), cells.end(), hasLetter);
}

// What parts the cells: a tab, else a semicolon, else a line break alone where each line is a
// number (its digits perhaps grouped by spaces), else a space.
char cellPart(const std::vector<std::string_view>& lines, DecimalSeparator separator) {
    const auto holds = [&](char c) {
        return std::any_of(lines.begin(), lines.end(), [&](std::string_view line) {
            return line.find(c) != std::string_view::npos;
        });
    };
    if (holds('\t'))
        return '\t';
    if (holds(';'))
        return ';';
    bool headerPassed = false;
    const bool numberALine = std::all_of(lines.begin(), lines.end(), [&](std::string_view line) {
        if (isEmptyCell(line))
            return true;
        const bool header = !headerPassed && isHeader({line}, separator, true);
        headerPassed = true;
        return header || numberOf(line, separator, true).has_value();
    });
    return numberALine ? '\n' : ' ';
}

std::string_view trimmed(std::string_view cell) { return trimmedSpaces(cell); }

} // namespace

TableSample sampleFromTable(std::string_view table, DecimalSeparator separator) {
    const std::vector<std::string_view> lines = linesOf(table);
    const char part = cellPart(lines, separator);
    const bool spacesGroupDigits = part != ' ';
    TableSample sample;
    bool firstLine = true;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        if (isEmptyCell(lines[row]))
            continue;
        const std::vector<std::string_view> cells = cellsOf(lines[row], part);
        if (firstLine && isHeader(cells, separator, spacesGroupDigits)) {
            firstLine = false;
            continue;
        }
        firstLine = false;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (isEmptyCell(cells[column]))
                continue;
            const std::optional<std::string> number =
                numberOf(cells[column], separator, spacesGroupDigits);
            if (!number) {
                return {{},
                        TableCell{static_cast<int>(row) + 1, static_cast<int>(column) + 1,
                                  std::string(trimmed(cells[column]))}};
            }
            sample.lines.append(*number).append(1, '\n');
        }
    }
    return sample;
}

} // namespace samplestat
