#pragma once

#include <QPointF>
#include <QString>

#include <iomanip>
#include <ostream>

// Readable test messages for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << std::setprecision(17) << '(' << point.x() << ", " << point.y() << ')';
}
