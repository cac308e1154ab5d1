#pragma once

#include <QImage>

namespace user_picture_cache_impl {

// One cached image with the time of its last use on the green timers' clock.
class UserPictureCacheItem
{
public:
    UserPictureCacheItem() = default;
    UserPictureCacheItem(qint64 userId, const QImage &image);

    qint64 userId() const { return m_userId; }
    qint64 lastUse() const { return m_lastUse; }
    // Marks the item used now.
    const QImage &userPicture();

private:
    qint64 m_userId = 0;
    QImage m_image;
    qint64 m_lastUse = 0;
};

} // namespace user_picture_cache_impl
