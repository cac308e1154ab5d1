/*
 * Creates the grid of previews from a list of target types or from an explicit list of targets,
 * both through the factory of PreviewsWidget.
 */
#include "ScreenCaptureTargetsPreviewWidget.h"

#include "impl/PreviewsWidget.h"

ScreenCaptureTargetsPreviewWidget *ScreenCaptureTargetsPreviewWidget::createImpl(
    const QList<ScreenCaptureTarget::Type> &types, QWidget *parent)
{
    return screen_capture_impl::PreviewsWidget::create(types, parent);
}

ScreenCaptureTargetsPreviewWidget *ScreenCaptureTargetsPreviewWidget::createImpl(
    const QList<ScreenCaptureTarget> &targets, QWidget *parent)
{
    return screen_capture_impl::PreviewsWidget::create(targets, parent);
}
