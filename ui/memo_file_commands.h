#pragma once

#include <QObject>

#include <memory>

class QAction;
class QPlainTextEdit;

namespace samplestat {
struct SampleFileText;
}

namespace samplestat {

// The memo's file commands: Ctrl+O or "Открыть…" replaces the memo's text with a text file's
// lines, as does a file dropped onto the memo; Ctrl+S or "Сохранить как…" writes the memo's
// lines to a file. Both items head the memo's context menu. Opening is one undo step; a file
// that cannot be read, or holds more than the memo's limit, shows why in a box and leaves the
// memo as it was. The file is read on a thread of its own: meanwhile the window paints but takes
// no input, and Escape gives the opening up.
class MemoFileCommands : public QObject {
    Q_OBJECT

public:
    // Belongs to the memo, whose longest text is maxLength characters.
    MemoFileCommands(QPlainTextEdit* memo, qsizetype maxLength);
    ~MemoFileCommands() override;

    // What the commands do once the user has picked the file. Opening returns at once and ends
    // with openFinished; saving returns false after a box has said why it did not save.
    void openFile(const QString& path);
    bool saveFile(const QString& path);

signals:
    // The file's text is in the memo, or a box has said why not, or the opening was given up.
    void openFinished(bool opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAndOpen();
    void askAndSave();
    void showMenu(QPoint globalPosition);
    void finishOpen(const QString& path, const SampleFileText& file);
    void giveUpOpen();

    QPlainTextEdit* memo_;
    qsizetype maxLength_;
    QAction* open_;
    QAction* save_;
    struct Opening; // the file being read, and the window's input held meanwhile
    std::unique_ptr<Opening> opening_;
};

} // namespace samplestat
