#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Decides once a second whether the user is idle, and why: no cursor movement for
// longer than the interval, a running screen saver, or a locked session (each reason
// counts only when its switch is on). Every change of the reason is announced.
class IdleDetector : public QObject
{
    Q_OBJECT

public:
    enum IdleReason : int {
        NotIdle = 0,
        Inactivity = 1,
        ScreenSaver = 2,
        SystemLocked = 3,
    };

    explicit IdleDetector(QObject *parent = nullptr);

    void setIdleWhenInactive(bool idleWhenInactive);
    void setInactiveIntervalSec(int inactiveIntervalSec);
    void setIdleWhenScreensaverIsActive(bool idleWhenScreensaverIsActive);
    void setIdleWhenSystemIsLocked(bool idleWhenSystemIsLocked);

    bool isIdle() const;
    // Evaluates the reason now, without storing it.
    IdleReason idleReason() const;
    // The name of the stored reason.
    QString idleReasonAsString() const;

signals:
    void idleStateChanged(bool isIdle);

private slots:
    void service();

private:
    bool m_idleWhenInactive = true;
    bool m_idleWhenScreensaverIsActive = false;
    bool m_idleWhenSystemIsLocked = false;
    IdleReason m_idleReason = NotIdle;
    int m_inactiveIntervalSec = 900;
    QTimer *m_timer = nullptr;
};
