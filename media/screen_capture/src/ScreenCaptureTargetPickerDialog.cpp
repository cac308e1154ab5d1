#include "ScreenCaptureTargetPickerDialog.h"

#include "desktop/DesktopUtil.h"
#include "impl/ScreenCaptureTargetPickerDialogImpl.h"

ScreenCaptureTargetPickerDialog *ScreenCaptureTargetPickerDialog::create(QWidget *owner)
{
    if (DesktopUtil::isWayland())
        return nullptr;
    return new screen_capture_impl::ScreenCaptureTargetPickerDialogImpl(owner);
}
