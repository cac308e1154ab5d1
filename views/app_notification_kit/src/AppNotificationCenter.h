#pragma once

#include "AppNotification.h"
#include "SystemNotificationStatus.h"

#include <QString>
#include <QUuid>

#include <functional>

// The one process-wide way to show a notification outside the program's windows: through
// the desktop's notification service (native) or the program's own popups. The popups
// are used while forced or where the platform has no service. GUI thread only.
class AppNotificationCenter
{
public:
    virtual ~AppNotificationCenter() = default;

    // Made on the first call, which may come before the application object exists; it
    // reaches the desktop's service only when first used with an application object.
    static AppNotificationCenter *global();

    virtual bool registerApplication(const QString &applicationId, const QUuid &applicationUuid) = 0;
    virtual void show(const AppNotification &notification) = 0;
    // Calls a non-empty callback exactly once, at once or when the service answered, on
    // the GUI thread; an empty callback is never called.
    virtual void querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback) = 0;
    virtual bool isSystemNotificationSettingsAvailable() const = 0;
    virtual bool openSystemNotificationSettings() = 0;
    virtual void setForceQtBackendOnly(bool forceQtBackendOnly) = 0;
};
