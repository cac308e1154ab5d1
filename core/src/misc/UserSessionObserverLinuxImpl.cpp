/*
 * Answers the lock query with a constant and emits no signal.
 */
#include "misc/UserSessionObserverLinuxImpl.h"

bool UserSessionObserverLinuxImpl::isSessionLocked() const
{
    return false;
}
