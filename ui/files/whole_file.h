#pragma once

#include <QByteArray>
#include <QString>

namespace samplestat {

// Writes the bytes to the file at path through a temporary file in the same folder, which
// replaces the old file only once every byte is written, synced to the disk and counted there:
// any failure (a full disk, a quota, a file size limit, an input-output error) leaves an
// existing file as it was and no temporary file beside it. A path that names a folder, a device
// or a pipe is refused. Returns the reason of a failure in Russian, empty on success.
// A symbolic link is saved through, to the file it leads to, existing or not. A replaced file
// keeps its owner, group and permission bits (never setuid, setgid or sticky); where this user
// cannot give it them, the file is left as it was and the reason names its owner or group.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace samplestat
