#include "time_util/impl/GreenTimerContext.h"

#include "time_util/GreenTimer.h"
#include "time_util/GreenTimerClock.h"

#include <QPointer>
#include <QThreadStorage>
#include <QTimer>

#include <limits>

namespace green_timer_impl {

namespace {

QThreadStorage<GreenTimerContext *> &contextStorage()
{
    static QThreadStorage<GreenTimerContext *> storage;
    return storage;
}

} // namespace

GreenTimerContext::GreenTimerContext()
    : m_masterTimer(new QTimer(this))
{
    connect(m_masterTimer, &QTimer::timeout, this, &GreenTimerContext::onService);
    m_masterTimer->setInterval(MasterTimerIntervalMs);
}

GreenTimerContext *GreenTimerContext::instanceForCurrentThread()
{
    QThreadStorage<GreenTimerContext *> &storage = contextStorage();
    if (!storage.hasLocalData())
        storage.setLocalData(new GreenTimerContext);
    return storage.localData();
}

GreenTimerContext *GreenTimerContext::existingInstanceForCurrentThread()
{
    QThreadStorage<GreenTimerContext *> &storage = contextStorage();
    return storage.hasLocalData() ? storage.localData() : nullptr;
}

void GreenTimerContext::scheduleKick(GreenTimer *timer, qint64 interval)
{
    qint64 due = 0;
    if (qAddOverflow(interval, GreenTimerClock::nowInMillis() - EarlyFireMs, &due))
        due = interval > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    m_map.reinsert(due, timer);
    if (!m_masterTimer->isActive())
        m_masterTimer->start();
}

void GreenTimerContext::cancelKick(const GreenTimer *timer)
{
    m_map.remove(timer);
    stopMasterTimerWhenIdle();
}

void GreenTimerContext::stopMasterTimerWhenIdle()
{
    if (m_map.isEmpty())
        m_masterTimer->stop();
}

bool GreenTimerContext::contains(const GreenTimer *timer) const
{
    return m_map.contains(timer);
}

bool GreenTimerContext::findShotTime(const GreenTimer *timer, qint64 *due) const
{
    return m_map.findKey(timer, due);
}

void GreenTimerContext::onGreenTimerIsAboutToBeDestroyed(const GreenTimer *timer)
{
    cancelKick(timer);
}

void GreenTimerContext::onService()
{
    const qint64 now = GreenTimerClock::nowInMillis();
    const QList<GreenTimer *> due = m_map.takeByKeyLessThan(now);
    if (due.isEmpty())
        return;
    // Guarded before the first handler runs: a handler may delete a later timer.
    QList<QPointer<GreenTimer>> guarded;
    guarded.reserve(due.size());
    for (GreenTimer *timer : due)
        guarded.append(timer);
    for (const QPointer<GreenTimer> &timer : guarded) {
        if (timer)
            timer->onKickByMasterTimer();
    }
    stopMasterTimerWhenIdle();
}

} // namespace green_timer_impl
