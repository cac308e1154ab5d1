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
    m_masterTimer->setSingleShot(true);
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
    const qint64 now = GreenTimerClock::nowInMillis();
    qint64 due = 0;
    if (qAddOverflow(interval, now - EarlyFireMs, &due))
        due = interval > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    m_map.reinsert(due, timer);
    rearmMasterTimer(now);
}

void GreenTimerContext::cancelKick(const GreenTimer *timer)
{
    m_map.remove(timer);
    if (m_map.isEmpty())
        m_masterTimer->stop();
    // A master armed for an earlier time than needed now wakes once for nothing and
    // rearms then: cheaper than rearming at every stop.
}

void GreenTimerContext::rearmMasterTimer(qint64 now)
{
    if (m_map.isEmpty()) {
        m_masterTimer->stop();
        return;
    }
    qint64 wait = MasterTimerIntervalMs;
    if (!GreenTimerClock::isReplaced()) {
        qint64 untilDue = 0;
        if (qSubOverflow(m_map.firstKey(), now, &untilDue))
            untilDue = m_map.firstKey() > 0 ? std::numeric_limits<qint64>::max() : 0;
        // A timer fires at the first tick after its due time (strictly after: `onService`
        // takes the timers due before now).
        const qint64 ticks = untilDue < 0 ? 1 : untilDue / MasterTimerIntervalMs + 1;
        wait = ticks > std::numeric_limits<int>::max() / MasterTimerIntervalMs
            ? std::numeric_limits<int>::max()
            : ticks * MasterTimerIntervalMs;
    }
    // An earlier wake-up that is already armed stays: it rearms when it comes. So most
    // schedules cost no system timer call.
    if (m_masterTimer->isActive() && m_wakeAt <= now + wait)
        return;
    // A coarse timer may shift by 5 % of its interval: one tick at most for short
    // sleeps, which may then share a wake-up with other timers; long ones stay precise.
    m_masterTimer->setTimerType(wait > CoarseSleepLimitMs ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_masterTimer->start(int(wait));
    m_wakeAt = now + wait;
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
    if (due.isEmpty()) {
        rearmMasterTimer(now);
        return;
    }
    // Guarded before the first handler runs: a handler may delete a later timer.
    QList<QPointer<GreenTimer>> guarded;
    guarded.reserve(due.size());
    for (GreenTimer *timer : due)
        guarded.append(timer);
    for (const QPointer<GreenTimer> &timer : guarded) {
        if (timer)
            timer->onKickByMasterTimer();
    }
    rearmMasterTimer(GreenTimerClock::nowInMillis());
}

} // namespace green_timer_impl
