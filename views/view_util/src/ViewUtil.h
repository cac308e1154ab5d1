#pragma once

#include <QMargins>
#include <QPen>

class QWidget;

// Drawing helpers shared by the views.
class ViewUtil
{
public:
    ViewUtil() = delete;

    // The one look of an accent: a dotted, round-capped line two dip wide in the
    // widget's accent colour, lightened.
    static QPen accentPen(const QWidget *widget);
    // The accent rectangle inside the widget less the margins, inset by half the pen.
    static void drawAccentRect(QWidget *widget, const QMargins &margins);
    static void drawAccentRect(QWidget *widget);
};
