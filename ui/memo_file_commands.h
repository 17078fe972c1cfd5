#pragma once

#include <QObject>

class QAction;
class QPlainTextEdit;

namespace samplestat {

// The memo's file commands: Ctrl+O or "Открыть…" replaces the memo's text with a text file's
// lines, as does a file dropped onto the memo; Ctrl+S or "Сохранить как…" writes the memo's
// lines to a file. Both items head the memo's context menu. Opening is one undo step; a file
// that cannot be read, or holds more than the memo's limit, shows why in a box and leaves the
// memo as it was.
class MemoFileCommands : public QObject {
    Q_OBJECT

public:
    // Belongs to the memo, whose longest text is maxLength characters.
    MemoFileCommands(QPlainTextEdit* memo, qsizetype maxLength);

    // What the commands do once the user has picked the file; false after a box has said why
    // they did not.
    bool openFile(const QString& path);
    bool saveFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAndOpen();
    void askAndSave();
    void showMenu(QPoint globalPosition);

    QPlainTextEdit* memo_;
    qsizetype maxLength_;
    QAction* open_;
    QAction* save_;
};

} // namespace samplestat
