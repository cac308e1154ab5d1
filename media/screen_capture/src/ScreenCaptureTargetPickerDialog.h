#pragma once

#include "ScreenCaptureTarget.h"

#include <QWidget>

// Lets the user pick a screen or window to capture. create() gives a picker that
// deletes itself when closed; popup() shows it, and a pick is reported once.
class ScreenCaptureTargetPickerDialog : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void popup() = 0;

    // Under Wayland a picker that lets the desktop portal's own dialog choose.
    static ScreenCaptureTargetPickerDialog *create(QWidget *owner);

signals:
    void screenCaptureTargetPicked(const ScreenCaptureTarget &target);
};
