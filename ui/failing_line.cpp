#include "failing_line.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace samplestat {

int sampleLineCount(const QPlainTextEdit& memo) {
    const QTextDocument& document = *memo.document();
    const bool endsWithLineBreak = document.lastBlock().length() == 1; // its end alone
    return document.blockCount() - (endsWithLineBreak ? 1 : 0);
}

void selectFailingLine(QPlainTextEdit& memo, int line) {
    QTextCursor cursor(memo.document());
    if (line >= 0 && line < sampleLineCount(memo)) {
        const QTextBlock block = memo.document()->findBlockByNumber(line);
        // The caret at the line's start: a line wrapped over more rows than the memo shows is
        // still seen from its beginning.
        cursor.setPosition(block.position() + block.length() - 1);
        cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    memo.setTextCursor(cursor);
    memo.ensureCursorVisible();
    memo.setFocus(Qt::OtherFocusReason);
}

} // namespace samplestat
