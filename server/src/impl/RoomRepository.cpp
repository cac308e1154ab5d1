/*
 * Reads and writes rooms and memberships, with one statement object per query. The helpers at the
 * top pair each SELECT head with a reader of its columns, so a query adds only its conditions.
 * Creating and deleting a room share one property that keeps used ids from coming back, and edits
 * of a room go through updateAndTouch with the current time. Membership writes touch the
 * membership table only.
 */
#include "impl/RoomRepository.h"

#include "impl/SqlStatement.h"

namespace ombrix_server_impl {

namespace {

constexpr const char *NextRoomIdProperty = "next_room_id";

// The column order is a contract with readRoom, which reads by position: a column put in the
// middle here shifts the indexes there.
QByteArray roomSql(const char *rest)
{
    return QByteArray("SELECT id, room_type, name, properties, created_utc_ms, last_modified_utc_ms FROM room ") + rest;
}

Room readRoom(const SqlStatement &row)
{
    return Room(row.int64(0), RoomType::fromInt(int(row.int64(1))), row.text(2),
                RoomProperties::fromByteArray(row.blob(3)), row.int64(4), row.int64(5));
}

QByteArray relationSql(const char *rest)
{
    return QByteArray("SELECT user_id, room_id, is_moderator, properties FROM membership ") + rest;
}

UserToRoomRelation readRelation(const SqlStatement &row)
{
    // The is_moderator column decides, whatever the blob says. Rows written by addMembership have
    // the flag in the column and no properties of their own.
    UserToRoomRelationProperties properties = UserToRoomRelationProperties::fromByteArray(row.blob(3));
    properties.setModerator(row.int64(2) != 0);
    return UserToRoomRelation(row.int64(0), row.int64(1), properties);
}

} // namespace

qint64 RoomRepository::addRoom(const QString &name, qint64 createdUtcInMillis, RoomType type)
{
    // ?2 is used twice, so a new room's last-modified time equals its creation time. The id is
    // left to the database here, while createRoom gets it from insertWithNewId.
    SqlStatement insert(db(), "INSERT INTO room (name, created_utc_ms, last_modified_utc_ms, room_type)"
                              " VALUES (?1, ?2, ?2, ?3)");
    insert.bind(1, name).bind(2, createdUtcInMillis).bind(3, qint64(type.value()));
    return insert.runInsert();
}

bool RoomRepository::addMembership(qint64 userId, qint64 roomId, bool isModerator)
{
    // On a conflict REPLACE deletes the old row first, so the columns not named here, properties
    // among them, fall back to their defaults.
    SqlStatement insert(db(), "INSERT OR REPLACE INTO membership (user_id, room_id, is_moderator) VALUES (?1, ?2, ?3)");
    insert.bind(1, userId).bind(2, roomId).bind(3, qint64(isModerator ? 1 : 0));
    return insert.run();
}

bool RoomRepository::isMember(qint64 userId, qint64 roomId)
{
    SqlStatement select(db(), "SELECT 1 FROM membership WHERE user_id = ?1 AND room_id = ?2");
    select.bind(1, userId).bind(2, roomId);
    return select.hasRow();
}

QList<qint64> RoomRepository::roomMemberIds(qint64 roomId)
{
    // The order is needed: RoomMemberCache::isMember runs a binary search on this list.
    SqlStatement select(db(), "SELECT user_id FROM membership WHERE room_id = ?1 ORDER BY user_id");
    select.bind(1, roomId);
    return readRows(select, [](const SqlStatement &row) { return row.int64(0); });
}

Room RoomRepository::findRoom(qint64 roomId)
{
    return rowById(roomSql("WHERE id = ?1"), roomId, readRoom);
}

RoomSet RoomRepository::roomsByIds(const FlatSet<qint64> &roomIds)
{
    // The ids travel as one JSON array in a single parameter, so the statement stays the same
    // however many there are. An id without a room yields no row, so the set can be smaller than
    // the ids asked for.
    return RoomSet(rowsOfIds(roomSql("WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"), roomIds, readRoom));
}

Room RoomRepository::findPrivateRoom(qint64 firstUserId, qint64 secondUserId)
{
    // With equal ids the join below would match a membership with itself and find a private room
    // the user has with somebody else.
    if (firstUserId == secondUserId)
        return Room();
    // The self-join keeps the rooms in which both users have a row. Should several match, the
    // lowest id wins, so repeated calls agree.
    SqlStatement select(db(), roomSql("WHERE room_type = ?3 AND id IN (SELECT a.room_id FROM membership AS a"
                                      " JOIN membership AS b ON b.room_id = a.room_id"
                                      " WHERE a.user_id = ?1 AND b.user_id = ?2) ORDER BY id LIMIT 1"));
    select.bind(1, firstUserId).bind(2, secondUserId).bind(3, qint64(RoomType(RoomType::Private).value()));
    return select.hasRow() ? readRoom(select) : Room();
}

qint64 RoomRepository::createRoom(RoomType type, const QString &name, const RoomProperties &properties,
                                  const QList<std::pair<qint64, bool>> &members, qint64 nowUtcInMillis)
{
    // A deleted room's id is never given again: clients may still hold the room.
    return m_connection.insertWithNewId("room", NextRoomIdProperty, [&](qint64 roomId) {
        {
            // The room comes before its memberships, whose foreign key needs it, and the inner
            // block ends this statement before theirs begin.
            SqlStatement insert(db(), "INSERT INTO room (id, name, created_utc_ms, last_modified_utc_ms, room_type,"
                                      " properties) VALUES (?1, ?2, ?3, ?3, ?4, ?5)");
            insert.bind(1, roomId).bind(2, name).bind(3, nowUtcInMillis).bind(4, qint64(type.value()))
                .bind(5, properties.toByteArray());
            if (!insert.run())
                return false;
        }
        for (const auto &[userId, isModerator] : members) {
            // The flag is set in the properties as well as in the column, so both start out from
            // the same value.
            UserToRoomRelationProperties relation;
            relation.setModerator(isModerator);
            SqlStatement insert(db(), "INSERT INTO membership (user_id, room_id, is_moderator, properties)"
                                      " VALUES (?1, ?2, ?3, ?4)");
            insert.bind(1, userId).bind(2, roomId).bind(3, qint64(isModerator ? 1 : 0)).bind(4, relation.toByteArray());
            if (!insert.run())
                return false;
        }
        return true;
    });
}

bool RoomRepository::renameRoom(qint64 roomId, const QString &name, qint64 nowUtcInMillis)
{
    // The callback binds ?3 alone; the room id and the time are handed to updateAndTouch itself.
    return updateAndTouch("room", "name = ?3", roomId, nowUtcInMillis,
                          [&](SqlStatement &update) { update.bind(3, name); });
}

bool RoomRepository::setRoomProperties(qint64 roomId, const RoomProperties &properties, qint64 nowUtcInMillis)
{
    return updateAndTouch("room", "properties = ?3", roomId, nowUtcInMillis,
                          [&](SqlStatement &update) { update.bind(3, properties.toByteArray()); });
}

bool RoomRepository::deleteRoom(qint64 roomId)
{
    // Both steps share one transaction: a room deleted without its id being kept taken could see
    // that id given to another room.
    return m_connection.transaction([&] {
        // The foreign keys take the memberships, messages, attachments and picture along.
        return deleteById("room", roomId) && m_connection.keepIdTaken(NextRoomIdProperty, roomId);
    });
}

FlatSet<qint64> RoomRepository::roomIdsOfUser(qint64 userId)
{
    SqlStatement select(db(), "SELECT room_id FROM membership WHERE user_id = ?1 ORDER BY room_id");
    select.bind(1, userId);
    return readIds(select);
}

FlatSet<qint64> RoomRepository::userIdsMetInRooms(const FlatSet<qint64> &roomIds)
{
    // UNION drops the users found by both halves, and ?1 serves both subqueries with one bind. The
    // second half brings in authors who have left the room but whose messages are still there.
    SqlStatement select(db(), "SELECT user_id FROM membership WHERE room_id IN (SELECT value FROM json_each(?1))"
                              " UNION SELECT DISTINCT author_id FROM text_message"
                              " WHERE room_id IN (SELECT value FROM json_each(?1)) ORDER BY 1");
    select.bind(1, sqlIdList(roomIds));
    return readIds(select);
}

FlatSet<qint64> RoomRepository::userIdsSharingRoomsWith(qint64 userId)
{
    // The join also matches the user's own row, so the result contains the user too as soon as
    // there is one membership; without rooms it is empty.
    SqlStatement select(db(), "SELECT DISTINCT other.user_id FROM membership AS mine"
                              " JOIN membership AS other ON other.room_id = mine.room_id"
                              " WHERE mine.user_id = ?1 ORDER BY 1");
    select.bind(1, userId);
    return readIds(select);
}

UserToRoomRelationSet RoomRepository::relationsOfRooms(const FlatSet<qint64> &roomIds)
{
    return UserToRoomRelationSet(rowsOfIds(
        relationSql("WHERE room_id IN (SELECT value FROM json_each(?1)) ORDER BY user_id, room_id"), roomIds,
        readRelation));
}

UserToRoomRelation RoomRepository::findRelation(qint64 userId, qint64 roomId)
{
    SqlStatement select(db(), relationSql("WHERE user_id = ?1 AND room_id = ?2"));
    select.bind(1, userId).bind(2, roomId);
    return select.hasRow() ? readRelation(select) : UserToRoomRelation();
}

bool RoomRepository::setRelationProperties(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties)
{
    SqlStatement update(db(), "UPDATE membership SET is_moderator = ?3, properties = ?4 WHERE user_id = ?1 AND room_id = ?2");
    // The column is written along with the blob because readRelation takes the flag from the
    // column; with the blob alone, a changed flag would read back as the old one.
    update.bind(1, userId).bind(2, roomId).bind(3, qint64(properties.isModerator() ? 1 : 0)).bind(4, properties.toByteArray());
    return update.runOnOneRow();
}

bool RoomRepository::removeMembership(qint64 userId, qint64 roomId)
{
    SqlStatement remove(db(), "DELETE FROM membership WHERE user_id = ?1 AND room_id = ?2");
    remove.bind(1, userId).bind(2, roomId);
    return remove.runOnOneRow();
}

FlatSet<qint64> RoomRepository::joinAutoAddRooms(qint64 userId)
{
    FlatSet<qint64> joined;
    SqlStatement select(db(), roomSql("WHERE room_type = ?1 ORDER BY id"));
    select.bind(1, qint64(RoomType(RoomType::Public).value()));
    // readRows has the complete list before the loop starts, so the inserts below do not run in
    // the middle of this query.
    for (const Room &room : readRows(select, readRoom)) {
        // isMember has to come before addMembership, which would replace the row of a member
        // already there and take away a moderator flag. A room whose insert fails is left out of
        // the result, and the loop goes on.
        if (room.properties().autoAddNewUsersToThisRoom() && !isMember(userId, room.roomId())
            && addMembership(userId, room.roomId(), false))
            joined.insert(room.roomId());
    }
    return joined;
}

} // namespace ombrix_server_impl
