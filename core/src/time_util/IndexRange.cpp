/*
 * Constructs, intersects, compares and prints index ranges.
 */
#include "time_util/IndexRange.h"

#include <algorithm>

IndexRange::IndexRange(qint64 startIndex, qint64 endIndex)
    : m_isNull(false)
    , m_startIndex(startIndex)
    , m_endIndex(endIndex)
{
}

IndexRange IndexRange::intersected(const IndexRange &other) const
{
    // [2, 8) and [5, 12) give [5, 8). Ranges that only touch, such as [2, 5) and [5, 8), give
    // start == end and so the null range.
    const qint64 start = std::max(m_startIndex, other.m_startIndex);
    const qint64 end = std::min(m_endIndex, other.m_endIndex);
    return start < end ? IndexRange(start, end) : IndexRange();
}

bool IndexRange::operator==(const IndexRange &other) const
{
    return m_isNull == other.m_isNull && m_startIndex == other.m_startIndex && m_endIndex == other.m_endIndex;
}

QString IndexRange::toString() const
{
    return QStringLiteral("IndexRange[m_startIndex=%1, m_endIndex=%2]").arg(m_startIndex).arg(m_endIndex);
}
