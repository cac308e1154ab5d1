#pragma once

#include <QObject>

// Tells whether the user's session is locked and signals locking and unlocking.
class UserSessionObserver : public QObject
{
    Q_OBJECT

public:
    explicit UserSessionObserver(QObject *parent = nullptr);

    // The process-wide observer, started on first use and owned by the application
    // object (null without one).
    static UserSessionObserver *instance();

    bool isSessionLocked() const;

signals:
    void sessionLocked();
    void sessionUnlocked();
};
