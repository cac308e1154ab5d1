/*
 * Lets a ping chart be found in a hash by logical size, ratio and user; equality and hash cover
 * the same three fields, as QHash requires.
 */
#include "impl/PingScoresIndicatorCacheKey.h"

#include <QHashFunctions>

namespace user_picture_feeder_impl {

PingScoresIndicatorCacheKey::PingScoresIndicatorCacheKey(const QSize &size, double devicePixelRatio, qint64 userId)
    : m_size(size)
    , m_devicePixelRatio(devicePixelRatio)
    , m_userId(userId)
{
}

bool PingScoresIndicatorCacheKey::operator==(const PingScoresIndicatorCacheKey &other) const
{
    // Ratios are compared exactly, so 1.25 and 1.5 have separate charts.
    return m_size == other.m_size && m_devicePixelRatio == other.m_devicePixelRatio && m_userId == other.m_userId;
}

size_t PingScoresIndicatorCacheKey::hashCode(size_t seed) const
{
    return qHashMulti(seed, m_size.width(), m_size.height(), m_devicePixelRatio, m_userId);
}

size_t qHash(const PingScoresIndicatorCacheKey &key, size_t seed)
{
    return key.hashCode(seed);
}

} // namespace user_picture_feeder_impl
