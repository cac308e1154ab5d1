#pragma once

#include "prime/FlatSet.h"

#include <QString>

// How many cells of the member grid a user's tile claims: a wide block for users who
// stream their camera into the room, a large square for logged-in users, a small one for
// the others.
class InRoomUserWidgetCover
{
public:
    enum Value : quint8 {
        Landscape = 0,
        SquareLarge = 1,
        SquareMedium = 2,
    };

    InRoomUserWidgetCover(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    QString name() const;
    int rowCount() const;
    int columnCount() const;
    int cellCount() const { return rowCount() * columnCount(); }

    static const FlatSet<InRoomUserWidgetCover> &all();
    static InRoomUserWidgetCover nextRandom();

    friend bool operator==(InRoomUserWidgetCover a, InRoomUserWidgetCover b) { return a.m_value == b.m_value; }
    friend bool operator!=(InRoomUserWidgetCover a, InRoomUserWidgetCover b) { return a.m_value != b.m_value; }
    friend bool operator<(InRoomUserWidgetCover a, InRoomUserWidgetCover b) { return a.m_value < b.m_value; }

    Value m_value;
};
