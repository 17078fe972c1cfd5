#pragma once

#include <QAccessible>

struct QMetaObject;

namespace samplestat {

// Presents every widget of the class to a screen reader as a plain widget of the role: its
// accessible name and description, and its child widgets as its children. Qt presents a scroll
// area as its viewport and scroll bars only, which would hide a chart's legend, and a top-level
// plain widget as a filler rather than a window.
void giveAccessibleRole(const QMetaObject& widgetClass, QAccessible::Role role);

} // namespace samplestat
