#include "error_box.h"

#include "application_title.h"
#include "isolated_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace samplestat {

namespace {

constexpr char16_t LeftToRightMark = 0x200E;

// The widest quote the box shows: one line of the width the box wraps its text at. A quote
// without spaces cannot wrap, and the box grows as wide as its widest word.
int quoteWidthFor(const QScreen* screen) {
    return std::max(100, std::min(screen->availableGeometry().width() / 2, 500));
}

// A hint of a few sentences reads in lines of about 60 characters; the box would otherwise
// wrap it at the width of the message above it, often only a few words wide.
int hintWidthFor(const QLabel& hint, int widest) {
    const QFontMetrics font = hint.fontMetrics();
    return std::min({font.horizontalAdvance(hint.text()), 60 * font.averageCharWidth(), widest});
}

QString labelText(const QString& text, const QList<ErrorMessage::Quote>& quotes,
                  const QFontMetrics& font, int quoteWidth) {
    if (quotes.isEmpty())
        return text;
    // The mark makes the paragraph left to right: a text document takes its direction from the
    // first letter, isolated or not.
    QString shown{QChar(LeftToRightMark)};
    qsizetype wordsBegin = 0;
    for (const ErrorMessage::Quote& quote : quotes) {
        shown += QStringView(text).mid(wordsBegin, quote.begin - wordsBegin);
        shown += isolated(font.elidedText(withVisibleControls(text.mid(quote.begin, quote.length)),
                                          Qt::ElideMiddle, quoteWidth));
        wordsBegin = quote.begin + quote.length;
    }
    shown += QStringView(text).mid(wordsBegin);
    return shown;
}

// A label of the box as the message's label is: plain text, selectable with the mouse.
void showAsPlainText(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    label.setOpenExternalLinks(false);
}

} // namespace

ErrorMessage& ErrorMessage::append(QStringView words) {
    text += words;
    return *this;
}

ErrorMessage& ErrorMessage::appendQuote(QStringView quoted) {
    quotes.append({text.size(), quoted.size()});
    text += quoted;
    return *this;
}

ErrorMessage messageNaming(const QString& text, const QString& name) {
    const qsizetype quoted = text.indexOf(u'«' + name + u'»');
    if (quoted < 0)
        return text;
    ErrorMessage message(text);
    message.quotes.append({quoted + 1, name.size()});
    return message;
}

QString withClosingPeriod(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString errorBoxLabelText(const ErrorMessage& message, const QFontMetrics& font, int quoteWidth) {
    return labelText(withClosingPeriod(message.text), message.quotes, font, quoteWidth);
}

void showErrorBox(QWidget* window, const ErrorMessage& message, const ErrorMessage& hint) {
    QWidget* mainWindow = window != nullptr ? window->window() : nullptr;
    const QPointer<QWidget> focused = mainWindow != nullptr ? mainWindow->focusWidget() : nullptr;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), QString(), QMessageBox::Ok,
                    mainWindow);
    box.setWindowModality(Qt::WindowModal);
    // The user's text is never markup: no tags, pictures or links taken from it.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int quoteWidth = quoteWidthFor(box.screen());
    box.setText(errorBoxLabelText(message, box.fontMetrics(), quoteWidth));
    QString description = box.text();
    if (!hint.text.isEmpty()) {
        box.setInformativeText(labelText(hint.text, hint.quotes, box.fontMetrics(), quoteWidth));
        if (auto* informative = box.findChild<QLabel*>("qt_msgbox_informativelabel")) {
            showAsPlainText(*informative);
            informative->setMinimumWidth(hintWidthFor(*informative, quoteWidth));
        }
        description += u'\n' + box.informativeText();
    }
    box.setAccessibleDescription(description);
    if (mainWindow != nullptr)
        mainWindow->setEnabled(false);
    box.setEnabled(true); // disabling a window disables its child windows too, the box among them
    box.exec();
    if (mainWindow != nullptr)
        mainWindow->setEnabled(true);
    if (focused) // disabling took the focus away; give it back to the control that had it
        focused->setFocus();
}

} // namespace samplestat
