#pragma once

#include <QImage>

namespace room_picture_cache_impl {

// One cached room image with the time of its last read on the green timers' clock.
class RoomPictureCacheItem
{
public:
    RoomPictureCacheItem() = default;
    explicit RoomPictureCacheItem(const QImage &picture);

    // Marks the item read now.
    QImage roomPicture() const;
    qint64 elapsedFromLastAccessMillis() const;

private:
    QImage m_picture;
    mutable qint64 m_lastAccess = 0;
};

} // namespace room_picture_cache_impl
