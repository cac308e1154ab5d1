/*
 * Interface pairing the speaker for voices with its volume. The two are set and announced
 * separately, so changing the device and changing the volume reach listeners through different
 * signals.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QWidget>

// Chooses and tests the speaker for voices, with its volume.
class SelectVoiceSpeakerWidget : public QWidget
{
    Q_OBJECT

public:
    static SelectVoiceSpeakerWidget *createImpl(QWidget *parent);

    virtual double voiceSpeakerVolume() const = 0;
    virtual void setVoiceSpeakerVolume(double volume) = 0;
    virtual MediaDeviceInfo currentVoiceSpeaker() const = 0;
    virtual void setCurrentVoiceSpeaker(const MediaDeviceInfo &device) = 0;

signals:
    void currentVoiceSpeakerChanged();
    void voiceSpeakerVolumeChanged();

protected:
    using QWidget::QWidget;
};
