#pragma once

#include <QObject>

// The platform's view of whether the user's session is locked.
class UserSessionObserverImpl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The platform implementation, started on first use and owned by the application
    // object (null without one).
    static UserSessionObserverImpl *instance();

public slots:
    virtual bool isSessionLocked() const = 0;

signals:
    void sessionLocked();
    void sessionUnlocked();
};
