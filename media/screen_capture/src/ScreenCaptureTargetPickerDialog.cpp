/*
 * Chooses the picker for the running display system: the portal-based one under Wayland, the
 * program's own dialog otherwise.
 */
#include "ScreenCaptureTargetPickerDialog.h"

#include "desktop/DesktopUtil.h"
#include "impl/ScreenCaptureTargetPickerDialogImpl.h"
#include "impl/WaylandScreenCaptureTargetPickerDialog.h"

ScreenCaptureTargetPickerDialog *ScreenCaptureTargetPickerDialog::create(QWidget *owner)
{
    if (DesktopUtil::isWayland())
        return new screen_capture_impl::WaylandScreenCaptureTargetPickerDialog(owner);
    return new screen_capture_impl::ScreenCaptureTargetPickerDialogImpl(owner);
}
