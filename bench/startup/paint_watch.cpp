#include "paint_watch.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace samplestat::bench {

PaintWatch::PaintWatch(QWidget& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !complete_) {
        painted_.insert(watched);
        // The widget paints once this returns; the next turn of the loop finds the paint,
        // and the flush of the window's image to the screen, over.
        if (allPainted()) {
            complete_ = true;
            QTimer::singleShot(0, this, [this] {
                completedAt_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
                QCoreApplication::quit();
            });
        }
    }
    return false;
}

// The window and every visible widget of it that has an area. A scroll area is painted by
// its viewport and scroll bars: where they cover it whole, it gets no paint of its own.
QList<const QWidget*> PaintWatch::toPaint() const {
    QList<const QWidget*> widgets{&window_};
    for (const QWidget* child : window_.findChildren<QWidget*>())
        if (child->isVisible() && child->window() == &window_ && !child->size().isEmpty() &&
            !qobject_cast<const QAbstractScrollArea*>(child))
            widgets << child;
    return widgets;
}

QString PaintWatch::unpainted() const {
    QString names;
    for (const QWidget* widget : toPaint())
        if (!painted_.contains(widget))
            names +=
                QString(" %1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
    return names;
}

} // namespace samplestat::bench
