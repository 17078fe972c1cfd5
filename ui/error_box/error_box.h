#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

class QFontMetrics;
class QWidget;

namespace samplestat {

// A message for the box: the program's words, with the names and the user's texts it quotes
// marked, so that the box can show each apart from the words around it.
struct ErrorMessage {
    struct Quote {
        qsizetype begin = 0; // in text
        qsizetype length = 0;
    };

    ErrorMessage() = default;
    // A message that quotes nothing.
    ErrorMessage(QString words) : text(std::move(words)) {}

    ErrorMessage& append(QStringView words);
    ErrorMessage& appendQuote(QStringView quoted);

    QString text;
    QList<Quote> quotes; // in the order of text, none overlapping another
};

// The message with the first "«name»" in it quoting the name: for a message about a file that
// names it between guillemets.
ErrorMessage messageNaming(const QString& text, const QString& name);

// The message as the box ends it: with a "." appended when its last character sorts after "."
// (letters, digits, ":" and every non-ASCII character do; ".", " ", "!", quotes and ")" don't).
QString withClosingPeriod(const QString& message);

// What a label of the box shows: the text, with each quote as a name or the user's own text
// that cannot disturb the words around it. The text starts with a left-to-right mark and each
// quote is set apart by Unicode isolates, so its direction leaves the rest reading left to
// right; its control characters, the direction controls among them, show as visible symbols;
// where it is wider than quoteWidth pixels in the font, its middle gives way to "…".
QString errorBoxLabelText(const ErrorMessage& message, const QFontMetrics& font, int quoteWidth);

// Shows the message in a modal box with the stop icon and one OK button, captioned with the
// application's title, and the hint, when there is one, as its informative text below the
// message. The main window is disabled until the box is closed. The texts show as plain text,
// never as markup, and can be selected with the mouse; the box fits the screen; a screen reader
// reads the message and the hint as the box's description.
void showErrorBox(QWidget* window, const ErrorMessage& message, const ErrorMessage& hint = {});

} // namespace samplestat
