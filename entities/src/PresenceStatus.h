/*
 * Wraps a status number in a small value type that compares by that number. Numbers from outside
 * enter through fromInt(), which checks them, while the constructor takes a Value as it is.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

// A user's presence. The number 4 is no status.
class PresenceStatus
{
public:
    // The order of the numbers carries meaning: isLoggedIn() tests for above 1, so Undefined and
    // Offline must stay below the logged-in statuses.
    enum Value : quint8 {
        Undefined = 0,
        Offline = 1,
        Available = 2,
        Away = 3,
        BusyWorking = 5,
        Sleeping = 6,
        BusyMeeting = 7,
    };

    PresenceStatus() = default;
    // Implicit, so that fromInt() can return a bare enumerator such as Undefined.
    PresenceStatus(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    // Every status above Offline.
    bool isLoggedIn() const { return m_value > Offline; }

    static PresenceStatus fromInt(int intValue);
    QString name() const;
    QString displayName() const;
    static const FlatSet<PresenceStatus> &all();

    friend bool operator==(PresenceStatus a, PresenceStatus b) { return a.m_value == b.m_value; }
    friend bool operator!=(PresenceStatus a, PresenceStatus b) { return a.m_value != b.m_value; }
    friend bool operator<(PresenceStatus a, PresenceStatus b) { return a.m_value < b.m_value; }

private:
    Value m_value = Undefined;
};

Q_DECLARE_METATYPE(PresenceStatus)
