/*
 * Picks the concrete backend classes for this platform, so that callers need only the abstract
 * interface, and supplies a default registration that succeeds without looking at its arguments.
 */
#include "impl/AppNotificationBackend.h"

#include "impl/_platforms/linux/LinuxAppNotificationBackend.h"
#include "impl/_platforms/qt/QtAppNotificationBackend.h"

namespace app_notification_kit_impl {

AppNotificationBackend *AppNotificationBackend::createNativeBackend()
{
    return new LinuxAppNotificationBackend();
}

AppNotificationBackend *AppNotificationBackend::createQtBackend()
{
    return new QtAppNotificationBackend();
}

bool AppNotificationBackend::registerApplication(const QString &, const QUuid &)
{
    return true;
}

} // namespace app_notification_kit_impl
