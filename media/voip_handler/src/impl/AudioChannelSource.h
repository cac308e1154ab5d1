#pragma once

#include "impl/AudioMixer.h"

#include <QByteArray>

#include <memory>

namespace voip_handler_impl {

class NetEq;

// One received voice stream, by SSRC: its packets go into a jitter buffer of its own,
// from which the mixer takes 10 ms at a time. Payload type 111 is Opus at 48000 Hz,
// decoded in stereo.
class AudioChannelSource : public AudioMixer::Source
{
public:
    static constexpr int PayloadType = 111;
    static constexpr int SampleRate = 48000;

    explicit AudioChannelSource(int ssrc);
    ~AudioChannelSource() override;

    AudioFrameInfo GetAudioFrameWithInfo(int sample_rate_hz, webrtc::AudioFrame *audio_frame) override;
    int Ssrc() const override { return m_ssrc; }
    int PreferredSampleRate() const override { return SampleRate; }

    // Puts one packet into the jitter buffer; `receiveTimeMs` is on a steady clock.
    void handle(const QByteArray &data, quint16 sequenceNumber, quint32 timestamp, qint64 receiveTimeMs);
    // At least 10 ms buffered.
    bool hasAudioFrame() const;
    // The level of the last 10 ms the mixer took; 0 when that gave no audio, and at first.
    double level() const { return m_level; }

    const NetEq &netEq() const { return *m_netEq; }

private:
    const int m_ssrc;
    std::unique_ptr<NetEq> m_netEq;
    double m_level = 0.0;
};

} // namespace voip_handler_impl
