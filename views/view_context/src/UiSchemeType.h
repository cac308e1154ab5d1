#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

// The layout scheme of a profile's tab.
class UiSchemeType
{
public:
    enum Value : int {
        Single = 0,
        Split = 1,
        Carousel = 2,
    };

    UiSchemeType() = default;
    UiSchemeType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    // Single, after a critical log, for a number outside the enumeration.
    static UiSchemeType fromInt(int value);
    QString name() const;
    static const FlatSet<UiSchemeType> &all();

    friend bool operator==(UiSchemeType a, UiSchemeType b) { return a.m_value == b.m_value; }
    friend bool operator!=(UiSchemeType a, UiSchemeType b) { return a.m_value != b.m_value; }
    friend bool operator<(UiSchemeType a, UiSchemeType b) { return a.m_value < b.m_value; }

private:
    Value m_value = Single;
};

Q_DECLARE_METATYPE(UiSchemeType)
Q_DECLARE_METATYPE(UiSchemeType *)
