#include "AppNotificationCenter.h"

#include "impl/AppNotificationCenterImpl.h"

AppNotificationCenter *AppNotificationCenter::global()
{
    // Not a QObject: it may be made before the application object and lives until exit.
    static app_notification_kit_impl::AppNotificationCenterImpl instance;
    return &instance;
}
