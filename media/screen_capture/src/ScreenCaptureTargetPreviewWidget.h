#pragma once

#include "ScreenCaptureTarget.h"

#include <QWidget>

// One live preview of one capture target, without selection.
class ScreenCaptureTargetPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual ScreenCaptureTarget captureTarget() const = 0;
    // Follows a desktop rectangle the user moves or resizes.
    virtual void updateDesktopSubRectCaptureTarget(const ScreenCaptureTarget &target) = 0;
    virtual void setTargetTitlesEnabled(bool enabled) = 0;
    virtual void setPreviewSizeHintInDip(const QSize &size) = 0;

    static ScreenCaptureTargetPreviewWidget *createImpl(const ScreenCaptureTarget &target, QWidget *parent);
};
