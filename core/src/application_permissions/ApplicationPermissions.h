#pragma once

#include "application_permissions/ApplicationPermissionStatus.h"
#include "application_permissions/ApplicationPermissionTarget.h"

#include <functional>

class QObject;

// Where the permission answers come from instead of the platform; tests install a
// scripted one.
class ApplicationPermissionsBackend
{
public:
    virtual ~ApplicationPermissionsBackend() = default;
    virtual ApplicationPermissionStatus permissionStatusOf(ApplicationPermissionTarget target) = 0;
    virtual void requestPermissionFor(ApplicationPermissionTarget target, QObject *context,
                                      std::function<void(ApplicationPermissionStatus)> callback) = 0;
    virtual void openSystemSettingsFor(ApplicationPermissionTarget target) = 0;
};

// Operating-system permissions for the camera, the microphone, screen recording and
// remote control. On Linux every permission is granted.
class ApplicationPermissions
{
public:
    ApplicationPermissions() = delete;

    static ApplicationPermissionStatus permissionStatusOf(ApplicationPermissionTarget target);
    // Asks for the permission; the callback runs in the context object's thread
    // (directly when that is the calling thread).
    static void requestPermissionFor(ApplicationPermissionTarget target, QObject *context,
                                     std::function<void(ApplicationPermissionStatus)> callback);
    static void openSystemSettingsFor(ApplicationPermissionTarget target);

    // Null gives the platform back; the backend is not owned. GUI thread only.
    static void setBackend(ApplicationPermissionsBackend *backend);
};

namespace application_permissions_impl {

// Calls the callback with the status in the thread of the context (the application
// object when null): at once when that is the calling thread and asynchronous is
// false, else queued (and not at all if the context is destroyed first).
void invokeCallbackWithArg(QObject *context, std::function<void(ApplicationPermissionStatus)> callback,
                           ApplicationPermissionStatus status, bool asynchronous);

} // namespace application_permissions_impl
