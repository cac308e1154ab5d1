/*
 * Binds the generic EntitySet to Room with the room id as its key, then offers the key-based
 * operations under room names and adds filters that return new sets and leave the original
 * unchanged.
 */
#pragma once

#include "EntitySet.h"
#include "Room.h"

#include "prime/FlatSet.h"

#include <QList>
#include <QString>

// Stands ahead of RoomSet so that it is known before EntitySet<Room> is instantiated as the base
// class.
template <>
struct EntityPrimaryKey<Room>
{
    static long long of(const Room &room) { return room.roomId(); }
};

// Rooms ascending by room id, one per id.
class RoomSet : public EntitySet<Room>
{
public:
    RoomSet() = default;
    explicit RoomSet(const QList<Room> &rooms) : EntitySet<Room>(rooms) {}

    Room findByRoomId(long long roomId) const { return findByPrimaryKey(roomId); }
    void removeByRoomId(long long roomId) { removeByPrimaryKey(roomId); }
    FlatSet<long long> roomIds() const { return primaryKeys(); }

    RoomSet roomsByRoomIds(const FlatSet<long long> &roomIds) const;
    RoomSet roomsByRoomType(RoomType roomType) const;
    RoomSet roomsByRoomTypes(const FlatSet<RoomType> &roomTypes) const;

    QString toString() const;

private:
    static RoomSet fromSortedList(const QList<Room> &rooms);
};
