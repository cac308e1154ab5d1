#pragma once

#include "AppNotification.h"
#include "SystemNotificationStatus.h"

#include <QObject>
#include <QUuid>

#include <functional>

namespace app_notification_kit_impl {

// One way of showing notifications: the desktop's service or the program's popups.
class AppNotificationBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The platform's native backend, or null where it has none; the caller owns it.
    static AppNotificationBackend *createNativeBackend();
    // The program's own popups; the caller owns it.
    static AppNotificationBackend *createQtBackend();

    // Nothing to register on this platform: true.
    virtual bool registerApplication(const QString &applicationId, const QUuid &applicationUuid);
    virtual bool isNativeSupported() const = 0;
    virtual void show(const AppNotification &notification) = 0;
    virtual void querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback) = 0;
    virtual bool isSystemNotificationSettingsAvailable() const = 0;
    virtual bool openSystemNotificationSettings() = 0;
};

} // namespace app_notification_kit_impl
