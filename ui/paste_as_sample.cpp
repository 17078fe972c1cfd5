#include "paste_as_sample.h"

#include "error_box.h"
#include "memory_room.h"
#include "sample_list.h"
#include "table_sample.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <new>

namespace samplestat {

PasteAsSample::PasteAsSample(QPlainTextEdit* memo, qsizetype maxLength,
                             std::function<DecimalSeparator()> separator)
    : QObject(memo), memo_(memo), maxLength_(maxLength), separator_(std::move(separator)),
      action_(new QAction(QStringLiteral("Вставить как выборку"), memo)) {
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Wherever the focus is in the window, as the memo's other commands.
    action_->setShortcutContext(Qt::WindowShortcut);
    memo_->addAction(action_);
    connect(action_, &QAction::triggered, this, &PasteAsSample::pasteClipboard);
}

bool PasteAsSample::paste(const QString& table) {
    const QString plain = QString::fromStdU16String(withPlainLineBreaks(table.toStdU16String()));
    const TableSample sample = sampleFromTable(plain.toStdString(), separator_());
    if (sample.refused) {
        const TableCell& cell = *sample.refused;
        showErrorBox(memo_, ErrorMessage(QStringLiteral("Текст не вставлен как выборка: ячейка в "
                                                        "строке %1, столбце %2, ")
                                             .arg(cell.row)
                                             .arg(cell.column))
                                .append(u"«")
                                .appendQuote(QString::fromStdString(cell.text))
                                .append(u"», не читается как число. Выборка не изменена"));
        return false;
    }
    const QString lines = QString::fromStdString(sample.lines);
    if (lines.isEmpty()) {
        showErrorBox(memo_, QStringLiteral("В буфере обмена нет чисел. Выборка не изменена"));
        return false;
    }
    if (lines.size() > maxLength_) {
        showErrorBox(memo_, QStringLiteral("Текст не вставлен как выборка: в ней было бы %1 "
                                           "знаков, а помещается не больше %2")
                                .arg(lines.size())
                                .arg(maxLength_));
        return false;
    }
    requireRoomFor(lines);
    QTextCursor cursor(memo_->document());
    cursor.beginEditBlock(); // one undo step brings the old text back
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    memo_->setTextCursor(cursor);
    return true;
}

// Out of memory, the command says so and the memo stays as it was; caught here, before it would
// cross Qt's frames, which are not built to pass it.
void PasteAsSample::pasteClipboard() {
    try {
        paste(QGuiApplication::clipboard()->text());
    } catch (const std::bad_alloc&) {
        showOutOfMemory(memo_);
    }
}

} // namespace samplestat
