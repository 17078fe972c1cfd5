/*
 * Prepares quoted text for a label: control characters are first made visible, then the result is
 * wrapped in an isolate pair.
 */
#include "isolated_text.h"

namespace samplestat {

namespace {

constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

// The characters whose only work is to steer the direction of the text around them.
bool isDirectionControl(char16_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= PopDirectionalIsolate);
}

} // namespace

QString withVisibleControls(const QString& text) {
    QString visible;
    // Only a starting size: a direction control grows from one character to eight, as in
    // "<U+202E>".
    visible.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // A tab, 0x09, becomes U+2409, and NUL becomes U+2400.
        if (code < 0x20)
            visible += QChar(char16_t(0x2400 + code));
        else if (code == 0x7F)
            visible += QChar(char16_t(0x2421));
        else if (code == 0x85 || code == QChar::LineSeparator || code == QChar::ParagraphSeparator)
            visible += QChar(char16_t(0x2424));
        else if (isDirectionControl(code))
            visible += QStringLiteral("<U+%1>").arg(unsigned{code}, 4, 16, QChar(u'0')).toUpper();
        else
            visible += character;
    }
    return visible;
}

QString isolated(const QString& visibleText) {
    // Nothing is checked here: a U+2069 left in the text would end the isolate early, so
    // withVisibleControls must run first.
    return QChar(FirstStrongIsolate) + visibleText + QChar(PopDirectionalIsolate);
}

} // namespace samplestat
