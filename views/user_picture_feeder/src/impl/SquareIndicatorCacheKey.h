#pragma once

#include <QtGlobal>

namespace user_picture_feeder_impl {

// A sheet of square indicator cells: the cell size in logical pixels and the device
// pixel ratio.
class SquareIndicatorCacheKey
{
public:
    SquareIndicatorCacheKey(int size, double devicePixelRatio);

    int size() const { return m_size; }
    double devicePixelRatio() const { return m_devicePixelRatio; }

    bool operator==(const SquareIndicatorCacheKey &other) const;
    size_t hashCode(size_t seed) const;

private:
    int m_size;
    double m_devicePixelRatio;
};

size_t qHash(const SquareIndicatorCacheKey &key, size_t seed = 0);

} // namespace user_picture_feeder_impl
