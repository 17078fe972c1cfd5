#pragma once

#include <QWidget>

namespace samplestat::bench {

// The toolkit's floor for samplestat's window: a plain window holding what it holds, built from
// Qt alone: the same sample text in a QPlainTextEdit, four buttons with the same captions and an
// empty QWidget where the chart stands, at the same places and sizes, and nothing else. It links
// none of samplestat's code, so it is given the sample text.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(const QString& memoText);
};

} // namespace samplestat::bench
