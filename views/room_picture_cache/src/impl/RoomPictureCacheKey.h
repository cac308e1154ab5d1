#pragma once

#include <QMetaType>
#include <QSize>

namespace room_picture_cache_impl {

// One room image: the room, the logical size, the corner radius and the device pixel
// ratio. The doubles compare exactly, so equal keys always hash alike.
class RoomPictureCacheKey
{
public:
    RoomPictureCacheKey() = default;
    RoomPictureCacheKey(qint64 roomId, const QSize &size, double cornerRadius, double devicePixelRatio);

    qint64 roomId() const { return m_roomId; }
    const QSize &size() const { return m_size; }
    double cornerRadius() const { return m_cornerRadius; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // The image's size in device pixels, each side rounded.
    QSize pixelSize() const;

    bool operator==(const RoomPictureCacheKey &other) const;
    bool operator!=(const RoomPictureCacheKey &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

private:
    qint64 m_roomId = 0;
    QSize m_size;
    double m_cornerRadius = 0;
    double m_devicePixelRatio = 1;
};

size_t qHash(const RoomPictureCacheKey &key, size_t seed = 0);

} // namespace room_picture_cache_impl
