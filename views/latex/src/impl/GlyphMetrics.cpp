/*
 * Measures text runs at one fixed reference size and divides by it, so callers scale the result by
 * their own pixel size. Results are cached by font key and text.
 */
#include "impl/GlyphMetrics.h"

#include "impl/Graphics2D_qt.h"

#include <QFontMetricsF>
#include <QHash>

namespace tex {

namespace {

// Bounded: formulas come from messages and may use any characters.
constexpr qsizetype kMaxCachedRuns = 4096;

} // namespace

GlyphMetrics GlyphMetrics::measure(const QFont &font, const QString &text)
{
    static QHash<QString, GlyphMetrics> cache;
    const QString key = font.key() + QLatin1Char('\x1f') + text;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();

    QFont reference = font;
    reference.setPixelSize(Graphics2D_qt::ReferencePixelSize);
    const QFontMetricsF metrics(reference);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double unit = 1.0 / Graphics2D_qt::ReferencePixelSize;
    GlyphMetrics result;
    result.advance = metrics.horizontalAdvance(text) * unit;
    result.hasInk = !ink.isEmpty();
    if (result.hasInk) {
        // Qt's y grows downwards, so ink above the baseline has a negative top: -70 at the
        // reference size of 100 gives an ascent of 0.7.
        result.ascent = qMax(0.0, -ink.top()) * unit;
        result.descent = qMax(0.0, ink.bottom()) * unit;
        result.inkLeft = ink.left() * unit;
        result.inkRight = ink.right() * unit;
        result.inkTop = ink.top() * unit;
        result.inkBottom = ink.bottom() * unit;
    }
    // The cache is emptied at once when full; results are returned by value, so callers keep
    // theirs.
    if (cache.size() >= kMaxCachedRuns)
        cache.clear();
    cache.insert(key, result);
    return result;
}

} // namespace tex
