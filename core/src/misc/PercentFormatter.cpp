/*
 * Formats a ratio as a percentage by rounding it to whole hundredths of a percent and then padding
 * the decimals that number formatting drops.
 */
#include "misc/PercentFormatter.h"

#include <algorithm>
#include <cmath>
#include <limits>

QString PercentFormatter::format(double value, double total)
{
    if (total == 0)
        return QStringLiteral("00.00%");
    // 1 of 8 gives 1250, then 12.5, and the missing zero is added below: "12.50%".
    double scaled = std::round(value / total * 10000.0);
    // Rounded to a 32-bit integer; out-of-range and NaN ratios are pinned instead of overflowing.
    if (std::isnan(scaled))
        scaled = 0;
    // Must follow the NaN test, since clamp would let NaN through to the int conversion.
    scaled = std::clamp(scaled, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    const QString number = QString::number(int(scaled) / 100.0, 'g', 6);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    // No decimals at all: 100 becomes "100.00%".
    if (point < 0)
        return number + QStringLiteral(".00%");
    if (number.size() - point - 1 == 1)
        return number + QStringLiteral("0%");
    return number + QLatin1Char('%');
}

QString PercentFormatter::format(double percent)
{
    if (std::isnan(percent))
        percent = 0;
    return format(std::clamp(percent, 0.0, 100.0), 100.0);
}
