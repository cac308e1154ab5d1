#include "application_permissions/ApplicationPermissions.h"

#include "application_permissions/CallbackInvoker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

ApplicationPermissionStatus ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget)
{
    return ApplicationPermissionStatus::Granted;
}

void ApplicationPermissions::requestPermissionFor(ApplicationPermissionTarget, QObject *context,
                                                  std::function<void(ApplicationPermissionStatus)> callback)
{
    application_permissions_impl::invokeCallbackWithArg(context, std::move(callback),
                                                        ApplicationPermissionStatus::Granted, false);
}

void ApplicationPermissions::openSystemSettingsFor(ApplicationPermissionTarget)
{
}

namespace application_permissions_impl {

void invokeCallbackWithArg(QObject *context, std::function<void(ApplicationPermissionStatus)> callback,
                           ApplicationPermissionStatus status, bool asynchronous)
{
    if (!callback)
        return;
    if (!context)
        context = QCoreApplication::instance();
    if (!context)
        return;
    if (!asynchronous && QThread::currentThread() == context->thread()) {
        callback(status);
        return;
    }
    QMetaObject::invokeMethod(context, CallbackInvoker(std::move(callback), status), Qt::QueuedConnection);
}

} // namespace application_permissions_impl
