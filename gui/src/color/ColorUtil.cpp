/*
 * Works on colours by compositing, averaging, inverting and rotating them in RGB space, and
 * derives greyed looks through HslFilter. The list form of compositing hands over to the pointer
 * form, which folds the two-colour form from bottom to top. The filters are function-local
 * statics, built on first use and then only read, so the calls need no particular order.
 */
#include "color/ColorUtil.h"

#include "color/HslFilter.h"

#include <QMatrix4x4>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace {

const HslFilter &desaturating()
{
    static const HslFilter filter(0, -100, 0, QColor());
    return filter;
}

struct DisabledFilters
{
    HslFilter first;
    HslFilter second;
};

// The first filter greys the colour and moves it 60 percent toward white or black; the second
// moves it 20 percent back. In the light set black goes 0, 153, 123 and white ends at 204; in the
// dark set results run from 51 to 132.
const DisabledFilters &disabledFilters(bool darkTheme)
{
    static const DisabledFilters light{HslFilter(0, -100, 60, QColor()), HslFilter(0, 0, -20, QColor())};
    static const DisabledFilters dark{HslFilter(0, -100, -60, QColor()), HslFilter(0, 0, 20, QColor())};
    return darkTheme ? dark : light;
}

} // namespace

QColor ColorUtil::combineColors(const QColor &bottom, const QColor &top)
{
    const double a2 = top.alphaF();
    if (a2 == 0.0)
        return bottom;
    if (a2 == 1.0)
        return top;
    const double a1 = bottom.alphaF();
    // The top alpha is above 0 here, so alpha is too and mix can divide by it. Half-opaque white
    // over opaque black gives alpha 1 and channels of 0.5.
    const double alpha = a1 * (1 - a2) + a2;
    auto mix = [&](double b, double t) { return static_cast<float>((b * a1 * (1 - a2) + t * a2) / alpha); };
    return QColor::fromRgbF(mix(bottom.redF(), top.redF()), mix(bottom.greenF(), top.greenF()),
                            mix(bottom.blueF(), top.blueF()), static_cast<float>(alpha));
}

QColor ColorUtil::combineColors(const QColor *colors, qint64 count)
{
    // Tested before the first element is read, so the pointer of an empty list is never
    // dereferenced.
    if (count <= 0)
        return QColor();
    QColor result = colors[0];
    for (qint64 i = 1; i < count; ++i)
        result = combineColors(result, colors[i]);
    return result;
}

QColor ColorUtil::combineColors(const QList<QColor> &colors)
{
    return combineColors(colors.constData(), colors.size());
}

QColor ColorUtil::arithmeticMean(const QList<QColor> &colors)
{
    if (colors.isEmpty())
        return QColor();
    qint64 r = 0, g = 0, b = 0;
    for (const QColor &c : colors) {
        r += c.red();
        g += c.green();
        b += c.blue();
    }
    const qint64 n = colors.size();
    // Integer division drops the fraction: reds of 10 and 13 give 11.
    return QColor(int(r / n), int(g / n), int(b / n));
}

QColor ColorUtil::inverted(const QColor &color)
{
    if (!color.isValid())
        return color;
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
}

bool ColorUtil::isBright(const QColor &color)
{
    // Full desaturation sets the three channels to their mean, so red alone tells the brightness:
    // pure yellow gives 170 and is bright, pure red gives 85 and is not.
    return desaturating().apply(color).red() > 128;
}

QColor ColorUtil::disabledColor(const QColor &color, bool darkTheme)
{
    const DisabledFilters &filters = disabledFilters(darkTheme);
    return filters.second.apply(filters.first.apply(color));
}

QImage ColorUtil::disabledImage(const QImage &image, bool darkTheme)
{
    const DisabledFilters &filters = disabledFilters(darkTheme);
    return filters.second.apply(filters.first.apply(image));
}

QColor ColorUtil::rotateRgbColorInToneDirection(const QColor &color, const QColor &tone, double fraction)
{
    const QVector3D v(color.redF(), color.greenF(), color.blueF());
    const QVector3D t(tone.redF(), tone.greenF(), tone.blueF());
    const QVector3D unitV = v.normalized();
    const QVector3D unitT = t.normalized();
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Rounding can push the dot product of two equal directions just past 1.
    const float angle = std::acos(std::clamp(QVector3D::dotProduct(unitV, unitT), -1.0f, 1.0f));
    const QVector3D axis = QVector3D::crossProduct(unitV, unitT);
    QMatrix4x4 matrix;
    matrix.rotate(static_cast<float>(angle * 57.29578 * fraction), axis);
    const QVector3D w = matrix.map(v);
    // Rotation keeps the vector's length, so a component may pass 1: white turned fully to red
    // reaches about 1.73, and a k of about 0.58 brings it back.
    float k = 1;
    // Only positive components can exceed 1; a tiny negative one left by the rotation
    // must not turn the scale negative.
    for (int i = 0; i < 3; ++i) {
        if (w[i] > 0)
            k = std::min(k, 1 / w[i]);
    }
    auto channel = [&](float c) { return std::clamp(static_cast<int>(k * c * 255), 0, 255); };
    return QColor(channel(w.x()), channel(w.y()), channel(w.z()), color.alpha());
}
