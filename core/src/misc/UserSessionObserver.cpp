#include "misc/UserSessionObserver.h"

#include "misc/UserSessionObserverImpl.h"

UserSessionObserver::UserSessionObserver(QObject *parent)
    : QObject(parent)
{
    UserSessionObserverImpl *impl = UserSessionObserverImpl::instance();
    connect(impl, &UserSessionObserverImpl::sessionLocked, this, &UserSessionObserver::sessionLocked);
    connect(impl, &UserSessionObserverImpl::sessionUnlocked, this, &UserSessionObserver::sessionUnlocked);
}

UserSessionObserver *UserSessionObserver::instance()
{
    static UserSessionObserver observer;
    return &observer;
}

bool UserSessionObserver::isSessionLocked() const
{
    return UserSessionObserverImpl::instance()->isSessionLocked();
}
