/*
 * Identifies an image by the values it was made from. Equality and hash draw on the same five
 * fields, so a change in one of them leads to a separate cache entry.
 */
#include "impl/UserPictureCacheKey.h"

#include <QHash>

namespace user_picture_cache_impl {

UserPictureCacheKey::UserPictureCacheKey(qint64 userId, const QSize &size, double cornerRadius,
                                         double devicePixelRatio, const QColor &borderColor)
    : m_userId(userId)
    , m_size(size)
    , m_cornerRadius(cornerRadius)
    , m_devicePixelRatio(devicePixelRatio)
    , m_borderColor(borderColor)
{
}

QSize UserPictureCacheKey::pixelSize() const
{
    // 21x20 at ratio 1.5 gives 32x30, as 31.5 rounds up.
    return QSize(qRound(m_size.width() * m_devicePixelRatio), qRound(m_size.height() * m_devicePixelRatio));
}

bool UserPictureCacheKey::operator==(const UserPictureCacheKey &other) const
{
    return m_userId == other.m_userId && m_size == other.m_size && m_cornerRadius == other.m_cornerRadius
        && m_devicePixelRatio == other.m_devicePixelRatio && m_borderColor == other.m_borderColor;
}

size_t UserPictureCacheKey::hashCode(size_t seed) const
{
    using ::qHash;
    // A plain sum ignores order, so 20x30 and 30x20 collide; operator== tells them apart.
    return qHash(m_userId, seed) + qHash(m_size.width(), seed) + qHash(m_size.height(), seed)
        + qHash(m_cornerRadius, seed) + qHash(m_devicePixelRatio, seed)
        + qHash(m_borderColor.name(QColor::HexArgb), seed);
}

// QHash finds this function through the key's namespace, so it has to stay there.
size_t qHash(const UserPictureCacheKey &key, size_t seed)
{
    return key.hashCode(seed);
}

} // namespace user_picture_cache_impl
