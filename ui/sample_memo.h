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

    explicit SampleMemo(QWidget* parent = nullptr);

private:
    void chooseWrapMode(int position, int charsAdded);
};

} // namespace samplestat
