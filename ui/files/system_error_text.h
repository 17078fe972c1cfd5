#pragma once

#include <QString>

namespace samplestat {

// Why a file operation failed, in Russian, from the system's error number: the window speaks
// Russian, while the system's and Qt's own texts follow the user's message language or stay
// English.
QString systemErrorText(int error);

} // namespace samplestat
