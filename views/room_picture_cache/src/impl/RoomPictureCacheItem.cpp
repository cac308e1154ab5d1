/*
 * Pairs an image with the time of its last use, from which the cache judges its expiry.
 */
#include "impl/RoomPictureCacheItem.h"

#include "time_util/GreenTimerClock.h"

namespace room_picture_cache_impl {

RoomPictureCacheItem::RoomPictureCacheItem(const QImage &picture)
    : m_picture(picture)
    , m_lastAccess(GreenTimerClock::nowInMillis())
{
}

QImage RoomPictureCacheItem::roomPicture() const
{
    // Reading counts as use, even through a const iterator; measuring the elapsed time does not.
    m_lastAccess = GreenTimerClock::nowInMillis();
    return m_picture;
}

qint64 RoomPictureCacheItem::elapsedFromLastAccessMillis() const
{
    return GreenTimerClock::nowInMillis() - m_lastAccess;
}

} // namespace room_picture_cache_impl
