#pragma once

#include <QList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace webrtc {
class AudioFrame;
}

namespace voip_handler_impl {

// Mixes the far-end streams into the frames the speaker plays. Every 10 ms it asks each
// source for audio at the highest rate they prefer, sums those that deliver it in the
// output's channel count and keeps the sum within 16 bits with a limiter whose gain
// glides across the frame (no wrap-around, no click). One delivering source passes
// unchanged. Sources are not owned.
class AudioMixer
{
public:
    class Source
    {
    public:
        enum class AudioFrameInfo {
            kNormal, // audio in the frame
            kMuted,  // nothing to play
            kError,  // the frame is unusable
        };

        virtual ~Source() = default;
        virtual AudioFrameInfo GetAudioFrameWithInfo(int sample_rate_hz, webrtc::AudioFrame *audio_frame) = 0;
        virtual int Ssrc() const = 0;
        virtual int PreferredSampleRate() const = 0;
    };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer &) = delete;
    AudioMixer &operator=(const AudioMixer &) = delete;

    bool AddSource(Source *source);
    void RemoveSource(Source *source);
    int sourceCount() const { return int(m_sources.size()); }

    // 10 ms of the mix with 1 or 2 channels into the frame; false (and silence in the
    // frame) when no source delivered audio.
    bool Mix(size_t number_of_channels, webrtc::AudioFrame *audio_frame_for_mixing);

private:
    QList<Source *> m_sources;
    webrtc::AudioFrame *m_sourceFrame;
    std::vector<int32_t> m_sum;
    float m_limiterGain = 1.0f;
};

} // namespace voip_handler_impl
