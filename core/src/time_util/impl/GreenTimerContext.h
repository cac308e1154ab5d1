#pragma once

#include "time_util/impl/GreenTimerMap.h"

#include <QObject>

class QTimer;

namespace green_timer_impl {

// The green timers of one thread and their 50 ms master timer, which runs only while
// at least one of them is scheduled. One per thread, made when the thread first
// starts a green timer and deleted when the thread ends.
class GreenTimerContext : public QObject
{
public:
    static constexpr int MasterTimerIntervalMs = 50;
    static constexpr qint64 EarlyFireMs = 25;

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
    void stopMasterTimerWhenIdle();

    QTimer *m_masterTimer;
    GreenTimerMap m_map;
};

} // namespace green_timer_impl
