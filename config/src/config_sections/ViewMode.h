#pragma once

#include "prime/FlatSet.h"

#include <QString>

// Layout of the main window.
class ViewMode
{
public:
    enum Value : qint16 {
        Single = 0,
        Split = 1,
        Mobile = 2,
    };

    constexpr ViewMode(Value value = Single) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives Single.
    static ViewMode fromInt(int value);
    QString name() const;
    static const FlatSet<ViewMode> &all();

    constexpr bool operator==(const ViewMode &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const ViewMode &other) const { return m_value != other.m_value; }
    constexpr bool operator<(const ViewMode &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};
