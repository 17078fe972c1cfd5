#include "whole_file.h"

#include <QSaveFile>

namespace samplestat {

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write (a full disk, a file size limit) is no error to QSaveFile: its commit
    // would replace the old file with the part that was written.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return file.errorString();
}

} // namespace samplestat
