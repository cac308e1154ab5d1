#pragma once

#include <QObject>

namespace green_timer_impl {
class GreenTimerContext;
}

// A light timer with the interface of QTimer that costs no system timer of its own:
// the green timers of a thread are served by that thread's one master timer, which
// ticks in 50 ms steps and sleeps until the earliest due time (never while none is
// active), so a timer fires at the first tick after start + interval - 25 ms. Start,
// stop, query and destroy a green timer in the thread it lives in.
class GreenTimer : public QObject
{
    Q_OBJECT

public:
    explicit GreenTimer(QObject *parent = nullptr);
    ~GreenTimer() override;

    qint64 interval() const { return m_interval; }
    // Takes effect at the next start (or, for a running repeating timer, its next repetition).
    void setInterval(qint64 milliseconds);
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot);

    // Schedules (or reschedules) the timer in the calling thread.
    void start();
    void start(qint64 milliseconds);
    void stop();
    bool isActive() const;
    // Milliseconds until the timer is due, or -1 when it is not scheduled; slightly
    // negative when it is due but the next tick has not come yet.
    qint64 remainingTime() const;

    bool event(QEvent *event) override;

signals:
    void timeout();

private:
    friend class green_timer_impl::GreenTimerContext;
    void onKickByMasterTimer();

    qint64 m_interval = 0;
    bool m_singleShot = false;
};
