#pragma once

#include <QObject>

#include "diagnostics/RegularTimeSeriesBuffer.h"
#include "misc/NetworkTrafficStats.h"

class QTimer;

// Keeps the last 20 seconds of a profile's traffic in 200 ms buckets and announces
// the statistics five times a second while anybody listens: without a receiver of
// networkTrafficStatsChanged its timer stands still (the buckets still count, and
// flush() recomputes on demand).
class NetworkTrafficStatistician : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 IntervalInMillis = 200;
    static constexpr qint64 MaxTimelineSize = 100;

    explicit NetworkTrafficStatistician(QObject *parent);

    void reset();
    NetworkTrafficStats networkTrafficStats() const { return m_stats; }

public slots:
    void onTcpBytesSent(qint64 numberOfTcpBytesSent);
    void onTcpBytesReceived(qint64 numberOfTcpBytesReceived);
    void onUdpBytesSent(qint64 numberOfUdpBytesSent);
    void onUdpBytesReceived(qint64 numberOfUdpBytesReceived);
    void flush();

signals:
    void networkTrafficStatsChanged();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    bool isListenedTo() const;
    void updateStats();

    RegularTimeSeriesBuffer m_tcpSent{IntervalInMillis, MaxTimelineSize};
    RegularTimeSeriesBuffer m_tcpReceived{IntervalInMillis, MaxTimelineSize};
    RegularTimeSeriesBuffer m_udpSent{IntervalInMillis, MaxTimelineSize};
    RegularTimeSeriesBuffer m_udpReceived{IntervalInMillis, MaxTimelineSize};
    NetworkTrafficStats m_stats;
    QTimer *m_timer = nullptr;
};
