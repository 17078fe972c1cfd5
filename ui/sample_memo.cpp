#include "sample_memo.h"

#include <QTextBlock>
#include <QTextDocument>

namespace samplestat {

SampleMemo::SampleMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // The document announces a change before its layout lays the changed text out.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int /*charsRemoved*/, int charsAdded) {
                chooseWrapMode(position, charsAdded);
            });
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void SampleMemo::chooseWrapMode(int position, int charsAdded) {
    const QTextDocument* text = document();
    if (text->characterCount() <= LongLine) {
        if (wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return;
    }
    if (wordWrapMode() == QTextOption::WrapAnywhere)
        return;
    // Only the blocks the change touched can have become long.
    const QTextBlock last = text->findBlock(position + charsAdded);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > LongLine) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last)
            break;
    }
}

} // namespace samplestat
