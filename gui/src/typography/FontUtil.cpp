/*
 * Converts font sizes between units and changes them in steps that can be seen on screen. The
 * stepping code tries half-point sizes and measures each with the font's metrics, because hinting
 * and rounding can make neighbouring sizes look alike. The overloads for widgets and painters copy
 * the font, step the copy and set it back. The stepping works on points only, so pixel-sized fonts
 * go through ensureFontSizeInPoints first.
 */
#include "typography/FontUtil.h"

#include "dpi/DpiInfo.h"

#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// Bounds the search of one stepFontSize call (in half points) and its floor, so a font
// whose metrics never change cannot keep it going.
constexpr int MaxStepIterations = 400;
constexpr double SmallestPointSize = 1.0;

} // namespace

double FontUtil::pxToPt(int px, double dpi)
{
    // A point is 1/72 inch: 16 px at 96 DPI are 12 pt.
    return px * 72 / dpi;
}

int FontUtil::ptToPx(double pt, double dpi)
{
    return qRound(dpi * (pt / 72));
}

double FontUtil::fontSizePointF(const QFont &font)
{
    // Qt reports -1 for the unit a font was not sized in, so a pixel size is converted with the
    // font's own DPI.
    const double p = font.pointSizeF();
    if (!qFuzzyCompare(p, -1.0))
        return p;
    if (font.pointSize() != -1)
        return font.pointSize();
    if (font.pixelSize() != -1)
        return pxToPt(font.pixelSize(), QFontMetrics(font).fontDpi());
    return -1;
}

void FontUtil::scaleFontSize(double factor, QFont *font)
{
    // The font keeps the unit it was sized in; a pixel size is rounded to a whole number.
    if (font->pixelSize() != -1)
        font->setPixelSize(qRound(font->pixelSize() * factor));
    else if (!qFuzzyCompare(font->pointSizeF(), -1.0))
        font->setPointSizeF(font->pointSizeF() * factor);
}

void FontUtil::stepFontSize(int n, QFont *font, const QPaintDevice *device)
{
    if (font->pointSize() == -1) {
        qCritical() << "The font size must be set in points.";
        return;
    }
    if (n == 0)
        return;
    const bool byLineHeight = DpiInfo::estimatedDpi(device) >= 144;
    auto metric = [byLineHeight](const QFont &f) {
        const QFontMetrics metrics(f);
        return byLineHeight ? metrics.height() : metrics.xHeight();
    };

    const double original = font->pointSizeF();
    const double step = n > 0 ? 0.5 : -0.5;
    const int wanted = std::abs(n);
    double size = original;
    int reference = metric(*font);
    if (reference < 1)
        return;
    int changes = 0;
    // The first pass measures the starting size, so it normally matches the reference and only
    // moves on by half a point. With n = 2 from 10 pt, if the metric first differs at 11 and again
    // at 12, the font ends at 12.
    for (int i = 0; i < MaxStepIterations; ++i) {
        if (size < SmallestPointSize)
            return; // as small as it goes: keep the last size tried
        font->setPointSizeF(size);
        const int m = metric(*font);
        if (m == reference) {
            size += step;
            continue;
        }
        if (++changes == wanted)
            return;
        size += step;
        if (m < 1)
            return;
        // The next change is counted against the size just reached, not against the original.
        reference = m;
    }
    font->setPointSizeF(original); // no visible change within reach
}

void FontUtil::stepFontSize(int n, QWidget *widget)
{
    QFont font = widget->font();
    stepFontSize(n, &font, nullptr);
    widget->setFont(font);
}

void FontUtil::stepFontSize(int n, QPainter *painter)
{
    QFont font = painter->font();
    stepFontSize(n, &font, nullptr);
    painter->setFont(font);
}

void FontUtil::stepFontSize(int n, const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        stepFontSize(n, widget);
}

void FontUtil::ensureFontSizeInPoints(QFont *font)
{
    if (font->pixelSize() == -1)
        return;
    const double dpi = QFontMetrics(*font).fontDpi();
    // A size that truncates to 0 points would be refused and leave the font in pixels.
    font->setPointSize(qMax(1, static_cast<int>(font->pixelSize() * 72 / dpi)));
    // One step up and one down undo the truncation: 13 px at 96 DPI are 9.75 pt, cut to 9; if the
    // metric changes at 10, the way back stops at 9.5, the largest half-point size that looks like
    // 9.
    stepFontSize(1, font, nullptr);
    stepFontSize(-1, font, nullptr);
}

QFont FontUtil::combineFontFamilies(const QFont &a, const QFont &b)
{
    auto familiesOf = [](const QFont &font) {
        const QStringList families = font.families();
        return families.isEmpty() ? QStringList{font.family()} : families;
    };
    QFont result = a;
    result.setFamilies(familiesOf(a) + familiesOf(b));
    return result;
}
