#pragma once

#include "Unit1.h"
#include "qt_printers.h"
#include "when_shown.h"

#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

class QPushButton;

namespace samplestat::testing {

// A fresh main window, shown, over an all-zero sample store.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();

    // The memo's lines: its text blocks, less the empty one after the final line break.
    QStringList memoLines() const;
    void replaceMemoLine(int index, const QString& text);
    void click(QPushButton* button);

    TForm1 window;
};

// The decimal separator of this run, as Qt read it at start-up.
DecimalSeparator runSeparator();

// Number text written with a comma, given in the separator of this run.
QString local(const char* commaText);

// Types the text into the focused widget as key presses carrying the text, which works for
// Cyrillic too (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* widget, const QString& text);

// Whether the box's text, as it reads (ErrorBoxWatch::text), shows the message: the message with
// its controls made visible, or, where the box shortened a long quote, its beginning and end
// around "…".
::testing::AssertionResult readsAs(const QString& shown, const QString& message);

// The box's label that shows the text (its message or its hint), found by what it shows; null
// when none does.
QLabel* labelShowing(const QMessageBox& box, const QString& text);

// What the error box showed. Made before a click that may fail: once a modal box shows, it
// notes what the box showed and closes it with a click on its OK button.
class ErrorBoxWatch {
public:
    explicit ErrorBoxWatch(const QWidget& window);

    bool shown = false;
    QString text;  // what its label shows, as it reads (without the marks of its direction)
    QString label; // what its label shows
    Qt::TextFormat labelFormat = Qt::AutoText;
    Qt::TextInteractionFlags labelInteraction;
    QString informative; // what its informative label shows, empty when it has none
    Qt::TextFormat informativeFormat = Qt::AutoText;
    Qt::TextInteractionFlags informativeInteraction;
    QString accessibleDescription; // as a screen reader is given it
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame; // the box's frame on the screen
    // Called with the box while it shows, before it is closed.
    std::function<void(QMessageBox& box)> whileShown;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool windowEnabled = true; // the main window, while the box showed
    bool closedByOk = false;

private:
    void closeBox(QMessageBox& box);
    const QWidget& window_;
    WhenShown whenShown_;
};

} // namespace samplestat::testing
