#pragma once

#include <QString>

namespace samplestat {

// The application's title as the executable gives it: the file name without its directory,
// cut at its first ".", its first character kept as it is and the rest lower-cased.
QString applicationTitle(const QString& executablePath);

// The title of the running executable.
QString applicationTitle();

} // namespace samplestat
