/*
 * Declares the AudioInput implementation that keeps no audio state of its own: device, format and
 * volume are all read from and written to the one endpoint it holds.
 */
#pragma once

#include "audio_devices/AudioInput.h"

namespace audio_kit_impl {

class AudioEndpoint;

class AudioInputImpl : public AudioInput
{
    Q_OBJECT

public:
    AudioInputImpl(const MediaDeviceInfo &device, QObject *parent);

    const MediaDeviceInfo &device() const override;
    qreal volume() const override;
    const av_media_kit::AudioFrameFormat &audioFrameFormat() const override;
    void setAudioFrameFormat(const av_media_kit::AudioFrameFormat &audioFrameFormat) override;
    void start() override;
    void pause() override;
    void setVolume(qreal volume) override;

private:
    // Owned through the QObject parent, so no destructor is needed here.
    AudioEndpoint *m_endpoint;
};

} // namespace audio_kit_impl
