#include "background_call.h"

#include <QPointer>
#include <QTimer>

#include <system_error>
#include <thread>

namespace samplestat {

BackgroundCall callInBackground(std::function<void()> work, std::chrono::milliseconds timeLimit,
                                QObject* context, std::function<void(CallEnding)> finish) {
    // Touched on the window's thread only.
    auto ended = std::make_shared<bool>(false);
    const QPointer<QObject> alive(context);
    auto end = [ended, alive, finish = std::move(finish)](CallEnding ending) {
        if (*ended)
            return;
        *ended = true;
        if (!alive.isNull())
            finish(ending);
    };
    // The work's thread hands over through an object of the window's thread that only that
    // handing over deletes, so it is there whenever the work returns, however late.
    auto* handover = new QObject;
    try {
        std::thread([work = std::move(work), handover, end]() mutable {
            work();
            QMetaObject::invokeMethod(
                handover,
                [handover, end = std::move(end)] {
                    end(CallEnding::Done);
                    handover->deleteLater();
                },
                Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        delete handover;
        QTimer::singleShot(0, context, [end] { end(CallEnding::NotStarted); });
        return BackgroundCall(ended);
    }
    QTimer::singleShot(timeLimit, context, [end] { end(CallEnding::TimedOut); });
    return BackgroundCall(ended);
}

} // namespace samplestat
