/*
 * Turns a notification into a popup widget and hands it to the process-wide manager, which places
 * it and later deletes it. No system service is involved, so the status query has a fixed answer.
 */
#include "impl/_platforms/qt/QtAppNotificationBackend.h"

#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"
#include "impl/_platforms/qt/QtAppNotificationWidget.h"

#include <QApplication>

namespace app_notification_kit_impl {

void QtAppNotificationBackend::show(const AppNotification &notification)
{
    // Comes before global(), whose first call ties the manager's clean-up to the application
    // object existing then.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        logQtNotificationWarning(QStringLiteral("Qt notification backend requires QApplication."));
        return;
    }
    QtAppNotificationManager &manager = QtAppNotificationManager::global();
    if (manager.isOverfull()) {
        logQtNotificationWarning(QStringLiteral("Qt notification stack is overfull."));
        return;
    }
    manager.putNotification(new QtAppNotificationWidget(notification, nullptr), notification.qtDisplayDurationMillis(),
                            notification.qtScreenCorner());
    if (!notification.isSilent())
        QApplication::beep();
}

void QtAppNotificationBackend::querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback)
{
    // Calling an empty std::function would throw.
    if (callback)
        callback(SystemNotificationStatus::ServiceUnavailable);
}

} // namespace app_notification_kit_impl
