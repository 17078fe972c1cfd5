#pragma once

#include "number_text.h"

#include <QString>
#include <QStringList>

#include <array>
#include <random>

namespace samplestat::testing {

// Random texts of the kinds a user types or pastes as sample lines: numbers with the separator
// in use and with the other one, exponent forms, values at the ends of the double and extended
// ranges, text that is no number, empty lines, tabs, Cyrillic and lines past the memo's read
// limit. Lines of more than a thousand characters are ASCII.
class LineTexts {
public:
    explicit LineTexts(std::mt19937_64& random) : random_(random) {}

    // A line of any of the kinds.
    QString any(DecimalSeparator separator);
    // A short line of any kind but the overlong, for typing key by key.
    QString typeable(DecimalSeparator separator);
    // A whole memo to paste: mostly 100 numbers of one scale, at times with a bad line, fewer
    // lines, equal values, values at the double's ends or no final line break.
    QString memo(DecimalSeparator separator);

    int uniform(int low, int high); // low ... high, both included
    bool chance(double probability);
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& choices) {
        return choices[static_cast<std::size_t>(uniform(0, static_cast<int>(N) - 1))];
    }

private:
    QString number(DecimalSeparator separator);
    QString plainDecimal(DecimalSeparator separator);
    QString exponentForm(DecimalSeparator separator);
    QString anyDouble(DecimalSeparator separator);
    QString nearLimit(DecimalSeparator separator);
    QString notANumber();
    QString overlong(DecimalSeparator separator);
    QString digits(int count);

    std::mt19937_64& random_;
};

} // namespace samplestat::testing
