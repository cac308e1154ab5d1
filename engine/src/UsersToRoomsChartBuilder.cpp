/*
 * Collects the users, rooms and relations that make up one chart, with users and rooms reduced to
 * ids and last-modified times. build() picks the rooms, asks users() for the matching users and
 * then loads the relations of exactly those rooms. Everything is read from the engines on each
 * call.
 */
#include "UsersToRoomsChartBuilder.h"

#include "Engine.h"
#include "EngineError.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>

UserSet UsersToRoomsChartBuilder::users(bool isMaster) const
{
    const User target = m_engine->userEngine()->findUserByUserId(m_targetUserId);
    UserSet result;
    if (isMaster && !target.isAdmin()) {
        const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(m_targetUserId);
        QList<qint64> userIds;
        for (const qint64 roomId : roomIds)
            userIds.append(m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId).values());
        // Authors are added because someone may have written in a room without being among its
        // present members.
        for (const qint64 roomId : roomIds)
            userIds.append(m_engine->textMessageEngine()->userIdsWhoCreatedTextMessagesInRoom(roomId).values());
        result = m_engine->userEngine()->usersByUserIds(FlatSet<qint64>(userIds));
    } else {
        result = m_engine->userEngine()->allUsers();
    }
    const User again = m_engine->userEngine()->findUserByUserId(m_targetUserId);
    // An unknown target is logged, and the chart is still built from the users found so far.
    if (again.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(m_targetUserId);
        return result;
    }
    // Puts the target in the chart even when it has no rooms and so was not met in any.
    result.insert(again);
    return result;
}

UsersToRoomsChart UsersToRoomsChartBuilder::build(bool isMaster) const
{
    // Administrators get no exception here: their master chart lists all users but only their own
    // rooms.
    const RoomSet rooms = isMaster ? m_engine->roomEngine()->roomsByUserId(m_targetUserId)
                                   : m_engine->roomEngine()->allRooms();
    const UserSet chartUsers = users(isMaster);
    EntityIdToLastModifiedMap userMap;
    for (const User &user : chartUsers)
        userMap.insert(user.userId(), user.lastModifiedUtcMillis());
    EntityIdToLastModifiedMap roomMap;
    for (const Room &room : rooms)
        roomMap.insert(room.roomId(), room.lastModifiedUtcMillis());
    const UserToRoomRelationSet relations
        = m_engine->userToRoomRelationEngine()->userToRoomRelationsByRoomIds(rooms.roomIds());
    return UsersToRoomsChart(m_targetUserId, userMap, roomMap, relations);
}
