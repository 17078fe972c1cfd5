#include "offscreen_platform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace samplestat::bench {

namespace {

QtMessageHandler standardHandler = nullptr;

// "This plugin does not support propagateSizeHints()": it tells nothing about the figures.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains("propagateSizeHints") && standardHandler != nullptr)
        standardHandler(type, context, message);
}

} // namespace

void useOffscreenPlatformUnlessTold() {
    standardHandler = qInstallMessageHandler(dropSizeHintNotes);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace samplestat::bench
