#pragma once

#include <QString>

// A span of UTC milliseconds. Equality ignores the null flag.
class TimeRange
{
public:
    TimeRange() = default;
    TimeRange(qint64 fromUtcInMillis, qint64 toUtcInMillis);

    bool isNull() const { return m_isNull; }
    qint64 fromUtcInMillis() const { return m_fromUtcInMillis; }
    qint64 toUtcInMillis() const { return m_toUtcInMillis; }
    qint64 durationInMillis() const { return m_toUtcInMillis - m_fromUtcInMillis; }

    bool operator==(const TimeRange &other) const;
    bool operator!=(const TimeRange &other) const { return !(*this == other); }

    // "Aug 5, 2025 09:30:00 - Aug 5, 2025 17:45:10" in UTC.
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_fromUtcInMillis = 0;
    qint64 m_toUtcInMillis = 0;
};
