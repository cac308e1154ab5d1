#pragma once

#include "mstyle/MStyle.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

// Compares two colours as 8-bit ARGB, printed as "#aarrggbb".
#define EXPECT_RGBA(actual, expected) \
    EXPECT_EQ(QColor(actual).name(QColor::HexArgb), QColor(expected).name(QColor::HexArgb))

namespace style_test {

// The application style over Fusion, installed once for the whole test program.
inline QStyle *appStyle()
{
    static QStyle *style = [] {
        QApplication::setStyle(MStyle::createInstance(QStyleFactory::create(QStringLiteral("Fusion"))));
        return QApplication::style();
    }();
    return style;
}

// A plain Fusion style for comparisons, owned by the caller.
inline QStyle *fusion()
{
    static QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

// The widget painted on an opaque white image (or transparent), at ratio 1.
inline QImage renderWidget(QWidget *widget, bool transparent = false)
{
    widget->ensurePolished();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Colour of a pixel, unpremultiplied.
inline QColor pixel(const QImage &image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixelColor(x, y);
}

// The top colour over the bottom one.
inline QColor over(const QColor &bottom, const QColor &top)
{
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    if (a <= 0)
        return QColor(0, 0, 0, 0);
    auto channel = [&](double t, double b) {
        return qRound((t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a);
    };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                  channel(top.blue(), bottom.blue()), qRound(a * 255));
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace style_test
