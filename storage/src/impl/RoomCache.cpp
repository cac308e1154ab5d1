/*
 * Serves rooms from one in-memory set, which roomSet() fills with a full table read on first use.
 * Writes go to the wrapped DAO first and then to the set, and clear() drops the set so that the
 * next use reads the table again.
 */
#include "impl/RoomCache.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace storage_cache_impl {

RoomCache::RoomCache(RoomDao *roomDao)
    : m_roomDao(roomDao)
{
}

RoomCache::~RoomCache() = default;

qint64 RoomCache::nextRoomId()
{
    return m_roomDao->nextRoomId();
}

void RoomCache::insertOrReplaceRoom(const Room &room)
{
    // Looked up before the write: a set first loaded after it would already hold the room, and the
    // handler would not be told.
    const bool isNew = roomSet().findByRoomId(room.roomId()).isNull();
    m_roomDao->insertOrReplaceRoom(room);
    roomSet().insert(room);
    if (isNew && m_roomCreated)
        m_roomCreated(room.roomId());
}

Room RoomCache::findRoomByRoomId(qint64 roomId)
{
    return roomSet().findByRoomId(roomId);
}

RoomSet RoomCache::selectAllRooms()
{
    return roomSet();
}

void RoomCache::deleteRoomByRoomId(qint64 roomId)
{
    m_roomDao->deleteRoomByRoomId(roomId);
    roomSet().removeByRoomId(roomId);
}

void RoomCache::clear()
{
    m_roomSetPtr.reset();
}

QString RoomCache::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)), QString());
    if (m_roomSetPtr)
        helper.append(QStringLiteral("m_roomSetPtr->size()"), QString::number(m_roomSetPtr->size()));
    return helper.toString();
}

RoomSet &RoomCache::roomSet()
{
    if (!m_roomSetPtr)
        m_roomSetPtr = std::make_unique<RoomSet>(m_roomDao->selectAllRooms());
    return *m_roomSetPtr;
}

} // namespace storage_cache_impl
