#include "impl/RoomMemberCache.h"

#include "impl/ServerDatabase.h"

#include <algorithm>

namespace ombrix_server_impl {

const QList<qint64> &RoomMemberCache::members(qint64 roomId)
{
    static const QList<qint64> none;
    auto it = m_members.find(roomId);
    if (it == m_members.end()) {
        QList<qint64> members = m_database.roomMemberIds(roomId);
        // Ids of rooms without members (or without existence) come from clients: not kept.
        if (members.isEmpty())
            return none;
        it = m_members.insert(roomId, std::move(members));
    }
    return *it;
}

bool RoomMemberCache::isMember(qint64 userId, qint64 roomId)
{
    const QList<qint64> &roomMembers = members(roomId);
    return std::binary_search(roomMembers.cbegin(), roomMembers.cend(), userId);
}

} // namespace ombrix_server_impl
