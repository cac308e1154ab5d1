#pragma once

#include "ScreenCaptureTarget.h"

#include <QList>
#include <QWidget>

// A flowing grid of live previews of capture targets; the user selects one by clicking.
// The program's own capture windows are never offered.
class ScreenCaptureTargetsPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual ScreenCaptureTarget selectedCaptureTarget() const = 0;
    virtual QList<ScreenCaptureTarget> captureTargets() const = 0;
    virtual void selectCaptureTarget(const ScreenCaptureTarget &target) = 0;
    virtual void clearSelectedTarget() = 0;
    virtual void setTargetTitlesEnabled(bool enabled) = 0;
    virtual void setPreviewSizeInDip(const QSize &size) = 0;

    // The capturable targets of these types, in the order capturableTargets() lists them.
    static ScreenCaptureTargetsPreviewWidget *createImpl(const QList<ScreenCaptureTarget::Type> &types,
                                                         QWidget *parent);
    static ScreenCaptureTargetsPreviewWidget *createImpl(const QList<ScreenCaptureTarget> &targets, QWidget *parent);

signals:
    // A Null target when the selection goes away.
    void captureTargetSelected(const ScreenCaptureTarget &captureTarget);
};
