/*
 * Hands creation and listing of outputs to the sound server implementation, where false selects
 * outputs. A null source is refused before anything is built, so callers must be ready for a null
 * output.
 */
#include "audio_devices/AudioOutput.h"

#include "audio_devices/AudioFrameSource.h"
#include "audio_devices/impl/AudioEndpoint.h"
#include "audio_devices/impl/AudioOutputImpl.h"

#include <QDebug>

AudioOutput *AudioOutput::createFrom(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source,
                                     QObject *parent)
{
    if (!source) {
        qCritical() << "An audio output needs a frame source";
        return nullptr;
    }
    return new audio_kit_impl::AudioOutputImpl(mode, device, source, parent);
}

MediaDeviceInfoList AudioOutput::availableAudioDevices()
{
    return audio_kit_impl::AudioEndpoint::availableAudioDevices(false);
}
