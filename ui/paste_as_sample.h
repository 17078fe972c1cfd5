#pragma once

#include "number_text.h"

#include <QObject>

#include <functional>

class QAction;
class QPlainTextEdit;

namespace samplestat {

// The memo's command "Вставить как выборку" (Ctrl+Shift+V, and in the memo's context menu):
// the clipboard's text, a column, a row or a block of cells copied from a spreadsheet, replaces
// the memo's text as one number per line in the user's decimal separator, in one undo step. A
// cell that is not a number is named in a box, and so is a result longer than the memo holds;
// the memo then stays as it was. A plain paste is left as it is.
class PasteAsSample : public QObject {
    Q_OBJECT

public:
    // Belongs to the memo, whose longest text is maxLength characters; `separator` gives the
    // user's decimal separator at the time of the paste.
    PasteAsSample(QPlainTextEdit* memo, qsizetype maxLength,
                  std::function<DecimalSeparator()> separator);

    // What the command does with a text; false after a box has said why it did not.
    bool paste(const QString& table);

private:
    void pasteClipboard();

    QPlainTextEdit* memo_;
    qsizetype maxLength_;
    std::function<DecimalSeparator()> separator_;
    QAction* action_;
};

} // namespace samplestat
