#pragma once

#include <QApplication>

namespace samplestat {

// The application, with every event's delivery guarded: running out of memory while an event
// is handled (an edit in the memo, say) shows the error box instead of ending the program,
// and the message loop goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace samplestat
