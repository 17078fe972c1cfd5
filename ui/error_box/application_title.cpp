/*
 * Builds the title from the program's path: "/opt/myAPP.bin" gives "myapp", and a file name
 * starting with "." gives an empty title.
 */
#include "application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace samplestat {

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return applicationTitle(QCoreApplication::applicationFilePath()); }

} // namespace samplestat
