/*
 * Forwards starts, stops and queries to the calling thread's GreenTimerContext, which holds the
 * schedule; the timer itself keeps only its interval and its single-shot flag. Starting creates
 * the context where the thread has none, while stopping and querying merely look for an existing
 * one. Once the timer is due, the context takes it off the schedule and calls onKickByMasterTimer,
 * which emits the signal.
 */
#include "time_util/GreenTimer.h"

#include "time_util/GreenTimerClock.h"
#include "time_util/impl/GreenTimerContext.h"

#include <limits>

using green_timer_impl::GreenTimerContext;

GreenTimer::GreenTimer(QObject *parent)
    : QObject(parent)
{
}

GreenTimer::~GreenTimer()
{
    // A thread without a context holds no schedule to remove.
    if (GreenTimerContext *context = GreenTimerContext::existingInstanceForCurrentThread())
        context->onGreenTimerIsAboutToBeDestroyed(this);
}

void GreenTimer::setInterval(qint64 milliseconds)
{
    m_interval = milliseconds;
}

void GreenTimer::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
}

void GreenTimer::start()
{
    GreenTimerContext::instanceForCurrentThread()->scheduleKick(this, m_interval);
}

void GreenTimer::start(qint64 milliseconds)
{
    setInterval(milliseconds);
    start();
}

void GreenTimer::stop()
{
    if (GreenTimerContext *context = GreenTimerContext::existingInstanceForCurrentThread())
        context->cancelKick(this);
}

bool GreenTimer::isActive() const
{
    const GreenTimerContext *context = GreenTimerContext::existingInstanceForCurrentThread();
    return context && context->contains(this);
}

qint64 GreenTimer::remainingTime() const
{
    const GreenTimerContext *context = GreenTimerContext::existingInstanceForCurrentThread();
    qint64 due = 0;
    if (!context || !context->findShotTime(this, &due))
        return -1;
    qint64 remaining = 0;
    if (qSubOverflow(due, GreenTimerClock::nowInMillis(), &remaining))
        return std::numeric_limits<qint64>::min();
    return remaining;
}

bool GreenTimer::event(QEvent *event)
{
    return QObject::event(event);
}

void GreenTimer::onKickByMasterTimer()
{
    // Rescheduled before the signal is emitted, so that a slot calling stop() or start() has the
    // last word. Nothing touches the object after the emit.
    if (!m_singleShot)
        GreenTimerContext::instanceForCurrentThread()->scheduleKick(this, m_interval);
    emit timeout();
}
