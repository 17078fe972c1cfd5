#include "window_fixture.h"

#include "error_box.h"
#include "isolated_text.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace samplestat::testing {

namespace {

// The text as it reads: without the marks that only set its direction.
QString withoutDirectionMarks(QString text) {
    return text.remove(QChar(0x200E)).remove(QChar(0x2068)).remove(QChar(0x2069));
}

} // namespace

WindowTest::WindowTest() {
    // The window member is already constructed here, so the store is cleared after its constructor
    // has run but before it is shown.
    SampleValues.fill(0);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

QStringList WindowTest::memoLines() const {
    QStringList lines;
    for (QTextBlock block = window.Memo1->document()->begin(); block.isValid();
         block = block.next())
        lines << block.text();
    // A text ending in a line break has a last empty block: "1\n2\n" gives "1", "2" and "", of
    // which two lines remain. An empty memo gives an empty list.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

void WindowTest::replaceMemoLine(int index, const QString& text) {
    // The index must name an existing block. The selection stops short of the block's separator,
    // so the number of lines stays the same when text has no line break.
    QTextCursor cursor(window.Memo1->document()->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

QLabel* labelShowing(const QMessageBox& box, const QString& text) {
    if (text.isEmpty())
        return nullptr;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

::testing::AssertionResult readsAs(const QString& shown, const QString& message) {
    const QString visible = withVisibleControls(message);
    if (shown == visible)
        return ::testing::AssertionSuccess();
    for (qsizetype cut = shown.indexOf(u'…'); cut >= 0; cut = shown.indexOf(u'…', cut + 1)) {
        const QStringView before = QStringView(shown).left(cut);
        const QStringView after = QStringView(shown).mid(cut + 1);
        if (before.size() + after.size() < visible.size() && visible.startsWith(before) &&
            visible.endsWith(after))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the box reads \"" << shown.toStdString() << "\", not \"" << visible.toStdString()
           << "\" or its beginning and end around \"…\"";
}

void WindowTest::click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

DecimalSeparator runSeparator() {
    // ctest names the separator each run is meant to have; without it, take Qt's word.
    const QByteArray declared = qgetenv("SAMPLESTAT_TEST_SEPARATOR");
    // An unset variable and an empty one both read as empty and fall through to the locale.
    if (!declared.isEmpty())
        return DecimalSeparator::firstCharacterOf(declared.toStdString());
    return DecimalSeparator::firstCharacterOf(QLocale::system().decimalPoint().toStdString());
}

QString local(const char* commaText) {
    return QString::fromUtf8(commaText).replace(u',', QLocale::system().decimalPoint().front());
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // The key code is 0 and only the text is carried; sendEvent delivers synchronously, so
        // events on the stack suffice.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

ErrorBoxWatch::ErrorBoxWatch(const QWidget& window)
    : window_(window),
      whenShown_([this](QWidget* box) { closeBox(*static_cast<QMessageBox*>(box)); },
                 [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }) {}

void ErrorBoxWatch::closeBox(QMessageBox& box) {
    shown = true;
    label = box.text();
    text = withoutDirectionMarks(label);
    if (const QLabel* shownLabel = labelShowing(box, label)) {
        labelFormat = shownLabel->textFormat();
        labelInteraction = shownLabel->textInteractionFlags();
    }
    if (const QLabel* shownLabel = labelShowing(box, box.informativeText());
        shownLabel != nullptr && shownLabel->isVisible()) {
        informative = shownLabel->text();
        informativeFormat = shownLabel->textFormat();
        informativeInteraction = shownLabel->textInteractionFlags();
    }
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box))
        accessibleDescription = face->text(QAccessible::Description);
    modality = box.windowModality();
    frame = box.frameGeometry();
    if (whileShown)
        whileShown(box);
    caption = box.windowTitle();
    icon = box.icon();
    buttons = box.standardButtons();
    windowEnabled = window_.isEnabled();
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    closedByOk = !box.isVisible();
    if (!closedByOk) // a box that ignores its OK button must not hang the run
        box.reject();
}

} // namespace samplestat::testing
