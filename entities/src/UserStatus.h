/*
 * Wraps the state enum in a small value type, so that conversion, naming and transition rules sit
 * beside the value.
 */
#pragma once

#include <QList>
#include <QString>

// Account life-cycle state and the allowed changes between states.
class UserStatus
{
public:
    // The numbers double as row and column indexes of the transition matrix, so they must stay
    // contiguous from 0 and match its order.
    enum Value : qint8 {
        Active = 0,
        Suspended = 1,
        DeletionInProgress = 2,
    };

    // Implicit on purpose of use: fromInt() returns plain enum values through it.
    constexpr UserStatus(Value value = Active) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static UserStatus fromInt(int value);
    QString name() const;
    static const QList<UserStatus> &all();

    bool isTransitionAllowed(Value newValue) const;

    constexpr bool operator==(const UserStatus &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const UserStatus &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
