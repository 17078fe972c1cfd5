#include "when_shown.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace samplestat::testing {

QWidget* WhenShown::popupOrModal() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

WhenShown::WhenShown(std::function<void(QWidget*)> step, std::function<QWidget*()> find,
                     int intervalMs)
    : step_(std::move(step)), find_(std::move(find)),
      outerLoops_(QThread::currentThread()->loopLevel()) {
    // The window runs its own event loop, in which the timer fires.
    QObject::connect(&timer_, &QTimer::timeout, [this] { runOnceShown(); });
    timer_.start(intervalMs);
}

void WhenShown::runOnceShown() {
    // Not before the window's own loop runs: a dialog's show() may deliver events before its
    // exec() enters its loop, and closed then, it would leave exec() waiting on a hidden dialog.
    if (QThread::currentThread()->loopLevel() <= outerLoops_)
        return;
    QWidget* shown = find_();
    if (shown == nullptr || !shown->isVisible())
        return;
    timer_.stop();
    ran = true;
    step_(shown);
}

} // namespace samplestat::testing
