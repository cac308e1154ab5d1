/*
 * Passes permission calls to the installed backend, or answers Granted itself when there is none.
 * A request hands its callback to the backend whole; without one, invokeCallbackWithArg runs it
 * directly or queues it to the context's thread. The backend pointer is shared by all calls and
 * has no lock.
 */
#include "application_permissions/ApplicationPermissions.h"

#include "application_permissions/CallbackInvoker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

// Not owned, so it must be reset with setBackend before the backend is destroyed.
ApplicationPermissionsBackend *s_backend = nullptr;

} // namespace

void ApplicationPermissions::setBackend(ApplicationPermissionsBackend *backend)
{
    s_backend = backend;
}

ApplicationPermissionStatus ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget target)
{
    if (s_backend)
        return s_backend->permissionStatusOf(target);
    return ApplicationPermissionStatus::Granted;
}

void ApplicationPermissions::requestPermissionFor(ApplicationPermissionTarget target, QObject *context,
                                                  std::function<void(ApplicationPermissionStatus)> callback)
{
    if (s_backend) {
        s_backend->requestPermissionFor(target, context, std::move(callback));
        return;
    }
    application_permissions_impl::invokeCallbackWithArg(context, std::move(callback),
                                                        ApplicationPermissionStatus::Granted, false);
}

void ApplicationPermissions::openSystemSettingsFor(ApplicationPermissionTarget target)
{
    if (s_backend)
        s_backend->openSystemSettingsFor(target);
}

namespace application_permissions_impl {

void invokeCallbackWithArg(QObject *context, std::function<void(ApplicationPermissionStatus)> callback,
                           ApplicationPermissionStatus status, bool asynchronous)
{
    if (!callback)
        return;
    if (!context)
        context = QCoreApplication::instance();
    // Without an application object there is no thread to deliver to, and the callback is dropped.
    if (!context)
        return;
    // With asynchronous set, even a call from the context's own thread is queued, so the callback
    // runs after the caller has returned.
    if (!asynchronous && QThread::currentThread() == context->thread()) {
        callback(status);
        return;
    }
    // Delivered once the context's thread runs its event loop.
    QMetaObject::invokeMethod(context, CallbackInvoker(std::move(callback), status), Qt::QueuedConnection);
}

} // namespace application_permissions_impl
