#pragma once

#include <QString>

// Byte counts as short texts in steps of 1024: 0B, 999B, 0.97KB, 1.49KB, 10.0KB, 100KB.
// The fraction is truncated, never rounded.
class DataSizeFormatter
{
public:
    DataSizeFormatter() = delete;

    static QString format(qint64 dataSize);
    // 0 "B" ... 6 "EB"; "?" for any other index.
    static QString toLengthUnit(int unitIndex);
    // ".dd" of a remainder below 1024.
    static QString toPercentOf1024(int remainder);
};
