#pragma once

#include "palette/MPalette.h"

#include <QColor>

namespace meetings_view_impl {

// The schedule's colours derived from the palette of the widget that draws.
struct ScheduleColors
{
    static QColor accent(const MPalette *palette) { return palette->accent(); }
    static QColor translucentAccent(const MPalette *palette)
    {
        QColor color = palette->accent();
        color.setAlpha(76);
        return color;
    }
    static QColor separator(const MPalette *palette)
    {
        return palette->isDark() ? QColor(255, 255, 255, 32) : QColor(0, 0, 0, 32);
    }
};

} // namespace meetings_view_impl
