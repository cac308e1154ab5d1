/*
 * Identifies an indicator sheet in a hash, with equality and hash code over the same two fields.
 */
#include "impl/SquareIndicatorCacheKey.h"

#include <QHashFunctions>

namespace user_picture_feeder_impl {

SquareIndicatorCacheKey::SquareIndicatorCacheKey(int size, double devicePixelRatio)
    : m_size(size)
    , m_devicePixelRatio(devicePixelRatio)
{
}

bool SquareIndicatorCacheKey::operator==(const SquareIndicatorCacheKey &other) const
{
    // Size 20 at ratio 1 and at ratio 2 are separate entries, as their pixels differ.
    return m_size == other.m_size && m_devicePixelRatio == other.m_devicePixelRatio;
}

size_t SquareIndicatorCacheKey::hashCode(size_t seed) const
{
    return qHashMulti(seed, m_size, m_devicePixelRatio);
}

size_t qHash(const SquareIndicatorCacheKey &key, size_t seed)
{
    return key.hashCode(seed);
}

} // namespace user_picture_feeder_impl
