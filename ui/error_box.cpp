#include "error_box.h"

#include "application_title.h"

#include <QMessageBox>
#include <QPointer>

namespace samplestat {

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget* window, const QString& message) {
    QWidget* mainWindow = window->window();
    const QPointer<QWidget> focused = mainWindow->focusWidget();
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                    QMessageBox::Ok, mainWindow);
    mainWindow->setEnabled(false);
    box.setEnabled(true); // disabling a window disables its child windows too, the box among them
    box.exec();
    mainWindow->setEnabled(true);
    if (focused) // disabling took the focus away; give it back to the control that had it
        focused->setFocus();
}

} // namespace samplestat
