#pragma once

#include <QList>
#include <QMap>

// Counters in fixed time buckets, the last bucket being the current one. Reading or
// incrementing first brings the series up to the current time.
class RegularTimeSeriesBuffer
{
public:
    RegularTimeSeriesBuffer(qint64 bucketLengthInMillis, qint64 maxBucketCount);
    virtual ~RegularTimeSeriesBuffer() = default;

    void clear();
    void increment(qint64 amount);
    // Oldest first, the current bucket last.
    QList<qint64> timeSeries();
    void normalize();

protected:
    // UTC milliseconds; tests replace the clock.
    virtual qint64 currentTimeMillis() const;

private:
    QMap<qint64, qint64> m_map;
    qint64 m_bucketLengthInMillis;
    qint64 m_maxBucketCount;
};
