#include "system_decimal_separator.h"

#include <QLocale>

namespace samplestat {

namespace {

// On Unix QLocale::system() reads LC_ALL, LC_NUMERIC and LANG once, at its first use, and keeps
// that answer for the rest of the run, QEvent::LocaleChange or not. Reading the same variables
// in the same order gives the locale they name now.
QLocale currentSystemLocale() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
#else
    return QLocale::system();
#endif
}

} // namespace

DecimalSeparator systemDecimalSeparator() {
    return DecimalSeparator::firstCharacterOf(currentSystemLocale().decimalPoint().toStdString());
}

} // namespace samplestat
