/*
 * A small value type around an enum, copied like a number; numbers from outside enter through
 * fromInt, and comparisons use the underlying value.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QString>

// The font rendering engine.
class FontEngineType
{
public:
    enum Value : qint16 {
        Unknown = 0,
        FreeType = 1,
        Direct2D = 2,
        CoreText = 3,
    };

    // Not explicit, so a bare enumerator converts by itself, as in the return of osStandard.
    constexpr FontEngineType(Value value = Unknown) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives Unknown.
    static FontEngineType fromInt(int value);
    QString name() const;
    static const FlatSet<FontEngineType> &all();
    static FontEngineType osStandard() { return FreeType; }

    constexpr bool operator==(const FontEngineType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const FontEngineType &other) const { return m_value != other.m_value; }
    // Orders by number, from Unknown up to CoreText.
    constexpr bool operator<(const FontEngineType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};
