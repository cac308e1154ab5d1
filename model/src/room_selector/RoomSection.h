#pragma once

#include "prime/FlatSet.h"

#include <QString>

// A section of the room list.
class RoomSection
{
public:
    enum Value : quint8 {
        Pinned = 0,
        Private = 1,
        Group = 2,
        Archived = 3,
    };

    RoomSection(Value value = Pinned) : m_value(value) {}

    // Pinned, logged, for a number outside the list.
    static RoomSection fromInt(int intValue);
    // False, logged and with the target unchanged, for a number outside the list.
    static bool fromInt(int intValue, RoomSection *section);
    // Pinned, Private, Group, Archived.
    static const FlatSet<RoomSection> &all();

    Value value() const { return m_value; }
    QString name() const;
    QString displayName() const;

    friend bool operator==(RoomSection a, RoomSection b) { return a.m_value == b.m_value; }
    friend bool operator!=(RoomSection a, RoomSection b) { return a.m_value != b.m_value; }
    friend bool operator<(RoomSection a, RoomSection b) { return a.m_value < b.m_value; }

private:
    Value m_value;
};
