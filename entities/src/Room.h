/*
 * Holds a room as a plain value: the members are set together by the constructor and have no
 * setters, so a change means building a new Room and assigning it. Callers test isNull() before
 * they use the other getters, since a null room still answers them with its initial values.
 */
#pragma once

#include "RoomProperties.h"
#include "RoomType.h"

#include <QMetaType>
#include <QString>

// A public room or a private chat. The default value is the null room that look-ups
// answer when there is no such room.
class Room
{
public:
    Room() = default;
    Room(long long roomId, RoomType roomType, const QString &roomName, const RoomProperties &properties,
         long long createdUtcMillis, long long lastModifiedUtcMillis);

    // A flag of its own, not derived from the id, so no room id is reserved to mean "none".
    bool isNull() const { return m_isNull; }
    long long roomId() const { return m_roomId; }
    RoomType roomType() const { return m_roomType; }
    const QString &roomName() const { return m_roomName; }
    const RoomProperties &properties() const { return m_properties; }
    long long createdUtcMillis() const { return m_createdUtcMillis; }
    long long lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // The null flag takes part: a default Room differs from one constructed with id 0, Private, an
    // empty name, default properties and zero times.
    friend bool operator==(const Room &a, const Room &b)
    {
        return a.m_isNull == b.m_isNull && a.m_roomId == b.m_roomId && a.m_roomType == b.m_roomType
            && a.m_roomName == b.m_roomName && a.m_properties == b.m_properties
            && a.m_createdUtcMillis == b.m_createdUtcMillis
            && a.m_lastModifiedUtcMillis == b.m_lastModifiedUtcMillis;
    }
    friend bool operator!=(const Room &a, const Room &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_roomId = 0;
    RoomType m_roomType = RoomType::Private;
    QString m_roomName;
    RoomProperties m_properties;
    long long m_createdUtcMillis = 0;
    long long m_lastModifiedUtcMillis = 0;
};

Q_DECLARE_METATYPE(Room)
