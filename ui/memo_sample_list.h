#pragma once

#include "sample_list.h"

#include <QString>

class QPlainTextEdit;

namespace samplestat {

// The memo's text as the commands' sample list. A line is a text block, what lies between two
// line breaks: a long number that the memo wraps at its width still reads as one value.
//
// The lines a list appends go into the memo together, as one edit (one undo step, one layout
// and repaint), in handOver(), which the command's runner calls once the command has ended,
// also when it failed half-way: the lines appended before the failure stay. Reading a line
// first puts in what is waiting. Destroying the list puts nothing in. Putting lines in moves
// the caret to the end and scrolls the last line into view.
class MemoSampleList : public SampleList {
public:
    explicit MemoSampleList(QPlainTextEdit& memo) : memo_(memo) {}
    MemoSampleList(const MemoSampleList&) = delete;
    MemoSampleList& operator=(const MemoSampleList&) = delete;

    std::string line(int index) const override;
    void append(std::string_view text) override;

    // Puts the lines waiting into the memo. Running out of memory here drops them.
    void handOver() { insertAppendedLines(); }

private:
    void insertAppendedLines() const;

    QPlainTextEdit& memo_;
    mutable QString appended_; // lines not yet in the memo, each followed by a line break
};

} // namespace samplestat
