/*
 * Stores, compares and prints a pair of UTC times; the text comes from TimeUtil and so does not
 * depend on the system's locale or zone.
 */
#include "time_util/TimeRange.h"

#include "time_util/TimeUtil.h"

TimeRange::TimeRange(qint64 fromUtcInMillis, qint64 toUtcInMillis)
    : m_isNull(false)
    , m_fromUtcInMillis(fromUtcInMillis)
    , m_toUtcInMillis(toUtcInMillis)
{
}

bool TimeRange::operator==(const TimeRange &other) const
{
    return m_fromUtcInMillis == other.m_fromUtcInMillis && m_toUtcInMillis == other.m_toUtcInMillis;
}

// A null range prints the epoch, Jan 1, 1970 00:00:00, twice.
QString TimeRange::toString() const
{
    static const QString format = QStringLiteral("MMM d, yyyy HH:mm:ss");
    return TimeUtil::formatDateTime(m_fromUtcInMillis, format) + QStringLiteral(" - ")
        + TimeUtil::formatDateTime(m_toUtcInMillis, format);
}
