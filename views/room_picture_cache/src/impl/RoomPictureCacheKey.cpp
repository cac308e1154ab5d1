#include "impl/RoomPictureCacheKey.h"

#include <QHash>

namespace room_picture_cache_impl {

RoomPictureCacheKey::RoomPictureCacheKey(qint64 roomId, const QSize &size, double cornerRadius,
                                         double devicePixelRatio)
    : m_roomId(roomId)
    , m_size(size)
    , m_cornerRadius(cornerRadius)
    , m_devicePixelRatio(devicePixelRatio)
{
}

QSize RoomPictureCacheKey::pixelSize() const
{
    return QSize(qRound(m_size.width() * m_devicePixelRatio), qRound(m_size.height() * m_devicePixelRatio));
}

bool RoomPictureCacheKey::operator==(const RoomPictureCacheKey &other) const
{
    return m_roomId == other.m_roomId && m_size == other.m_size && m_cornerRadius == other.m_cornerRadius
        && m_devicePixelRatio == other.m_devicePixelRatio;
}

size_t RoomPictureCacheKey::hashCode(size_t seed) const
{
    using ::qHash;
    return seed + qHash(m_roomId) + qHash(m_size.width()) + qHash(m_size.height()) + qHash(m_cornerRadius)
        + qHash(m_devicePixelRatio);
}

size_t qHash(const RoomPictureCacheKey &key, size_t seed)
{
    return key.hashCode(seed);
}

} // namespace room_picture_cache_impl
