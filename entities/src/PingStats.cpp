/*
 * Keeps the latest round trip times, oldest first, and derives latency and jitter from them on
 * each call.
 */
#include "PingStats.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <cstdlib>
#include <limits>

void PingStats::appendRoundTripTimeInMillis(qint16 roundTripTimeInMillis)
{
    m_roundTripTimesInMillis.append(roundTripTimeInMillis);
    // Can exceed one if the list was already too long, so the whole surplus goes, from the oldest
    // end.
    const qsizetype excess = m_roundTripTimesInMillis.size() - MaxRoundTripTimeCount;
    if (excess > 0)
        m_roundTripTimesInMillis.remove(0, excess);
}

qint16 PingStats::latencyInMillis() const
{
    if (m_roundTripTimesInMillis.isEmpty())
        return 0;
    // Summed in 64 bits: a list given to the constructor may be arbitrarily long.
    long long sum = 0;
    for (qint16 time : m_roundTripTimesInMillis)
        sum += time;
    // The mean of 16-bit values fits in 16 bits. The division truncates: 10, 20, 25 give 18.
    return qint16(sum / m_roundTripTimesInMillis.size());
}

qint16 PingStats::jitterInMillis() const
{
    const qsizetype count = m_roundTripTimesInMillis.size();
    // Jitter needs two times to form a difference.
    if (count < 2)
        return 0;
    long long sum = 0;
    // Averages the distances between neighbours: 10, 14, 11 differ by 4 and 3, and 7 / 2 gives 3.
    for (qsizetype i = 1; i < count; ++i)
        sum += std::llabs(static_cast<long long>(m_roundTripTimesInMillis.at(i)) - m_roundTripTimesInMillis.at(i - 1));
    // Differences of 16-bit times can exceed the 16-bit range; saturate rather than wrap.
    return qint16(qMin<long long>(sum / (count - 1), std::numeric_limits<qint16>::max()));
}

// Returns the newest times in their stored order. A count of zero or less gives an empty list, one
// beyond the size the whole list.
QList<qint16> PingStats::tail(qint64 count) const
{
    if (count <= 0)
        return {};
    if (count >= m_roundTripTimesInMillis.size())
        return m_roundTripTimesInMillis;
    return m_roundTripTimesInMillis.mid(m_roundTripTimesInMillis.size() - count);
}

QString PingStats::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_roundTripTimesInMillis"), m_roundTripTimesInMillis);
    helper.append(QStringLiteral("jitterInMillis()"), QString::number(jitterInMillis()));
    helper.append(QStringLiteral("pingScore"), pingScore().toString());
    return helper.toString();
}
