#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace view_util_impl {

// A square-bounded letter tag of floor(size x ratio) device pixels, the ratio set on it;
// an invalid text colour keeps the drawer's white.
QImage roleTagImage(const QString &letter, const QColor &bgColor, const QColor &textColor, int size,
                    double devicePixelRatio);

} // namespace view_util_impl
