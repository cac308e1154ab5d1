/*
 * Declares the AudioOutput implementation, a thin front whose volume, device and latency come from
 * the endpoint it holds.
 */
#pragma once

#include "audio_devices/AudioOutput.h"

namespace audio_kit_impl {

class AudioEndpoint;

class AudioOutputImpl : public AudioOutput
{
    Q_OBJECT

public:
    AudioOutputImpl(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source, QObject *parent);

    const MediaDeviceInfo &device() const override;
    void start() override;
    void pause() override;
    qreal volume() const override;
    void setVolume(qreal volume) override;
    qint64 outputLatencyInMilliseconds() const override;

private:
    // Created in the constructor as a child of this object, which deletes it.
    AudioEndpoint *m_endpoint;
};

} // namespace audio_kit_impl
