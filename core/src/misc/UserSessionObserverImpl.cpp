#include "misc/UserSessionObserverImpl.h"

#include "misc/UserSessionObserverLinuxImpl.h"

UserSessionObserverImpl *UserSessionObserverImpl::instance()
{
    static UserSessionObserverLinuxImpl impl;
    return &impl;
}
