/*
 * Fills a snapshot of the four traffic timelines and describes it as text. The constructor stores
 * its arguments as given: it does not compare the lengths of the lists with maxTimelineSize or
 * with each other.
 */
#include "misc/NetworkTrafficStats.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// The four lists have the same type, so the compiler cannot catch a swap; the order is TCP sent,
// TCP received, UDP sent, UDP received.
NetworkTrafficStats::NetworkTrafficStats(qint64 intervalInMillis, qint64 maxTimelineSize,
                                         const QList<qint64> &tcpSentTimeline,
                                         const QList<qint64> &tcpReceivedTimeline,
                                         const QList<qint64> &udpSentTimeline,
                                         const QList<qint64> &udpReceivedTimeline)
    : m_intervalInMillis(intervalInMillis)
    , m_maxTimelineSize(maxTimelineSize)
    , m_tcpSentTimeline(tcpSentTimeline)
    , m_tcpReceivedTimeline(tcpReceivedTimeline)
    , m_udpSentTimeline(udpSentTimeline)
    , m_udpReceivedTimeline(udpReceivedTimeline)
{
}

QString NetworkTrafficStats::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_intervalInMillis"), QString::number(m_intervalInMillis));
    helper.append(QStringLiteral("m_maxTimelineSize"), QString::number(m_maxTimelineSize));
    // Only the number of buckets is printed, not their values, so the text stays short however
    // long the timelines are.
    helper.append(QStringLiteral("m_tcpSentTimeline.size()"), QString::number(m_tcpSentTimeline.size()));
    helper.append(QStringLiteral("m_tcpReceivedTimeline.size()"), QString::number(m_tcpReceivedTimeline.size()));
    helper.append(QStringLiteral("m_udpSentTimeline.size()"), QString::number(m_udpSentTimeline.size()));
    helper.append(QStringLiteral("m_udpReceivedTimeline.size()"), QString::number(m_udpReceivedTimeline.size()));
    return helper.toString();
}
