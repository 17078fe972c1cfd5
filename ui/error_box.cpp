#include "error_box.h"

#include "application_title.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace samplestat {

namespace {

constexpr char16_t LeftToRightMark = 0x200E;
constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

// C0 controls and DEL as the symbols U+2400 to U+2421 picture them; the line breaks that
// would break the label's line as U+2424.
QString visibleCharacters(QString text) {
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20)
            character = QChar(char16_t(0x2400 + code));
        else if (code == 0x7F)
            character = QChar(char16_t(0x2421));
        else if (code == 0x85 || code == QChar::LineSeparator || code == QChar::ParagraphSeparator)
            character = QChar(char16_t(0x2424));
    }
    return text;
}

// The text with its own isolates matched, so that none of them closes the isolate the text
// is put in, and none stays open beyond it.
QString withMatchedIsolates(const QString& text) {
    QString matched;
    matched.reserve(text.size());
    int open = 0;
    for (const QChar character : text) {
        if (character.unicode() >= 0x2066 && character.unicode() <= FirstStrongIsolate) {
            ++open;
        } else if (character.unicode() == PopDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        }
        matched += character;
    }
    matched += QString(open, QChar(PopDirectionalIsolate));
    return matched;
}

// The widest quote the box shows: one line of the width the box wraps its text at. A quote
// without spaces cannot wrap, and the box grows as wide as its widest word.
int quoteWidthFor(const QScreen* screen) {
    return std::max(100, std::min(screen->availableGeometry().width() / 2, 500));
}

} // namespace

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString errorBoxLabelText(const ErrorMessage& message, const QFontMetrics& font, int quoteWidth) {
    const QString text = errorBoxText(message.text);
    if (!message.quotes)
        return text;
    const QString quote =
        font.elidedText(visibleCharacters(text.mid(message.quoteBegin, message.quoteLength)),
                        Qt::ElideMiddle, quoteWidth);
    // The mark makes the paragraph left to right: a text document takes its direction from the
    // first letter, isolated or not.
    return QChar(LeftToRightMark) + text.left(message.quoteBegin) + QChar(FirstStrongIsolate) +
           withMatchedIsolates(quote) + QChar(PopDirectionalIsolate) +
           text.mid(message.quoteBegin + message.quoteLength);
}

void showErrorBox(QWidget* window, const ErrorMessage& message) {
    QWidget* mainWindow = window != nullptr ? window->window() : nullptr;
    const QPointer<QWidget> focused = mainWindow != nullptr ? mainWindow->focusWidget() : nullptr;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), QString(), QMessageBox::Ok,
                    mainWindow);
    // The user's text is never markup: no tags, pictures or links taken from it.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setText(errorBoxLabelText(message, box.fontMetrics(), quoteWidthFor(box.screen())));
    box.setProperty(MessageProperty, errorBoxText(message.text));
    if (mainWindow != nullptr)
        mainWindow->setEnabled(false);
    box.setEnabled(true); // disabling a window disables its child windows too, the box among them
    box.exec();
    if (mainWindow != nullptr)
        mainWindow->setEnabled(true);
    if (focused) // disabling took the focus away; give it back to the control that had it
        focused->setFocus();
}

void showErrorBox(QWidget* window, const QString& message) {
    showErrorBox(window, ErrorMessage{message});
}

} // namespace samplestat
