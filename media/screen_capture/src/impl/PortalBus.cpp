/*
 * Routes each bus request through a replaceable function held in a function-local static, so that
 * it exists on first use even during static initialisation.
 */
#include "impl/PortalBus.h"

namespace screen_capture_impl {

namespace {

std::function<QDBusConnection()> &provider()
{
    static std::function<QDBusConnection()> s_provider;
    return s_provider;
}

} // namespace

QDBusConnection portalBus()
{
    if (provider())
        return provider()();
    return QDBusConnection::sessionBus();
}

void setPortalBusProvider(std::function<QDBusConnection()> newProvider)
{
    provider() = std::move(newProvider);
}

} // namespace screen_capture_impl
