#pragma once

#include <QHash>
#include <QList>

namespace ombrix_server_impl {

class ServerDatabase;

// Room members, read from the database once per room and kept sorted; whoever changes
// a membership forgets the room.
class RoomMemberCache
{
public:
    explicit RoomMemberCache(ServerDatabase &database) : m_database(database) {}

    // Empty for a room without members or without existence.
    const QList<qint64> &members(qint64 roomId);
    bool isMember(qint64 userId, qint64 roomId);
    void forget(qint64 roomId) { m_members.remove(roomId); }
    void clear() { m_members.clear(); }

private:
    ServerDatabase &m_database;
    QHash<qint64, QList<qint64>> m_members;
};

} // namespace ombrix_server_impl
