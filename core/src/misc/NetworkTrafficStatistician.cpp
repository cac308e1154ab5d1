#include "misc/NetworkTrafficStatistician.h"

#include <QTimer>

NetworkTrafficStatistician::NetworkTrafficStatistician(QObject *parent)
    : QObject(parent)
{
    reset();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &NetworkTrafficStatistician::flush);
    m_timer->start(int(IntervalInMillis));
}

void NetworkTrafficStatistician::reset()
{
    m_tcpSent.clear();
    m_tcpReceived.clear();
    m_udpSent.clear();
    m_udpReceived.clear();
}

void NetworkTrafficStatistician::onTcpBytesSent(qint64 numberOfTcpBytesSent)
{
    m_tcpSent.increment(numberOfTcpBytesSent);
}

void NetworkTrafficStatistician::onTcpBytesReceived(qint64 numberOfTcpBytesReceived)
{
    m_tcpReceived.increment(numberOfTcpBytesReceived);
}

void NetworkTrafficStatistician::onUdpBytesSent(qint64 numberOfUdpBytesSent)
{
    m_udpSent.increment(numberOfUdpBytesSent);
}

void NetworkTrafficStatistician::onUdpBytesReceived(qint64 numberOfUdpBytesReceived)
{
    m_udpReceived.increment(numberOfUdpBytesReceived);
}

void NetworkTrafficStatistician::flush()
{
    updateStats();
}

void NetworkTrafficStatistician::updateStats()
{
    m_stats = NetworkTrafficStats(IntervalInMillis, MaxTimelineSize, m_tcpSent.timeSeries(),
                                  m_tcpReceived.timeSeries(), m_udpSent.timeSeries(), m_udpReceived.timeSeries());
    emit networkTrafficStatsChanged();
}
