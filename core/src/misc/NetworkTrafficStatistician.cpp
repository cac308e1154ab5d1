/*
 * Collects byte counts in four buffers and publishes them as snapshots. The on...Bytes slots only
 * add to a buffer; a timer tick runs flush(), which copies the four series into m_stats and emits
 * the signal. Connecting a receiver starts the timer, and flush() stops it once none is left.
 */
#include "misc/NetworkTrafficStatistician.h"

#include <QMetaMethod>
#include <QTimer>

NetworkTrafficStatistician::NetworkTrafficStatistician(QObject *parent)
    : QObject(parent)
{
    reset();
    m_timer = new QTimer(this);
    m_timer->setInterval(int(IntervalInMillis));
    // Only connected here; connectNotify() starts the timer when the first receiver arrives.
    connect(m_timer, &QTimer::timeout, this, &NetworkTrafficStatistician::flush);
}

bool NetworkTrafficStatistician::isListenedTo() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&NetworkTrafficStatistician::networkTrafficStatsChanged));
}

void NetworkTrafficStatistician::connectNotify(const QMetaMethod &signal)
{
    // Starting a running timer would restart its interval, so each further receiver would delay
    // the next tick.
    if (signal == QMetaMethod::fromSignal(&NetworkTrafficStatistician::networkTrafficStatsChanged)
        && !m_timer->isActive())
        m_timer->start();
}

// Empties the buffers only; m_stats keeps the old figures until the next flush().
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
    // Comes before the check, so a call without receivers still refreshes m_stats, and a receiver
    // that disconnects while handling the signal is already noticed.
    updateStats();
    // The last receiver gone (disconnected or destroyed), the next tick stops the timer.
    if (!isListenedTo())
        m_timer->stop();
}

void NetworkTrafficStatistician::updateStats()
{
    m_stats = NetworkTrafficStats(IntervalInMillis, MaxTimelineSize, m_tcpSent.timeSeries(),
                                  m_tcpReceived.timeSeries(), m_udpSent.timeSeries(), m_udpReceived.timeSeries());
    emit networkTrafficStatsChanged();
}
