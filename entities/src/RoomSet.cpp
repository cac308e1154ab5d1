/*
 * Narrows a room set by id or by type and prints it: each filter hands a predicate to selected()
 * and wraps the resulting list through fromSortedList().
 */
#include "RoomSet.h"

#include "prime/StringUtil.h"

RoomSet RoomSet::fromSortedList(const QList<Room> &rooms)
{
    RoomSet result;
    // The list goes straight into m_entities, past the list constructor, so it must already ascend
    // by room id without duplicates.
    result.m_entities = rooms;
    return result;
}

RoomSet RoomSet::roomsByRoomIds(const FlatSet<long long> &roomIds) const
{
    return fromSortedList(selected([&](const Room &room) { return roomIds.contains(room.roomId()); }));
}

RoomSet RoomSet::roomsByRoomType(RoomType roomType) const
{
    return fromSortedList(selected([&](const Room &room) { return room.roomType() == roomType; }));
}

RoomSet RoomSet::roomsByRoomTypes(const FlatSet<RoomType> &roomTypes) const
{
    return fromSortedList(selected([&](const Room &room) { return roomTypes.contains(room.roomType()); }));
}

QString RoomSet::toString() const
{
    QStringList items;
    items.reserve(m_entities.size());
    for (const Room &room : m_entities)
        items.append(room.toString());
    // An empty set prints as the class name followed by "[]".
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + QLatin1Char('[')
        + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
