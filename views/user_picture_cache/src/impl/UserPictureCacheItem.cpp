/*
 * Stamps the clock's time on an image when it is stored and whenever it is handed out; asking for
 * lastUse leaves the stamp alone.
 */
#include "impl/UserPictureCacheItem.h"

#include "time_util/GreenTimerClock.h"

namespace user_picture_cache_impl {

UserPictureCacheItem::UserPictureCacheItem(qint64 userId, const QImage &image)
    : m_userId(userId)
    , m_image(image)
    , m_lastUse(GreenTimerClock::nowInMillis())
{
}

const QImage &UserPictureCacheItem::userPicture()
{
    m_lastUse = GreenTimerClock::nowInMillis();
    return m_image;
}

} // namespace user_picture_cache_impl
