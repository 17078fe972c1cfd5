#pragma once

#include <QPlainTextEdit>

namespace samplestat {

// The memo the sample is edited in. It wraps at word boundaries, breaking a word only where it
// is wider than the memo. Laying out one very long line that way takes time that grows with
// the square of its length (minutes for a pasted mebibyte), so while the text holds a line
// longer than LongLine the memo breaks lines anywhere instead, which takes linear time.
class SampleMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int LongLine = 4096;
    // The most characters the memo holds. A paste, a drop, typing or an opened file that would
    // make the text longer is refused and the memo stays as it was.
    static constexpr qsizetype MaxTextLength = 4 * 1024 * 1024;

    explicit SampleMemo(QWidget* parent = nullptr);

private:
    void chooseWrapMode(int position, int charsAdded);
};

} // namespace samplestat
