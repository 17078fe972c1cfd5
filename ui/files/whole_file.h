#pragma once

#include <QByteArray>
#include <QString>

namespace samplestat {

// Writes the bytes to the file at path through a temporary file in the same folder, which
// replaces the old file only once every byte is written: a failure leaves an existing file
// as it was. Returns the reason of a failure, empty on success.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace samplestat
