#pragma once

#include <QString>

// Two-decimal percentages: 1 of 8 gives "12.50%".
class PercentFormatter
{
public:
    PercentFormatter() = delete;

    // A total of 0 gives "00.00%".
    static QString format(double value, double total);
    // An already scaled percentage, clamped to 0..100 (NaN gives 0).
    static QString format(double percent);
};
