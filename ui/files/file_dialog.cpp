#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSettings>

#include <memory>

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

// The dialog asks its icon provider for each listed file's icon and type, and Qt's own provider
// reads a file's first bytes when the name does not tell its type: listing a folder then opens
// every file in it, and one of /proc, a pipe's twin or a stalled network file holds the window.
// This provider goes by the name alone and never opens a file.
class IconByName : public QFileIconProvider {
public:
    IconByName() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::icon(info.isDir() ? Folder : File);
        const QMimeType type = typeByName(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(),
                                                                  QFileIconProvider::icon(File)));
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = typeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType typeByName(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// One for every dialog, made on first use and kept to the end: the dialog's model asks it from
// a thread of its own, which may outlast a dialog.
QFileIconProvider* iconByName() {
    static auto* const provider = new IconByName;
    return provider;
}

QStringList filtersOf(const QList<FileType>& types) {
    QStringList filters;
    for (const FileType& type : types)
        filters << type.filter;
    return filters;
}

// Made after the settings are out of the way: the dialog reads them as it is made.
std::unique_ptr<QFileDialog> newDialog(QWidget* parent, const QString& caption,
                                       QFileDialog::AcceptMode mode) {
    keepNoDialogSettings();
    auto dialog = std::make_unique<QFileDialog>(parent, caption);
    // Qt's own dialog, whose icon provider is ours, rather than the desktop's.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(iconByName());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    return dialog;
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

// Qt's own dialog lays its fields out in a grid: the new one goes in a row under them.
QLineEdit* addField(QFileDialog& dialog, const DialogField& field) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return nullptr;
    auto* edit = new QLineEdit(field.text, &dialog);
    auto* label = new QLabel(field.label, &dialog);
    label->setBuddy(edit);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

std::optional<QString> askFileToOpen(QWidget* parent, const QString& caption,
                                     const QList<FileType>& types) {
    const auto dialog = newDialog(parent, caption, QFileDialog::AcceptOpen);
    const auto chosen = runDialog(*dialog, types);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

std::optional<ChosenFile> askFileToSave(QWidget* parent, const QString& caption,
                                        const QList<FileType>& types, DialogField* field) {
    const auto dialog = newDialog(parent, caption, QFileDialog::AcceptSave);
    // The suffix a bare name gets follows the type the user picks.
    if (!types.isEmpty())
        dialog->setDefaultSuffix(types.constFirst().suffix);
    QFileDialog* save = dialog.get();
    QObject::connect(save, &QFileDialog::filterSelected, save,
                     [save, &types](const QString& filter) {
                         for (const FileType& type : types)
                             if (type.filter == filter)
                                 save->setDefaultSuffix(type.suffix);
                     });
    QLineEdit* edit = field == nullptr ? nullptr : addField(*dialog, *field);
    const auto chosen = runDialog(*dialog, types);
    if (chosen && edit != nullptr)
        field->text = edit->text();
    return chosen;
}

} // namespace samplestat
