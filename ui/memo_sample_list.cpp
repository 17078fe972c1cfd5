#include "memo_sample_list.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace samplestat {

std::string MemoSampleList::line(int index) const {
    insertAppendedLines();
    // The block map finds the block without walking the document from its start.
    const QTextBlock block = index < 0 ? QTextBlock() : memo_.document()->findBlockByNumber(index);
    if (!block.isValid())
        return {};
    // A character takes at most two UTF-16 units, so this much of the block holds every
    // character the list gives; the core's rule cuts the rest.
    const QString text = block.text();
    const QByteArray utf8 =
        QStringView(text).first(std::min(text.size(), 2 * qsizetype{MaxLineLength})).toUtf8();
    return std::string(
        cutToMaxLineLength(std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size()))));
}

void MemoSampleList::append(std::string_view text) {
    appended_ += QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    appended_ += u'\n';
}

// One insertion for all the lines: the document lays them out and repaints once, and a
// single undo takes them back.
void MemoSampleList::insertAppendedLines() const {
    if (appended_.isEmpty())
        return;
    QTextCursor end(memo_.document());
    end.movePosition(QTextCursor::End);
    // A text ending with a line break ends with an empty block: the new lines start there.
    // Otherwise a line break goes before them.
    if (!end.atBlockStart())
        appended_.prepend(u'\n');
    end.insertText(appended_);
    appended_.clear();
    // As a memo does after appending: the caret at the end, the new lines scrolled into view.
    memo_.moveCursor(QTextCursor::End);
    memo_.ensureCursorVisible();
}

} // namespace samplestat
