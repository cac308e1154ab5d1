/*
 * Finds out whether remote control is permitted, asking the platform only if it is not already
 * granted. Both paths meet in deliver(), which queues the signal and then the checker's deletion.
 */
#include "impl/RemoteControlAccessChecker.h"

#include "application_permissions/ApplicationPermissions.h"

#include <QPointer>

namespace screen_sharing_gui_impl {

RemoteControlAccessChecker::RemoteControlAccessChecker(QObject *parent)
    : QObject(parent)
{
}

RemoteControlAccessChecker *RemoteControlAccessChecker::createAndStartCheck(QObject *parent)
{
    auto *checker = new RemoteControlAccessChecker(parent);
    checker->start();
    // Connect to checkResultReady before returning to the event loop, or the result can be missed.
    return checker;
}

void RemoteControlAccessChecker::start()
{
    if (ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget::RemoteControl)
        == ApplicationPermissionStatus::Granted) {
        deliver(RemoteControlEnabled);
        return;
    }
    ApplicationPermissions::requestPermissionFor(ApplicationPermissionTarget::RemoteControl, this,
                                                 [this](ApplicationPermissionStatus status) {
                                                     // A status other than Granted counts as denied.
                                                     deliver(status == ApplicationPermissionStatus::Granted
                                                                 ? RemoteControlEnabled
                                                                 : RemoteControlPermissionDenied);
                                                 });
}

void RemoteControlAccessChecker::deliver(CheckResult result)
{
    // A platform that answers twice is heard once.
    if (m_delivered)
        return;
    m_delivered = true;
    // Queued even for an immediate answer, since a direct emit would come before the caller of
    // createAndStartCheck() could connect. If the checker is destroyed first, the queued call is
    // dropped.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            emit checkResultReady(result);
            deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace screen_sharing_gui_impl
