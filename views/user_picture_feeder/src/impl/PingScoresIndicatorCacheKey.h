#pragma once

#include <QSize>

namespace user_picture_feeder_impl {

// One user's ping chart of a logical size at a device pixel ratio.
class PingScoresIndicatorCacheKey
{
public:
    PingScoresIndicatorCacheKey(const QSize &size, double devicePixelRatio, qint64 userId);

    const QSize &size() const { return m_size; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    qint64 userId() const { return m_userId; }

    bool operator==(const PingScoresIndicatorCacheKey &other) const;
    size_t hashCode(size_t seed) const;

private:
    QSize m_size;
    double m_devicePixelRatio;
    qint64 m_userId;
};

size_t qHash(const PingScoresIndicatorCacheKey &key, size_t seed = 0);

} // namespace user_picture_feeder_impl
