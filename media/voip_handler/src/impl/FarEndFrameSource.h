#pragma once

#include "audio_devices/AudioFrameSource.h"

namespace voip_handler_impl {

class AudioPipeline;

// What the speaker plays: the pipeline's far-end mix, 10 ms at a time. Every frame
// handed out (a null one when nothing plays) is also announced for the recording.
class FarEndFrameSource : public AudioFrameSource
{
    Q_OBJECT

public:
    explicit FarEndFrameSource(AudioPipeline *audioPipeline, QObject *parent = nullptr);

    bool hasAudioFrame() const override { return true; }
    av_media_kit::AudioFrame nextAudioFrame() override;
    av_media_kit::AudioFrameFormat audioFrameFormat() const override;

signals:
    void nearEndSpeakerAudioFrameAvailable(const av_media_kit::AudioFrame &frame);

private:
    AudioPipeline *m_audioPipeline;
};

} // namespace voip_handler_impl
