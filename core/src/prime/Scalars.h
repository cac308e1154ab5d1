#pragma once

#include <QString>

// Text to number. Each returns false, leaving the target untouched, when the text is
// not a number or does not fit the target type. Base 0 takes the base from a C-style
// prefix.
class Scalars
{
public:
    Scalars() = delete;

    static bool fromString(const QString &text, qint8 *value, int base);
    static bool fromString(const QString &text, quint8 *value, int base);
    static bool fromString(const QString &text, qint16 *value, int base);
    static bool fromString(const QString &text, quint16 *value, int base);
    static bool fromString(const QString &text, int *value, int base);
    static bool fromString(const QString &text, uint *value, int base);
    static bool fromString(const QString &text, qint64 *value, int base);
    static bool fromString(const QString &text, quint64 *value, int base);
    static bool fromString(const QString &text, float *value);
    static bool fromString(const QString &text, double *value);
};
