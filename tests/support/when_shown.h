#pragma once

#include <QTimer>

#include <functional>

class QWidget;

namespace samplestat::testing {

// Runs a step once on the next window to show of those a finder picks, from within that
// window's own event loop, so the step may close it. Made before the action that shows the
// window; looks every interval (10 ms unless told) until the step has run or it is destroyed.
class WhenShown {
public:
    // The active popup, else the active modal window.
    static QWidget* popupOrModal();

    explicit WhenShown(std::function<void(QWidget*)> step,
                       std::function<QWidget*()> find = popupOrModal, int intervalMs = 10);

    bool ran = false;

private:
    void runOnceShown();

    std::function<void(QWidget*)> step_;
    std::function<QWidget*()> find_;
    int outerLoops_;
    QTimer timer_;
};

} // namespace samplestat::testing
