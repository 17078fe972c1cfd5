/*
 * Registers with Qt, once per process, a factory that gives a ChartView a plain widget interface
 * in the chart role and returns null for other class names.
 */
#include "chart_accessibility.h"

#include "chart_view.h"

#include <QAccessibleWidget>

namespace samplestat {

namespace {

QAccessibleInterface* chartInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(ChartView::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

} // namespace

void installChartAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(chartInterface);
        return true;
    }();
    (void)installed;
}

} // namespace samplestat
