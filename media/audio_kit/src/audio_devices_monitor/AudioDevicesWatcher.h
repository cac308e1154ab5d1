#pragma once

#include "misc/MediaDeviceInfoList.h"

#include <QObject>

// The inputs or outputs of the sound server and a current device that follows a
// preferred one as devices come and go: the preferred device when present, else one of
// the same name, else the first of the list (the system-default pseudo device).
class AudioDevicesWatcher : public QObject
{
    Q_OBJECT

public:
    explicit AudioDevicesWatcher(QObject *parent);

    static AudioDevicesWatcher *createImpl(bool isInput, QObject *parent);

public slots:
    virtual bool isInput() const = 0;
    virtual const MediaDeviceInfo &currentAudioDevice() const = 0;
    virtual void setPreferredAudioDevice(const MediaDeviceInfo &device) = 0;
    // Asks the sound server and waits for its answer (bounded).
    virtual MediaDeviceInfoList availableAudioDevices() const = 0;
    // Whether the list last seen holds a device besides the system-default entry: false
    // without devices or without a sound server. Up to date when
    // availableAudioDevicesChanged() is emitted.
    virtual bool hasAudioDevices() const = 0;

signals:
    // Comes before the currentAudioDeviceChanged() it causes.
    void availableAudioDevicesChanged();
    void currentAudioDeviceChanged();
};
