/*
 * Builds the preview of a single target by handing over to the factory in PreviewWidgetBase, with
 * its second argument fixed to true.
 */
#include "ScreenCaptureTargetPreviewWidget.h"

#include "impl/PreviewWidgetBase.h"

ScreenCaptureTargetPreviewWidget *ScreenCaptureTargetPreviewWidget::createImpl(const ScreenCaptureTarget &target,
                                                                               QWidget *parent)
{
    return screen_capture_impl::PreviewWidgetBase::create(target, true, parent);
}
