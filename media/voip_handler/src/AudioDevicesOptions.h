#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QString>

// The voice engine's microphone and speaker with their volumes (0 to 2, 1 unchanged).
class AudioDevicesOptions
{
public:
    AudioDevicesOptions() = default;
    AudioDevicesOptions(const MediaDeviceInfo &audioInputDevice, double audioInputVolume,
                        const MediaDeviceInfo &audioOutputDevice, double audioOutputVolume);

    // Devices exactly, volumes fuzzily (qFuzzyCompare of 1 + volume).
    bool operator==(const AudioDevicesOptions &other) const;
    bool operator!=(const AudioDevicesOptions &other) const { return !(*this == other); }

    QString toString() const;

    MediaDeviceInfo m_audioInputDevice;
    double m_audioInputVolume = 1.0;
    MediaDeviceInfo m_audioOutputDevice;
    double m_audioOutputVolume = 1.0;
};
