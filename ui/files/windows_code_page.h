#pragma once

#include <QByteArrayView>
#include <QString>

namespace samplestat {

// Bytes of a Windows code page (1251: Cyrillic) as text, through Windows' own conversion: Qt for
// Windows reaches other code pages than its own through ICU, which this build has not.
QString fromWindowsCodePage(unsigned codePage, QByteArrayView bytes);

} // namespace samplestat
