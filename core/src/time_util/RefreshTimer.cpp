/*
 * Each request restarts one single-shot GreenTimer, and the time of the last timeout decides
 * between a shot at once and a delayed one.
 */
#include "time_util/RefreshTimer.h"

#include "time_util/GreenTimer.h"
#include "time_util/GreenTimerClock.h"

RefreshTimer::RefreshTimer(QObject *parent)
    : QObject(parent),
      m_greenTimer(new GreenTimer(this))
{
    m_greenTimer->setSingleShot(true);
    connect(m_greenTimer, &GreenTimer::timeout, this, &RefreshTimer::onTimeout);
}

void RefreshTimer::start()
{
    // After a timeout at 0, requests every 100 ms postpone the shot until the one at 1100 exceeds
    // the threshold and starts with interval 0.
    const qint64 limit = m_greenTimer->isActive() ? m_pendingThreshold : m_delay;
    const bool longAgo = !m_hasTimedOut
                         || GreenTimerClock::nowInMillis() - m_lastTimeoutTime > limit;
    m_greenTimer->start(longAgo ? 0 : m_delay);
}

void RefreshTimer::stop()
{
    m_greenTimer->stop();
}

bool RefreshTimer::isActive() const
{
    return m_greenTimer->isActive();
}

void RefreshTimer::onTimeout()
{
    m_lastTimeoutTime = GreenTimerClock::nowInMillis();
    m_hasTimedOut = true;
    emit timeout();
}
