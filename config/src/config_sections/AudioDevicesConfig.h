/*
 * Holds the audio device choices of a profile as plain values, with accessors that only read or
 * assign members. Nothing here opens a device or reacts to a change: a caller sets values, and
 * toOpts and fromOpts carry them to and from the stored form.
 */
#pragma once

#include "application_config/TypedConfigSection.h"
#include "misc/MediaDeviceInfo.h"

// Microphone and speaker of calls with their volumes, and the speaker of ringing and
// notification sounds; per profile.
class AudioDevicesConfig : public TypedConfigSection<AudioDevicesConfig>
{
public:
    static const QString ClassName;

    AudioDevicesConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const AudioDevicesConfig &other) const;
    bool operator!=(const AudioDevicesConfig &other) const { return !(*this == other); }

    const MediaDeviceInfo &audioInputDevice() const { return m_audioInputDevice; }
    void setAudioInputDevice(const MediaDeviceInfo &value) { m_audioInputDevice = value; }
    double audioInputDeviceVolume() const { return m_audioInputDeviceVolume; }
    // Assigned as given, with no clamping; the default in the field table is 1.0.
    void setAudioInputDeviceVolume(double value) { m_audioInputDeviceVolume = value; }
    const MediaDeviceInfo &audioOutputDevice() const { return m_audioOutputDevice; }
    void setAudioOutputDevice(const MediaDeviceInfo &value) { m_audioOutputDevice = value; }
    double audioOutputDeviceVolume() const { return m_audioOutputDeviceVolume; }
    void setAudioOutputDeviceVolume(double value) { m_audioOutputDeviceVolume = value; }
    const MediaDeviceInfo &ringingDevice() const { return m_ringingDevice; }
    void setRingingDevice(const MediaDeviceInfo &value) { m_ringingDevice = value; }

private:
    // The return type is deduced, so this can be called only after its definition, which keeps its
    // users in the source file below it.
    static const auto &fields();

    MediaDeviceInfo m_audioInputDevice;
    double m_audioInputDeviceVolume;
    MediaDeviceInfo m_audioOutputDevice;
    double m_audioOutputDeviceVolume;
    MediaDeviceInfo m_ringingDevice;
};
