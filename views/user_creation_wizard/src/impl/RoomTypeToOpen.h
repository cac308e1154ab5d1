#pragma once

#include "prime/FlatSet.h"

#include <QString>

namespace user_creation_wizard_impl {

// Which of the new chats the client opens after the new user's first login.
class RoomTypeToOpen
{
public:
    enum Value : qint8 {
        DoNothing = 0,
        Private = 1,
        Public = 2,
    };

    constexpr RoomTypeToOpen(Value value = DoNothing) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // DoNothing, logged, for a number outside the enumeration.
    static RoomTypeToOpen fromInt(int value);
    static const FlatSet<RoomTypeToOpen> &all();

    QString name() const;
    QString displayName() const;

    constexpr bool operator==(const RoomTypeToOpen &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const RoomTypeToOpen &other) const { return m_value != other.m_value; }
    constexpr bool operator<(const RoomTypeToOpen &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

} // namespace user_creation_wizard_impl
