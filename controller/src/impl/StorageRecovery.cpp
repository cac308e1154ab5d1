/*
 * Repeats the synchronisation cycle with growing pauses after a storage failure until one cycle
 * has run from start to end without a new failure. The owner reports failures, cycle starts and
 * cycle ends, and the failure counter compared between start and end decides whether recovery is
 * over.
 */
#include "impl/StorageRecovery.h"

#include "time_util/GreenTimer.h"

#include <QDebug>

#include <algorithm>

namespace controller_impl {

StorageRecovery::StorageRecovery(std::function<bool()> isCycleRunning, std::function<void()> startCycle,
                                 std::function<void()> recovered, QObject *parent)
    : QObject(parent)
    , m_isCycleRunning(std::move(isCycleRunning))
    , m_startCycle(std::move(startCycle))
    , m_recovered(std::move(recovered))
    , m_retryTimer(new GreenTimer(this))
{
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &GreenTimer::timeout, this, &StorageRecovery::onRetryDue);
}

bool StorageRecovery::isRetryScheduled() const
{
    return m_retryTimer->isActive();
}

void StorageRecovery::onStorageFailed()
{
    // Counted during recovery too: with 1 failure at the cycle's start and 2 at its end, that
    // cycle does not end the recovery.
    ++m_failureCount;
    if (m_isRecovering)
        return;
    m_isRecovering = true;
    m_retryCount = 0;
    qWarning().noquote() << "The local database could not store what arrived; the synchronisation gets it back";
    // A running cycle decides when it ends.
    if (!m_isCycleRunning())
        scheduleRetry();
}

void StorageRecovery::onCycleStarted()
{
    m_failureCountAtCycleStart = m_failureCount;
    m_retryTimer->stop();
}

void StorageRecovery::onCycleEnded(bool isComplete)
{
    if (!m_isRecovering)
        return;
    if (isComplete && m_failureCount == m_failureCountAtCycleStart) {
        m_isRecovering = false;
        qInfo().noquote() << "The local database holds again what it could not store";
        m_recovered();
        return;
    }
    scheduleRetry();
}

void StorageRecovery::scheduleRetry()
{
    // Retry counts 0 to 3 pick 5, 15, 30 and 60 seconds; from 4 on the index stays at 3.
    const int last = int(std::size(RetryDelaysMs)) - 1;
    m_retryTimer->start(RetryDelaysMs[std::min(m_retryCount, last)]);
    ++m_retryCount;
}

void StorageRecovery::onRetryDue()
{
    // Without a login the next one runs the cycle.
    if (m_isRecovering && !m_isCycleRunning())
        m_startCycle();
}

} // namespace controller_impl
