#pragma once

#include "sample_list.h"

#include <QString>

class QPlainTextEdit;

namespace samplestat {

// The memo's text as the commands' sample list. A line is a text block, what lies between two
// line breaks: a long number that the memo wraps at its width still reads as one value.
//
// The lines a list appends go into the memo together, as one edit (one undo step, one layout
// and repaint), when insertAppendedLines() is called: runCommand calls it once the command has
// ended, also when it failed half-way, so the lines appended before the failure stay. Reading a
// line first puts in what is waiting. A command therefore makes its own list. Putting lines in
// moves the caret to the end and scrolls the last line into view. A list destroyed before they are
// put in drops what waits: putting it in needs memory, which a destructor cannot fail for.
class MemoSampleList : public SampleList {
public:
    explicit MemoSampleList(QPlainTextEdit& memo) : memo_(memo) {}
    MemoSampleList(const MemoSampleList&) = delete;
    MemoSampleList& operator=(const MemoSampleList&) = delete;

    std::string line(int index) const override;
    void append(std::string_view text) override;
    // Puts the appended lines into the memo.
    void insertAppendedLines() const;

private:
    QPlainTextEdit& memo_;
    mutable QString appended_; // lines not yet in the memo, each followed by a line break
};

} // namespace samplestat
