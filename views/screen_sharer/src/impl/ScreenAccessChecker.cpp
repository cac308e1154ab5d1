/*
 * Settles the question at once when the display server or an already granted permission decides
 * it, and otherwise later, from the callback of a permission request. Each path ends in
 * queueSignalWithResult, which posts the signal and the deletion together, so a checker serves one
 * check and its pointer must not be kept after the result.
 */
#include "impl/ScreenAccessChecker.h"

#include "ScreenCaptureTarget.h"
#include "application_permissions/ApplicationPermissions.h"
#include "desktop/DesktopUtil.h"

#include <QMetaObject>

namespace screen_sharer_impl {

ScreenAccessChecker::ScreenAccessChecker(QObject *parent)
    : QObject(parent)
{
}

ScreenAccessChecker *ScreenAccessChecker::createAndStartCheck(QObject *parent)
{
    auto *checker = new ScreenAccessChecker(parent);
    checker->doScreenAccessCheck();
    return checker;
}

void ScreenAccessChecker::doScreenAccessCheck()
{
    // Tested before the permission, which could not help where the session itself does not support
    // capture.
    if (DesktopUtil::isWayland() && !ScreenCaptureTarget::isWaylandScreenCaptureSupported()) {
        queueSignalWithResult(ScreenSharingDisabledUnderWaylandDisplayServer);
        return;
    }
    if (ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget::ScreenRecording)
        == ApplicationPermissionStatus::Granted) {
        queueSignalWithResult(ScreenSharingEnabled);
        return;
    }
    ApplicationPermissions::requestPermissionFor(ApplicationPermissionTarget::ScreenRecording, this,
                                                 [this](ApplicationPermissionStatus status) {
                                                     queueSignalWithResult(status == ApplicationPermissionStatus::Granted
                                                                               ? ScreenSharingEnabled
                                                                               : ScreenRecordingPermissionDenied);
                                                 });
}

void ScreenAccessChecker::queueSignalWithResult(CheckResult result)
{
    // Posted, not emitted directly: createAndStartCheck runs the check before it returns, so its
    // caller can connect to checkResultReady only afterwards and would miss a direct signal.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            emit checkResultReady(result);
            deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace screen_sharer_impl
