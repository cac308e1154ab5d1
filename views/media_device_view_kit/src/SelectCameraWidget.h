/*
 * Interface through which other code reads, sets and follows the chosen camera without knowing the
 * widget class that createImpl() constructs.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QWidget>

// Chooses the camera and shows its live picture.
class SelectCameraWidget : public QWidget
{
    Q_OBJECT

public:
    static SelectCameraWidget *createImpl(QWidget *parent);

    virtual MediaDeviceInfo currentCamera() const = 0;
    virtual void setCurrentCamera(const MediaDeviceInfo &device) = 0;

signals:
    void currentCameraChanged();

protected:
    using QWidget::QWidget;
};
