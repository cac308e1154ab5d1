/*
 * Forwards the lock signals of the platform's UserSessionObserverImpl and passes state queries on
 * to it.
 */
#include "misc/UserSessionObserver.h"

#include "misc/ApplicationOwnedInstance.h"
#include "misc/UserSessionObserverImpl.h"

UserSessionObserver::UserSessionObserver(QObject *parent)
    : QObject(parent)
{
    UserSessionObserverImpl *impl = UserSessionObserverImpl::instance();
    // The signals are connected only here, so without a platform object at this moment they stay
    // unconnected.
    if (!impl)
        return;
    connect(impl, &UserSessionObserverImpl::sessionLocked, this, &UserSessionObserver::sessionLocked);
    connect(impl, &UserSessionObserverImpl::sessionUnlocked, this, &UserSessionObserver::sessionUnlocked);
}

UserSessionObserver *UserSessionObserver::instance()
{
    return applicationOwnedInstance<UserSessionObserver>();
}

bool UserSessionObserver::isSessionLocked() const
{
    // Looked up at each call; a missing one reads as not locked.
    const UserSessionObserverImpl *impl = UserSessionObserverImpl::instance();
    return impl && impl->isSessionLocked();
}
