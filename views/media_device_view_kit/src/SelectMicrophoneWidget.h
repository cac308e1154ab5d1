/*
 * Interface pairing the chosen microphone with its gain. Device and gain have separate change
 * signals, so a listener that stores both has to connect to both.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QWidget>

// Chooses and tests the microphone of calls, with its gain.
class SelectMicrophoneWidget : public QWidget
{
    Q_OBJECT

public:
    static SelectMicrophoneWidget *createImpl(QWidget *parent);

    virtual MediaDeviceInfo currentMicrophone() const = 0;
    virtual void setCurrentMicrophone(const MediaDeviceInfo &device) = 0;
    virtual double microphoneGain() const = 0;
    virtual void setMicrophoneGain(double gain) = 0;

signals:
    void currentMicrophoneChanged();
    void microphoneGainChanged();

protected:
    using QWidget::QWidget;
};
