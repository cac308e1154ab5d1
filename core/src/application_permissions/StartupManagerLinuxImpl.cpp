/*
 * Both functions are empty, so calling them changes nothing.
 */
#include "application_permissions/StartupManagerLinuxImpl.h"

void StartupManagerLinuxImpl::registerApplication()
{
}

void StartupManagerLinuxImpl::unregisterApplication()
{
}
