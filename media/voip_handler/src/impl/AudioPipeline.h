#pragma once

#include "AudioFrame.h"
#include "AudioProcessingOptions.h"

#include <QMap>

#include <memory>

class AudioProcessingModule;

namespace client_server_protocol {
class OpusFrameEvent;
}

namespace webrtc {
class AudioFrame;
}

namespace voip_handler_impl {

class AudioChannelSource;
class AudioMixer;
class RnNoiseProcessor;

// The voice engine's signal processing. Near end: each captured 10 ms frame is cleaned
// in place by the processing module and, when enabled, the denoiser. Far end: one
// channel (jitter buffer and decoder) per received stream, mixed into the frames the
// speaker plays, which also feed the echo canceller. Engine thread only.
class AudioPipeline
{
public:
    explicit AudioPipeline(const AudioProcessingOptions &options);
    ~AudioPipeline();
    AudioPipeline(const AudioPipeline &) = delete;
    AudioPipeline &operator=(const AudioPipeline &) = delete;

    void setAudioProcessingOptions(const AudioProcessingOptions &options);
    // The speaker's latency, which the echo canceller needs with every captured frame.
    void setStreamDelayMs(int delayMs);

    // Processes the frame's samples in place (the frame gets a buffer of its own).
    void processNearEndAudioFrame(av_media_kit::AudioFrame &frame);
    // Hands the packet to the channel of its SSRC (made on its first packet) and gives
    // that channel's current level.
    void processFarEndAudioFrameEvent(const client_server_protocol::OpusFrameEvent &event, double *level);
    // The next 10 ms of the far-end mix (48000 Hz stereo), or a null frame when no
    // channel has anything to play.
    av_media_kit::AudioFrame nextFarEndAudioFrame();
    bool hasFarEndAudioFrame() const;

    int channelCount() const { return int(m_channels.size()); }
    const AudioChannelSource *channel(int ssrc) const { return m_channels.value(ssrc); }
    bool hasRnNoiseProcessor() const { return m_rnNoiseProcessor != nullptr; }
    const RnNoiseProcessor *rnNoiseProcessor() const { return m_rnNoiseProcessor; }
    AudioProcessingModule &audioProcessing() { return *m_audioProcessing; }

private:
    QMap<int, AudioChannelSource *> m_channels;
    std::unique_ptr<AudioMixer> m_mixer;
    std::unique_ptr<AudioProcessingModule> m_audioProcessing;
    RnNoiseProcessor *m_rnNoiseProcessor = nullptr;
    std::unique_ptr<webrtc::AudioFrame> m_mixFrame;
};

} // namespace voip_handler_impl
