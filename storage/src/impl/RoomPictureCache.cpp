/*
 * Passes each room picture operation straight to the wrapped DAO and holds no state beyond that
 * pointer, so images take up no memory here and a read shows what the DAO finds at that moment. It
 * stands in front of its DAO as the other caches do, which lets StorageCacheImpl treat them alike.
 */
#include "impl/RoomPictureCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

RoomPictureCache::RoomPictureCache(RoomPictureDao *roomPictureDao)
    : m_roomPictureDao(roomPictureDao)
{
}

void RoomPictureCache::insertOrReplaceRoomPicture(const RoomPicture &roomPicture)
{
    m_roomPictureDao->insertOrReplaceRoomPicture(roomPicture);
}

void RoomPictureCache::deleteRoomPictureByRoomId(qint64 roomId)
{
    m_roomPictureDao->deleteRoomPictureByRoomId(roomId);
}

RoomPicture RoomPictureCache::findRoomPictureByRoomId(qint64 roomId)
{
    return m_roomPictureDao->findRoomPictureByRoomId(roomId);
}

QByteArray RoomPictureCache::roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds)
{
    return m_roomPictureDao->roomPicturesChecksumByRoomIds(roomIds);
}

qint64 RoomPictureCache::roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId)
{
    return m_roomPictureDao->roomPictureLastModifiedUtcMillisByRoomId(roomId);
}

qint64 RoomPictureCache::roomPictureCount()
{
    return m_roomPictureDao->roomPictureCount();
}

QString RoomPictureCache::toString() const
{
    // The count is a fixed 0 because no picture is held.
    return StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)) + QStringLiteral("[0]");
}

} // namespace storage_cache_impl
