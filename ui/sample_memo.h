#pragma once

#include "memo_bounds.h"
#include "sample_list.h"

#include <QPlainTextEdit>

namespace samplestat {

// The memo the sample is edited in. It wraps at word boundaries, breaking a word only where it
// is wider than the memo. Laying out one very long line that way takes time that grows with
// the square of its length (minutes for a pasted mebibyte), so while the text holds a line
// of LongLine characters or more (a long line) the memo breaks lines anywhere instead, which
// takes linear time, and lays every line out left to right, without reading a line to find its
// direction.
//
// A line is what lies between two line breaks. Whatever line break a paste, a drop or a key
// brings (CR LF, CR, U+2028, U+2029) goes in as one, so what looks like a line reads as one.
//
// Its text stays within MaxTextLength characters, a size at which pasting, the idle caret and
// the commands all stay quick: an edit that would go beyond it is refused in a box. A paste or
// a drop the memory cannot hold is refused with "Out of memory.", the memo as it was; one that
// holds a zero character (U+0000), which no text file holds, is refused in a box.
class SampleMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // A line of this many characters or more is long: as many as a command reads of a line, far
    // more than a sample line needs, so only text that is no sample as written wraps anywhere.
    // (The memo counts UTF-16 code units and a command code points: a line a command cuts
    // short is always long here.)
    static constexpr int LongLine = SampleList::MaxLineLength;
    // The most characters (UTF-16 code units, line breaks counted) the memo holds. A paste, a
    // drop, typing or an opened file that would make the text longer is refused and the memo
    // stays as it was. It holds 100 lines of the 4096 characters a command reads, or 1,400
    // reports. Pasting this much as short lines takes about a second (twice that at twice the
    // size: each line is a block of the document), see bench/paste.
    static constexpr qsizetype MaxTextLength = MemoMaxTextLength;
    // The undo history keeps the text of every edit it can take back, and so grows without end
    // with each paste and each command's report. Once the edits it holds have moved this many
    // characters, inserted and removed, it starts afresh: a paste that would take it beyond
    // first clears it, so the paste itself can be taken back; an edit of any other kind clears
    // it once done. Clearing sets the text anew, since until then the document keeps every
    // character it was ever given, cleared history or not.
    static constexpr qsizetype MaxUndoCharacters = 4 * MaxTextLength;

    explicit SampleMemo(QWidget* parent = nullptr);
    ~SampleMemo() override;

    // The characters the text holds, line breaks counted.
    qsizetype textLength() const;
    // Whether an edit that adds and removes that many characters may go in: it keeps the text
    // within MaxTextLength, or it does not make the text longer (the commands' reports may
    // have taken it beyond).
    bool admits(qsizetype charsAdded, qsizetype charsRemoved = 0) const;

protected:
    // The selected text, plain: the editor's own data carries a copy of the selected part of the
    // document with its formats, many times the text's size, made on every change of the
    // selection where the system has one (X11), so Ctrl+A on a full memo needed that much more.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Tells the user in a box that `what` (say "Вставленный текст") was refused, and why: the text
    // would have grown to `wouldHave` characters.
    void showRefusal(const QString& what, qsizetype wouldHave);
    // Inserts text at the caret, over the selection, unless the text would grow too long.
    void insertAtCaret(const QString& text, const QString& what);
    qsizetype selectionLength() const;
    void chooseWrapMode(int position, int charsAdded);
    void layOutLongLines(bool longLines);
    // Whether the text holds a long line; where it does, its place goes to longLine_.
    bool locateLongLine();
    void steadyTheCaretInALongLine();
    void handleKeyPress(QKeyEvent* event);
    void handleInputMethod(QInputMethodEvent* event);
    void countForUndo(qsizetype chars);
    void clearUndoHistory();

    int longLine_ = 0;             // the place of a long line while the memo wraps anywhere
    int blinkingFlashTime_ = -1;   // the caret's flash time while it is held steady, else -1
    qsizetype undoCharacters_ = 0; // the characters the edits in the undo history moved
};

} // namespace samplestat
