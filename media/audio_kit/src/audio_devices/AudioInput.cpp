/*
 * Hands creation and listing of inputs to the sound server implementation, where true selects
 * inputs; loopback capture yields null and an empty list, so callers must check for both.
 */
#include "audio_devices/AudioInput.h"

#include "audio_devices/impl/AudioEndpoint.h"
#include "audio_devices/impl/AudioInputImpl.h"

AudioInput *AudioInput::createFrom(const MediaDeviceInfo &device, QObject *parent)
{
    return new audio_kit_impl::AudioInputImpl(device, parent);
}

AudioInput *AudioInput::createLoopbackFrom(const MediaDeviceInfo &, QObject *)
{
    return nullptr;
}

MediaDeviceInfoList AudioInput::availableAudioDevices()
{
    return audio_kit_impl::AudioEndpoint::availableAudioDevices(true);
}

MediaDeviceInfoList AudioInput::availableLoopbackAudioDevices()
{
    return {};
}
