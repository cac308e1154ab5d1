#pragma once

#include <QFont>
#include <QString>

namespace tex {

// The ink and advance of a text run at a pixel size of 1 (multiply by the size).
struct GlyphMetrics
{
    double advance = 0;
    // Ink above and below the baseline, never negative.
    double ascent = 0;
    double descent = 0;
    // The ink rectangle, y growing downwards from the baseline.
    double inkLeft = 0;
    double inkRight = 0;
    double inkTop = 0;
    double inkBottom = 0;
    bool hasInk = false;

    static GlyphMetrics measure(const QFont &font, const QString &text);
};

} // namespace tex
