/*
 * Keeps counts in a map keyed by bucket number, the time divided by the bucket length. Reads and
 * increments go through normalize, which adds missing buckets and drops old ones.
 */
#include "diagnostics/RegularTimeSeriesBuffer.h"

#include <QDateTime>
#include <QDebug>

// A length below 1 becomes 1, as normalize divides by it.
RegularTimeSeriesBuffer::RegularTimeSeriesBuffer(qint64 bucketLengthInMillis, qint64 maxBucketCount)
    : m_bucketLengthInMillis(bucketLengthInMillis > 0 ? bucketLengthInMillis : 1)
    , m_maxBucketCount(maxBucketCount)
{
}

void RegularTimeSeriesBuffer::clear()
{
    m_map.clear();
}

void RegularTimeSeriesBuffer::increment(qint64 amount)
{
    normalize();
    // Empty when the maximum count is 0 or less; the amount is then dropped.
    if (!m_map.isEmpty())
        m_map.last() += amount;
}

QList<qint64> RegularTimeSeriesBuffer::timeSeries()
{
    normalize();
    return m_map.values();
}

void RegularTimeSeriesBuffer::normalize()
{
    const qint64 t = currentTimeMillis() / m_bucketLengthInMillis;
    if (m_map.isEmpty()) {
        m_map.insert(t, 0);
    } else {
        const qint64 last = m_map.lastKey();
        if (last < t) {
            // Fills idle buckets with zeros: from 10 to 13 it adds 11 and 12. The count limit
            // bounds the work after a long pause.
            for (qint64 i = 1; i <= m_maxBucketCount && last + i < t; ++i)
                m_map.insert(last + i, 0);
            m_map.insert(t, 0);
        } else if (last > t) {
            qCritical() << "(m_map.lastKey() > t) should never happen";
            // Reached when the clock moves back by a bucket; earlier counts are discarded.
            m_map.clear();
            m_map.insert(t, 0);
        }
    }
    while (!m_map.isEmpty() && (m_map.size() > m_maxBucketCount || m_map.firstKey() < t - m_maxBucketCount))
        m_map.erase(m_map.begin());
}

qint64 RegularTimeSeriesBuffer::currentTimeMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}
