/*
 * Picks the concrete class behind the abstract session interface, here the Linux one.
 */
#include "misc/UserSessionObserverImpl.h"

#include "misc/ApplicationOwnedInstance.h"
#include "misc/UserSessionObserverLinuxImpl.h"

UserSessionObserverImpl *UserSessionObserverImpl::instance()
{
    return applicationOwnedInstance<UserSessionObserverLinuxImpl>();
}
