/*
 * Wraps a one-byte enum in a small value class that converts implicitly from its enumerators,
 * compares by number and, through the metatype declaration, can travel in a QVariant.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

// Public room (a group chat) or private room (a private chat).
class RoomType
{
public:
    enum Value : quint8 {
        Private = 0,
        Public = 1,
    };

    RoomType() = default;
    RoomType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static RoomType fromInt(int value);
    QString name() const;
    static const FlatSet<RoomType> &all();

    friend bool operator==(RoomType a, RoomType b) { return a.m_value == b.m_value; }
    friend bool operator!=(RoomType a, RoomType b) { return a.m_value != b.m_value; }
    // Orders by number, so Private comes before Public.
    friend bool operator<(RoomType a, RoomType b) { return a.m_value < b.m_value; }

private:
    Value m_value = Private;
};

Q_DECLARE_METATYPE(RoomType)
