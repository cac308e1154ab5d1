#pragma once

#include <QObject>
#include <QPoint>

class QTimer;

// Tells how long ago the user last moved the mouse cursor, sampled once a second and
// measured on the monotonic clock of the timers (GreenTimerClock).
class UserInputObserver : public QObject
{
    Q_OBJECT

public:
    explicit UserInputObserver(QObject *parent = nullptr);

    // The process-wide observer, started on first use and owned by the application
    // object (null without one).
    static UserInputObserver *instance();

    qint64 millisSinceLastUserInputEvent() const;

private slots:
    void service();

private:
    qint64 m_lastUserInputTime = 0;
    QPoint m_lastCursorPos;
    QTimer *m_timer = nullptr;
};
