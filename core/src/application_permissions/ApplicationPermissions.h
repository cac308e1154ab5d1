#pragma once

#include "application_permissions/ApplicationPermissionStatus.h"
#include "application_permissions/ApplicationPermissionTarget.h"

#include <functional>

class QObject;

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
};

namespace application_permissions_impl {

// Calls the callback with the status in the thread of the context (the application
// object when null): at once when that is the calling thread and asynchronous is
// false, else queued (and not at all if the context is destroyed first).
void invokeCallbackWithArg(QObject *context, std::function<void(ApplicationPermissionStatus)> callback,
                           ApplicationPermissionStatus status, bool asynchronous);

} // namespace application_permissions_impl
