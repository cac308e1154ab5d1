/*
 * Holds traffic timelines together with the bucket width needed to read them. There are no
 * setters, so an update replaces the whole object.
 */
#pragma once

#include <QList>
#include <QString>

// Bytes per time bucket sent and received over TCP and UDP, oldest bucket first.
class NetworkTrafficStats
{
public:
    // Gives an interval of 0 and empty timelines, so check before dividing by the interval.
    NetworkTrafficStats() = default;
    NetworkTrafficStats(qint64 intervalInMillis, qint64 maxTimelineSize, const QList<qint64> &tcpSentTimeline,
                        const QList<qint64> &tcpReceivedTimeline, const QList<qint64> &udpSentTimeline,
                        const QList<qint64> &udpReceivedTimeline);

    qint64 intervalInMillis() const { return m_intervalInMillis; }
    qint64 maxTimelineSize() const { return m_maxTimelineSize; }
    // The reference lives only as long as this object; do not keep one taken from a temporary.
    const QList<qint64> &tcpSentTimeline() const { return m_tcpSentTimeline; }
    const QList<qint64> &tcpReceivedTimeline() const { return m_tcpReceivedTimeline; }
    const QList<qint64> &udpSentTimeline() const { return m_udpSentTimeline; }
    const QList<qint64> &udpReceivedTimeline() const { return m_udpReceivedTimeline; }

    QString toString() const;

private:
    // Turns buckets into rates: 50000 bytes in a 200 ms bucket are 250000 bytes per second.
    qint64 m_intervalInMillis = 0;
    qint64 m_maxTimelineSize = 0;
    QList<qint64> m_tcpSentTimeline;
    QList<qint64> m_tcpReceivedTimeline;
    QList<qint64> m_udpSentTimeline;
    QList<qint64> m_udpReceivedTimeline;
};
