#include "file_dialog.h"

#include "background_call.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QItemSelectionModel>
#include <QSet>
#include <QSettings>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>
#include <dirent.h>
#include <sys/stat.h>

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

// How long a look at the chosen name may take before its folder counts as not answering, and
// how long a listing may take before the dialog says so.
constexpr std::chrono::milliseconds LookLimit = std::chrono::milliseconds(1500);
constexpr std::chrono::milliseconds ListingLimit = std::chrono::milliseconds(1500);

// What a look at a name found: nothing there, a folder, or a file (of any other kind).
enum class Found { Nothing, Folder, File };

Found lookAt(const QByteArray& path) {
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return Found::Nothing;
    return S_ISDIR(status.st_mode) ? Found::Folder : Found::File;
}

QString typedPath(const QFileDialog& dialog, const QString& typed) {
    if (typed == u'~' || typed.startsWith(u"~/"))
        return QDir::homePath() + typed.mid(1);
    return QDir::cleanPath(dialog.directory().absoluteFilePath(typed));
}

// Every name in the folders, looked at as the dialog's model looks at them.
void lookThrough(const QList<QByteArray>& folders) {
    for (const QByteArray& folder : folders) {
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()),
                                                          ::closedir);
        if (!listing)
            continue;
        while (const dirent* entry = ::readdir(listing.get()))
            lookAt(folder + '/' + entry->d_name);
    }
}

class FileDialog;

// A dialog that is closed but not yet deleted, and whether the folders it listed have answered.
struct RetiredDialog {
    QPointer<FileDialog> dialog;
    std::shared_ptr<std::atomic<bool>> answered;
};

void deleteAnsweredDialogs();

std::vector<RetiredDialog>& retired() {
    static std::vector<RetiredDialog>* const dialogs = [] {
        qAddPostRoutine(deleteAnsweredDialogs);
        return new std::vector<RetiredDialog>;
    }();
    return *dialogs;
}

// Qt's file dialog, with nothing in the window's thread that waits on the file system when the
// dialog is accepted or closed:
// - Qt's own acceptance looks at the chosen file there, which on a mount that stopped answering
//   holds the window; here the look happens on a thread of its own, and a file whose folder does
//   not answer in time is taken as chosen (opening it is bounded again) or, to save, refused in
//   the dialog's own words.
// - Deleting the dialog waits for its model's thread, which may be stuck on a file of such a
//   mount: a closed dialog is kept hidden until the folders it listed answer, and only then
//   deleted.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& caption, AcceptMode mode)
        : QFileDialog(parent, caption), notice_(new QLabel(this)) {
        // Qt's own dialog, whose icon provider is ours, rather than the desktop's.
        setOptions(DontUseNativeDialog | DontUseCustomDirectoryIcons);
        setIconProvider(iconByName());
        setAcceptMode(mode);
        setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
        notice_->setWordWrap(true);
        notice_->setTextFormat(Qt::PlainText);
        notice_->hide();
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(notice_, grid->rowCount(), 0, 1, grid->columnCount());
        if (auto* model = findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
                listed_ << QDir::cleanPath(folder);
                if (isShown(folder))
                    notice_->hide();
            });
        connect(this, &QFileDialog::directoryEntered, this, &FileDialog::watchListing);
    }

    // A folder whose listing does not come in time is said not to answer; the dialog can still
    // be closed or sent elsewhere.
    void watchListing(const QString& folder) {
        notice_->hide();
        QTimer::singleShot(ListingLimit, this, [this, folder] {
            if (isShown(folder) && !listed_.contains(QDir::cleanPath(folder)))
                say(QStringLiteral("Папка «%1» не отвечает: возможно, это сетевой диск, который "
                                   "сейчас недоступен")
                        .arg(folder));
        });
    }

    // The file the user chose, once the dialog is accepted.
    const QString& chosen() const { return chosen_; }

    // Hides the dialog for good and deletes it once the folders it listed answer, or when the
    // application ends, if they have answered by then; one whose folders never answer is left to
    // the end of the process, which does not wait for it.
    static void retire(FileDialog* dialog) {
        dialog->hide();
        dialog->setParent(nullptr);
        QStringList listed = dialog->history();
        listed << dialog->directory().absolutePath();
        QList<QByteArray> folders;
        for (const QString& folder : listed)
            folders << QFile::encodeName(folder);
        auto answered = std::make_shared<std::atomic<bool>>(false);
        std::erase_if(retired(), [](const RetiredDialog& gone) { return gone.dialog.isNull(); });
        retired().push_back({dialog, answered});
        callInBackground(
            [folders, answered] {
                lookThrough(folders);
                *answered = true;
            },
            std::chrono::hours(24), dialog,
            [dialog](CallEnding ending) {
                if (ending == CallEnding::Done)
                    delete dialog;
            });
    }

    void accept() override {
        if (look_.pending())
            return;
        QLineEdit* field = nameField();
        const QString typed = field != nullptr ? field->text() : QString();
        if (typed.isEmpty())
            return;
        if (typed == u"..") {
            setDirectory(QDir::cleanPath(directory().absolutePath() + QStringLiteral("/..")));
            field->clear();
            return;
        }
        // A file picked in the list is named in the field by its name alone.
        const QStringList picked = pickedInList();
        const QString path = picked.isEmpty() ? typedPath(*this, typed) : picked.constFirst();
        // A bare name gets the type's suffix, unless it names a folder.
        const QString suffixed = acceptMode() == AcceptSave && !defaultSuffix().isEmpty() &&
                                         !QFileInfo(path).fileName().contains(u'.')
                                     ? path + u'.' + defaultSuffix()
                                     : path;
        const QByteArray names[] = {QFile::encodeName(path), QFile::encodeName(suffixed)};
        look_ = callInBackground<std::pair<Found, Found>>(
            [names] { return std::pair(lookAt(names[0]), lookAt(names[1])); }, LookLimit, this,
            [this, path, suffixed](std::optional<std::pair<Found, Found>> found, CallEnding) {
                decide(path, suffixed, found);
            });
    }

private:
    // The field the file's name is typed in: the dialog's only line edit but for the one that
    // renames a file in the list while it is open.
    QLineEdit* nameField() const {
        for (QLineEdit* field : findChildren<QLineEdit*>())
            if (field->objectName() == u"fileNameEdit")
                return field;
        const QList<QLineEdit*> fields = findChildren<QLineEdit*>();
        return fields.isEmpty() ? nullptr : fields.constFirst();
    }

    // The files selected in the list, as their paths. The list and the detailed view share one
    // selection.
    QStringList pickedInList() const {
        QStringList paths;
        for (const QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
            const auto* model = qobject_cast<const QFileSystemModel*>(view->model());
            if (model == nullptr || view->selectionModel() == nullptr)
                continue;
            for (const QModelIndex& index : view->selectionModel()->selectedRows())
                paths << model->filePath(index);
            break;
        }
        return paths;
    }

    void decide(const QString& path, const QString& suffixed,
                const std::optional<std::pair<Found, Found>>& found) {
        if (found && found->first == Found::Folder) {
            setDirectory(path);
            if (QLineEdit* field = nameField())
                field->clear();
            return;
        }
        if (acceptMode() == AcceptOpen) {
            if (found && found->first == Found::Nothing) {
                say(QStringLiteral("Файла «%1» нет в этой папке").arg(QFileInfo(path).fileName()));
                return;
            }
            // The opening reads it within a time of its own.
            choose(path);
            return;
        }
        if (!found) {
            say(QStringLiteral("Папка «%1» не отвечает: возможно, это сетевой диск, который "
                               "сейчас недоступен. Выберите другую папку")
                    .arg(QFileInfo(path).absolutePath()));
            return;
        }
        if (found->second == Found::Folder) {
            say(QStringLiteral("«%1» — это папка").arg(QFileInfo(suffixed).fileName()));
            return;
        }
        if (found->second == Found::File &&
            QMessageBox::question(this, windowTitle(),
                                  QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                      .arg(QFileInfo(suffixed).fileName()),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
        choose(suffixed);
    }

    void choose(const QString& path) {
        chosen_ = path;
        QDialog::accept();
    }

    void say(const QString& text) {
        notice_->setText(text);
        notice_->show();
    }

    bool isShown(const QString& folder) const {
        return QDir::cleanPath(folder) == QDir::cleanPath(directory().absolutePath());
    }

    QLabel* notice_;
    QSet<QString> listed_; // the folders whose listing came
    QString chosen_;
    BackgroundCall look_;
};

// As the application ends, while the dialogs can still be deleted.
void deleteAnsweredDialogs() {
    for (const RetiredDialog& retiredDialog : retired())
        if (retiredDialog.dialog && *retiredDialog.answered)
            delete retiredDialog.dialog.data();
    retired().clear();
}

// Made after the settings are out of the way: the dialog reads them as it is made. Retired, not
// deleted, when it goes.
using DialogHolder = std::unique_ptr<FileDialog, void (*)(FileDialog*)>;

DialogHolder newDialog(QWidget* parent, const QString& caption, QFileDialog::AcceptMode mode) {
    keepNoDialogSettings();
    return DialogHolder(new FileDialog(parent, caption, mode), &FileDialog::retire);
}

std::optional<ChosenFile> runDialog(FileDialog& dialog, const QList<FileType>& types) {
    const QStringList filters = filtersOf(types);
    dialog.setNameFilters(filters);
    dialog.setDirectory(lastFolder());
    dialog.watchListing(lastFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return std::nullopt;
    const QString path = dialog.chosen();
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
    FileDialog* save = dialog.get();
    // A copy of the types: a dialog may outlive the call (FileDialog::retire).
    QObject::connect(save, &QFileDialog::filterSelected, save,
                     [save, types](const QString& filter) {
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
