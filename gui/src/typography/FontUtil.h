#pragma once

#include <QList>

class QFont;
class QPaintDevice;
class QPainter;
class QWidget;

// Font sizes: points and pixels, visible size steps, scaling and joined family lists.
class FontUtil
{
public:
    FontUtil() = delete;

    static double pxToPt(int px, double dpi);
    static int ptToPx(double pt, double dpi);
    // The size in points, or -1 when the font has none.
    static double fontSizePointF(const QFont &font);
    static void scaleFontSize(double factor, QFont *font);

    // Makes a point-sized font n visibly different sizes larger (n > 0) or smaller: each
    // step is the smallest change in half points that changes the x-height (the line
    // height at 144 DPI or more) of the text. A pixel-sized font is logged and left alone.
    static void stepFontSize(int n, QFont *font, const QPaintDevice *device);
    static void stepFontSize(int n, QWidget *widget);
    static void stepFontSize(int n, QPainter *painter);
    static void stepFontSize(int n, const QList<QWidget *> &widgets);

    // Turns a pixel-sized font into the point size that shows the same.
    static void ensureFontSizeInPoints(QFont *font);
    // A copy of a whose families are a's followed by b's.
    static QFont combineFontFamilies(const QFont &a, const QFont &b);
};
