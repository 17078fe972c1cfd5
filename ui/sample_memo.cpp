#include "sample_memo.h"

#include "error_box.h"
#include "memory_room.h"
#include "sample_file.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <new>

namespace samplestat {

namespace {

// What a key press would put into the text: printable text, as the editor inserts it, or a
// line break of any kind.
bool isTypedText(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first.isPrint() || first == u'\t' || first == u'\r' || first == u'\n' ||
           first == QChar::LineSeparator || first == QChar::ParagraphSeparator;
}

// Runs an edit of the memo's own; out of memory, the box says so and the memo goes on. Caught
// here, before it would cross Qt's frames, which are not built to pass it.
template <class Edit>
void guarded(QWidget* memo, const Edit& edit) {
    try {
        edit();
    } catch (const std::bad_alloc&) {
        showOutOfMemory(memo);
    }
}

} // namespace

SampleMemo::SampleMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // The document announces a change before its layout lays the changed text out.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int charsRemoved, int charsAdded) {
                chooseWrapMode(position, charsAdded);
                steadyTheCaretInALongLine();
                countForUndo(qsizetype{charsRemoved} + charsAdded);
            });
    // A history emptied another way (setPlainText, clear) holds nothing either.
    connect(document(), &QTextDocument::undoAvailable, this, [this](bool available) {
        if (!available && !document()->isRedoAvailable())
            undoCharacters_ = 0;
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &SampleMemo::steadyTheCaretInALongLine);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

SampleMemo::~SampleMemo() {
    if (blinkingFlashTime_ >= 0)
        QGuiApplication::styleHints()->setCursorFlashTime(blinkingFlashTime_);
}

void SampleMemo::countForUndo(qsizetype chars) {
    if (!document()->isUndoRedoEnabled())
        return;
    undoCharacters_ += chars;
    // Not while the document is still in the edit that announced itself.
    if (undoCharacters_ > MaxUndoCharacters)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (undoCharacters_ > MaxUndoCharacters)
                    guarded(this, [this] { clearUndoHistory(); });
            },
            Qt::QueuedConnection);
}

// Clearing the undo history alone frees nothing: the document keeps every character it was
// given until its text is set anew. So the text is set afresh, with the caret, the selection
// and the scroll kept; setting it clears the document first, so the old and the new text are
// not held at once.
void SampleMemo::clearUndoHistory() {
    const QTextCursor before = textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const int scroll = verticalScrollBar()->value();
    document()->setPlainText(document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'));
    undoCharacters_ = 0;
    QTextCursor after(document());
    const int end = document()->characterCount() - 1;
    after.setPosition(std::min(anchor, end));
    after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    setTextCursor(after);
    verticalScrollBar()->setValue(scroll);
}

QMimeData* SampleMemo::createMimeDataFromSelection() const {
    auto* selected = new QMimeData;
    selected->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return selected;
}

qsizetype SampleMemo::textLength() const { return document()->characterCount() - 1; }

bool SampleMemo::admits(qsizetype charsAdded, qsizetype charsRemoved) const {
    return charsAdded <= charsRemoved || textLength() - charsRemoved + charsAdded <= MaxTextLength;
}

void SampleMemo::showRefusal(const QString& what, qsizetype wouldHave) {
    showErrorBox(this, QStringLiteral("%1 не принят: в выборке было бы %2 знаков, а в ней "
                                      "помещается не больше %3")
                           .arg(what)
                           .arg(wouldHave)
                           .arg(MaxTextLength));
}

// Both a paste and a drop come here, the drop with the caret at the drop position.
void SampleMemo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText())
        return;
    guarded(this, [&] {
        insertAtCaret(withPlainLineBreaks(source->text()),
                      QStringLiteral("Вставленный или перетащенный текст"));
    });
}

void SampleMemo::keyPressEvent(QKeyEvent* event) {
    guarded(this, [&] { handleKeyPress(event); });
}

void SampleMemo::handleKeyPress(QKeyEvent* event) {
    // Shift+Return would put in a line separator, which only looks like a line break.
    const bool lineSeparator = event->matches(QKeySequence::InsertLineSeparator);
    const QString typed = lineSeparator || event->matches(QKeySequence::InsertParagraphSeparator)
                              ? QStringLiteral("\n")
                              : event->text();
    if (isReadOnly() || !isTypedText(typed)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString plain = withPlainLineBreaks(typed);
    if (lineSeparator || plain != typed || !admits(plain.size(), selectionLength())) {
        event->accept();
        insertAtCaret(plain, QStringLiteral("Набранный текст"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SampleMemo::inputMethodEvent(QInputMethodEvent* event) {
    guarded(this, [&] { handleInputMethod(event); });
}

void SampleMemo::handleInputMethod(QInputMethodEvent* event) {
    const QString commit = withPlainLineBreaks(event->commitString());
    if (commit == event->commitString() && !commit.contains(QChar(0)) &&
        admits(commit.size(), selectionLength())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    insertAtCaret(commit, QStringLiteral("Набранный текст"));
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&preeditOnly);
}

void SampleMemo::insertAtCaret(const QString& text, const QString& what) {
    // A zero character is no text: a file holding one would not open again.
    if (text.contains(QChar(0))) {
        showErrorBox(this, QStringLiteral("%1 не принят: в нём есть нулевой символ (U+0000), а "
                                          "в выборке бывает только текст")
                               .arg(what));
        return;
    }
    const qsizetype removed = selectionLength();
    if (!admits(text.size(), removed)) {
        showRefusal(what, textLength() - removed + text.size());
        return;
    }
    requireRoomFor(text);
    if (undoCharacters_ + removed + text.size() > MaxUndoCharacters)
        clearUndoHistory();
    QTextCursor cursor = textCursor();
    cursor.insertText(text); // one edit: one layout, one undo step
    setTextCursor(cursor);
    ensureCursorVisible();
}

qsizetype SampleMemo::selectionLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void SampleMemo::chooseWrapMode(int position, int charsAdded) {
    if (wordWrapMode() == QTextOption::WrapAnywhere) {
        if (!locateLongLine())
            layOutLongLines(false);
        return;
    }
    // A block's length counts its line break: a long block holds a line of LongLine characters
    // or more, which a shorter text cannot.
    if (textLength() < LongLine)
        return;
    // Only the blocks the change touched can have become long.
    const QTextDocument* text = document();
    const QTextBlock last = text->findBlock(position + charsAdded);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > LongLine) {
            longLine_ = block.position();
            layOutLongLines(true);
            return;
        }
        if (block == last)
            break;
    }
}

// Breaking anywhere takes linear time. So does finding a line's direction, which reads the line
// up to its first letter: all of it when it holds digits and signs only, on every edit, click
// and key. While a long line is there, every line runs left to right, as numbers do, and its
// direction is never looked for.
void SampleMemo::layOutLongLines(bool longLines) {
    const QTextOption::WrapMode wrap =
        longLines ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // One change, so that the text is laid out once, and never a long line by word boundaries;
    // the editor then takes note of the wrap mode the document already has.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wrap);
    option.setTextDirection(longLines ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
    document()->setDefaultTextOption(option);
    setWordWrapMode(wrap);
}

// The line at the long line's last known place is checked first: the whole text is looked
// through only when that line is no longer long or has moved. A place, not a cursor: this runs
// inside the document's change signal, where a cursor kept across the change (setPlainText
// replaces every block) is not safe to touch, while a place is only a number to look up.
bool SampleMemo::locateLongLine() {
    if (document()->findBlock(longLine_).length() > LongLine)
        return true;
    if (textLength() >= LongLine) {
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
            if (block.length() > LongLine) {
                longLine_ = block.position();
                return true;
            }
        }
    }
    longLine_ = 0;
    return false;
}

// Each blink of the caret lays out the whole line it is in again: in a line of megabytes that
// keeps a processor busy while the window idles. There the caret stays lit instead.
void SampleMemo::steadyTheCaretInALongLine() {
    const bool steady = hasFocus() && textCursor().block().length() > LongLine;
    if (steady == (blinkingFlashTime_ >= 0))
        return;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (steady) {
        blinkingFlashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else {
        hints->setCursorFlashTime(blinkingFlashTime_);
        blinkingFlashTime_ = -1;
    }
}

void SampleMemo::focusInEvent(QFocusEvent* event) {
    steadyTheCaretInALongLine();
    QPlainTextEdit::focusInEvent(event);
}

void SampleMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    steadyTheCaretInALongLine();
}

} // namespace samplestat
