/*
 * Maps the enabled flag to a register or unregister call on Linux; the query answers false
 * whatever was set.
 */
#include "application_permissions/StartupManagerImpl.h"

#include "application_permissions/StartupManagerLinuxImpl.h"

void StartupManagerImpl::setAutomaticStartupEnabled(bool enabled)
{
    if (enabled)
        StartupManagerLinuxImpl::registerApplication();
    else
        StartupManagerLinuxImpl::unregisterApplication();
}

bool StartupManagerImpl::isApplicationStartedAutomaticallyAtStartup()
{
    return false;
}
