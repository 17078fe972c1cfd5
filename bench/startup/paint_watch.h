#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

namespace samplestat::bench {

// Watches a window until every widget of it that is visible has been painted once: the
// window's first complete paint. Then it quits the application.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window);

    bool complete() const { return complete_; }
    // The visible widgets not painted yet, for a report.
    QString unpainted() const;
    // When the paint was over, in steady-clock nanoseconds.
    long long completedAt() const { return completedAt_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allPainted() const { return unpainted().isEmpty(); }
    QList<const QWidget*> toPaint() const;

    QWidget& window_;
    QSet<const QObject*> painted_;
    bool complete_ = false;
    long long completedAt_ = 0;
};

} // namespace samplestat::bench
