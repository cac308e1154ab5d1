#pragma once

#include <QDBusConnection>

#include <functional>

namespace screen_capture_impl {

// The bus on which the desktop portal is reached: the session bus unless a provider was
// set (a bus of a test's own).
QDBusConnection portalBus();
void setPortalBusProvider(std::function<QDBusConnection()> provider);

} // namespace screen_capture_impl
