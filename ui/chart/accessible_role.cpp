/*
 * Maps widget class names to accessible roles and serves them through a Qt accessibility factory,
 * which wraps matching widgets in a plain QAccessibleWidget.
 */
#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace samplestat {

namespace {

QHash<QString, QAccessible::Role>& roles() {
    static QHash<QString, QAccessible::Role> byClassName;
    return byClassName;
}

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    const auto role = roles().constFind(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (role == roles().constEnd() || widget == nullptr)
        return nullptr;
    return new QAccessibleWidget(widget, *role);
}

} // namespace

void giveAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role) {
    // An empty table means the factory is not installed yet, so this test must come before the
    // insert.
    if (roles().isEmpty())
        QAccessible::installFactory(interfaceFor);
    roles().insert(QString::fromLatin1(widgetClass.className()), role);
}

} // namespace samplestat
