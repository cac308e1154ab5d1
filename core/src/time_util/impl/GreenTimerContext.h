#pragma once

#include "time_util/impl/GreenTimerMap.h"

#include <QObject>

class QTimer;

namespace green_timer_impl {

// The green timers of one thread and their master timer. The master sleeps until the
// first 50 ms tick (counted from now) at or after the earliest due time, so a thread
// whose timers are far off wakes only when one is due, and one with none scheduled
// never. A replaced clock may jump at any moment: under one the master ticks every
// 50 ms while a timer is scheduled, so that timers of every thread follow a jump
// within a tick. One per thread, made when the thread first starts a green timer and
// deleted when the thread ends.
class GreenTimerContext : public QObject
{
public:
    static constexpr int MasterTimerIntervalMs = 50;
    static constexpr qint64 EarlyFireMs = 25;
    static constexpr qint64 CoarseSleepLimitMs = 1000;

    static GreenTimerContext *instanceForCurrentThread();
    // The calling thread's context when it has one, else null.
    static GreenTimerContext *existingInstanceForCurrentThread();

    // Reschedules the timer at now + interval - 25 ms.
    void scheduleKick(GreenTimer *timer, qint64 interval);
    void cancelKick(const GreenTimer *timer);
    bool contains(const GreenTimer *timer) const;
    bool findShotTime(const GreenTimer *timer, qint64 *due) const;
    void onGreenTimerIsAboutToBeDestroyed(const GreenTimer *timer);

private:
    GreenTimerContext();

    void onService();
    // Arms the master for the earliest due time, or stops it when nothing is scheduled.
    void rearmMasterTimer(qint64 now);

    QTimer *m_masterTimer;
    // When the armed master fires, on the green timers' clock.
    qint64 m_wakeAt = 0;
    GreenTimerMap m_map;
};

} // namespace green_timer_impl
