#pragma once

#include <QColor>
#include <QMetaType>
#include <QSize>

namespace user_picture_cache_impl {

// One finished image: the user, the logical size, the corner radius, the device pixel
// ratio and the outline colour (invalid: none). The doubles compare exactly, so equal
// keys always hash alike.
class UserPictureCacheKey
{
public:
    UserPictureCacheKey() = default;
    UserPictureCacheKey(qint64 userId, const QSize &size, double cornerRadius, double devicePixelRatio,
                        const QColor &borderColor);

    qint64 userId() const { return m_userId; }
    const QSize &size() const { return m_size; }
    double cornerRadius() const { return m_cornerRadius; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    const QColor &borderColor() const { return m_borderColor; }
    // The image's size in device pixels, each side rounded.
    QSize pixelSize() const;

    bool operator==(const UserPictureCacheKey &other) const;
    bool operator!=(const UserPictureCacheKey &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

private:
    qint64 m_userId = 0;
    QSize m_size;
    double m_cornerRadius = 0;
    double m_devicePixelRatio = 1;
    QColor m_borderColor;
};

size_t qHash(const UserPictureCacheKey &key, size_t seed = 0);

} // namespace user_picture_cache_impl

Q_DECLARE_METATYPE(user_picture_cache_impl::UserPictureCacheKey)
