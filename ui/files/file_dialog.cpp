#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace samplestat {

namespace {

QString& lastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

// Qt's file dialog writes its history and last folder to the user's settings when it closes
// and reads them when it opens. Its settings go under a path that is no folder, so it finds
// none and keeps none, and a run that crashes leaves nothing behind either.
void keepNoDialogSettings() {
    static const bool redirected = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
        return true;
    }();
    (void)redirected;
}

QStringList filtersOf(const QList<FileType>& types) {
    QStringList filters;
    for (const FileType& type : types)
        filters << type.filter;
    return filters;
}

std::optional<ChosenFile> runDialog(QFileDialog& dialog, const QList<FileType>& types) {
    const QStringList filters = filtersOf(types);
    dialog.setNameFilters(filters);
    dialog.setDirectory(lastFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(path).absolutePath();
    return ChosenFile{path,
                      std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())))};
}

} // namespace

QString dialogFolder() {
    return lastFolder();
}

std::optional<QString> askFileToOpen(QWidget* parent, const QString& caption,
                                     const QList<FileType>& types) {
    keepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const auto chosen = runDialog(dialog, types);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

std::optional<ChosenFile> askFileToSave(QWidget* parent, const QString& caption,
                                        const QList<FileType>& types) {
    keepNoDialogSettings();
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix a bare name gets follows the type the user picks.
    if (!types.isEmpty())
        dialog.setDefaultSuffix(types.constFirst().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &types](const QString& filter) {
                         for (const FileType& type : types)
                             if (type.filter == filter)
                                 dialog.setDefaultSuffix(type.suffix);
                     });
    return runDialog(dialog, types);
}

} // namespace samplestat
