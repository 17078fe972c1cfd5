#include "memo_file_commands.h"

#include "error_box.h"
#include "file_dialog.h"
#include "input_block.h"
#include "memory_room.h"
#include "sample_file.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <memory>
#include <new>

namespace samplestat {

namespace {

const QList<FileType>& sampleFileTypes() {
    static const QList<FileType> types = {
        {QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("txt")},
        {QStringLiteral("Все файлы (*)"), QString()},
    };
    return types;
}

// The first local file among the dropped URLs.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// The memo's lines joined by "\n": a text that ends with a line break still does. The raw
// text parts the lines with U+2029 and keeps every other character as typed, where
// toPlainText() would also make each no-break space a space. It holds no frame markers
// (U+FDD0, U+FDD1) either: a plain text has no frames, and text put in makes them line breaks.
QString memoLines(const QPlainTextEdit& memo) {
    return memo.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

MemoFileCommands::MemoFileCommands(QPlainTextEdit* memo, qsizetype maxLength)
    : QObject(memo), memo_(memo), maxLength_(maxLength),
      open_(new QAction(QStringLiteral("Открыть…"), memo)),
      save_(new QAction(QStringLiteral("Сохранить как…"), memo)) {
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action : {open_, save_}) {
        // Wherever the focus is in the window.
        action->setShortcutContext(Qt::WindowShortcut);
        memo_->addAction(action);
    }
    connect(open_, &QAction::triggered, this, &MemoFileCommands::askAndOpen);
    connect(save_, &QAction::triggered, this, &MemoFileCommands::askAndSave);
    // The mouse's menu and drops arrive at the viewport, the keyboard's menu at the memo.
    memo_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
}

struct MemoFileCommands::Opening {
    explicit Opening(std::function<void()> onEscape) : input(std::move(onEscape)) {}
    InputBlock input;
    BackgroundCall read;
};

MemoFileCommands::~MemoFileCommands() = default;

void MemoFileCommands::openFile(const QString& path) {
    // One at a time: while a file is read, the window takes no input that could ask again.
    if (opening_)
        return;
    opening_ = std::make_unique<Opening>([this] { giveUpOpen(); });
    opening_->read = readSampleFileLater(path, maxLength_, this, [this, path](SampleFileText file) {
        opening_.reset();
        try {
            finishOpen(path, file);
        } catch (const std::bad_alloc&) {
            showOutOfMemory(memo_);
            emit openFinished(false);
        }
    });
}

void MemoFileCommands::finishOpen(const QString& path, const SampleFileText& file) {
    if (!file.error.isEmpty()) {
        showErrorBox(memo_, messageNaming(file.error, QFileInfo(path).fileName()));
        emit openFinished(false);
        return;
    }
    requireRoomFor(file.text);
    QTextCursor cursor(memo_->document());
    cursor.beginEditBlock(); // one undo step brings the old text back
    cursor.select(QTextCursor::Document);
    cursor.insertText(file.text);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    memo_->setTextCursor(cursor);
    emit openFinished(true);
}

// The read goes on unwatched; what it brings is dropped.
void MemoFileCommands::giveUpOpen() {
    opening_->read.cancel();
    opening_.reset();
    emit openFinished(false);
}

bool MemoFileCommands::saveFile(const QString& path) {
    const QString error = writeSampleFile(path, memoLines(*memo_));
    if (!error.isEmpty()) {
        showErrorBox(memo_, messageNaming(error, QFileInfo(path).fileName()));
        return false;
    }
    return true;
}

// Out of memory, the commands say so and the memo stays as it was; caught here, before it would
// cross Qt's frames, which are not built to pass it.
void MemoFileCommands::askAndOpen() {
    try {
        if (const auto path = askFileToOpen(memo_->window(), QStringLiteral("Открыть выборку"),
                                            sampleFileTypes()))
            openFile(*path);
    } catch (const std::bad_alloc&) {
        showOutOfMemory(memo_);
    }
}

void MemoFileCommands::askAndSave() {
    try {
        if (const auto chosen = askFileToSave(memo_->window(), QStringLiteral("Сохранить выборку"),
                                              sampleFileTypes()))
            saveFile(chosen->path);
    } catch (const std::bad_alloc&) {
        showOutOfMemory(memo_);
    }
}

void MemoFileCommands::showMenu(QPoint globalPosition) {
    const std::unique_ptr<QMenu> menu(memo_->createStandardContextMenu());
    QAction* first = menu->actions().value(0);
    // The memo's own commands (open, save, paste as a sample and the report) head the menu.
    menu->insertActions(first, memo_->actions());
    menu->insertSeparator(first);
    menu->exec(globalPosition);
}

bool MemoFileCommands::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        try {
            openFile(path);
        } catch (const std::bad_alloc&) {
            showOutOfMemory(memo_);
        }
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace samplestat
