#pragma once

// Memos far beyond what a sample needs, for the bad-input test and benchmark: one line of a
// mebibyte, a million lines.

#include <QString>

namespace samplestat::testing {

inline constexpr qsizetype Mebibyte = 1 << 20;
inline constexpr int MillionLines = 1'000'000;

// count copies of line, each ending in a line break.
inline QString lines(const QString& line, int count) { return (line + u'\n').repeated(count); }

// A mebibyte of 1s, then 99 lines of 1: cut at 4096 characters the first reads as 1.1E4095,
// beyond a double.
inline QString mebibyteOfDigits() { return QString(Mebibyte, u'1') + u'\n' + lines("1", 99); }
// A mebibyte of x, no line break: not a number.
inline QString mebibyteOfLetters() { return QString(Mebibyte, u'x'); }
// A mebibyte of 0s, then 99 lines of 1: a sample, and a report.
inline QString mebibyteOfZeros() { return QString(Mebibyte, u'0') + u'\n' + lines("1", 99); }
// 0 to 9 over and over, a million lines: every plot has something to draw.
inline QString millionNumbers() { return lines("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", MillionLines / 10); }
// A million empty lines: the first is not a number.
inline QString millionEmptyLines() { return lines("", MillionLines); }

} // namespace samplestat::testing
