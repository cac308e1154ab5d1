/*
 * Forwards the start-up setting and its query to StartupManagerImpl, which keeps platform headers
 * away from callers.
 */
#include "application_permissions/StartupManager.h"

#include "application_permissions/StartupManagerImpl.h"

void StartupManager::setAutomaticStartupEnabled(bool enabled)
{
    StartupManagerImpl::setAutomaticStartupEnabled(enabled);
}

bool StartupManager::isApplicationStartedAutomaticallyAtStartup()
{
    return StartupManagerImpl::isApplicationStartedAutomaticallyAtStartup();
}
