/*
 * Compares and prints a pair of audio devices with their volumes, both methods reading the public
 * fields directly.
 */
#include "AudioDevicesOptions.h"

#include "prime/ToStringHelper.h"

#include <QtGlobal>

AudioDevicesOptions::AudioDevicesOptions(const MediaDeviceInfo &audioInputDevice, double audioInputVolume,
                                         const MediaDeviceInfo &audioOutputDevice, double audioOutputVolume)
    : m_audioInputDevice(audioInputDevice)
    , m_audioInputVolume(audioInputVolume)
    , m_audioOutputDevice(audioOutputDevice)
    , m_audioOutputVolume(audioOutputVolume)
{
}

bool AudioDevicesOptions::operator==(const AudioDevicesOptions &other) const
{
    // The 1.0 is added because qFuzzyCompare scales its tolerance by the smaller operand: plain 0
    // against 1e-14 would differ, whereas 1 against 1 + 1e-14 compares equal.
    return m_audioInputDevice == other.m_audioInputDevice && m_audioOutputDevice == other.m_audioOutputDevice
        && qFuzzyCompare(1.0 + m_audioInputVolume, 1.0 + other.m_audioInputVolume)
        && qFuzzyCompare(1.0 + m_audioOutputVolume, 1.0 + other.m_audioOutputVolume);
}

QString AudioDevicesOptions::toString() const
{
    ToStringHelper h(QStringLiteral("AudioDevicesOptions"), QString());
    h.append(QStringLiteral("m_audioInputDevice"), m_audioInputDevice.toString());
    // Six significant digits, so two volumes that compare unequal may print alike: 1.0000001
    // prints as 1.
    h.append(QStringLiteral("m_audioInputVolume"), QString::number(m_audioInputVolume, 'g', 6));
    h.append(QStringLiteral("m_audioOutputDevice"), m_audioOutputDevice.toString());
    h.append(QStringLiteral("m_audioOutputVolume"), QString::number(m_audioOutputVolume, 'g', 6));
    return h.toString();
}
