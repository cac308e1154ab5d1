/*
 * Feeds one speaker's packets into a NetEq jitter buffer and hands the mixer decoded 10 ms blocks.
 * Packets enter through handle, and GetAudioFrameWithInfo pulls audio out and records its level on
 * the way.
 */
#include "impl/AudioChannelSource.h"

#include "AudioFrame.h"
#include "impl/NetEq.h"

#include <webrtc/common_types.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <QDebug>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

AudioChannelSource::AudioChannelSource(int ssrc)
    : m_ssrc(ssrc)
{
    NetEq::Config config;
    config.sample_rate_hz = SampleRate;
    config.max_packets_in_buffer = 500;
    // NetEq may hold back at most 150 ms of audio to absorb jitter, and with a minimum of 0 it may
    // go as low as the network allows.
    config.max_delay_ms = 150;
    config.min_delay_ms = 0;
    config.enable_fast_accelerate = false;
    config.enable_muted_state = true;
    config.enable_rtx_handling = false;
    m_netEq = std::make_unique<NetEq>(config);
    SdpAudioFormat opus;
    opus.name = "opus";
    opus.clockrate_hz = SampleRate;
    opus.num_channels = 2;
    opus.parameters.insert("stereo", "1");
    m_netEq->RegisterPayloadType(PayloadType, opus);
}

AudioChannelSource::~AudioChannelSource() = default;

void AudioChannelSource::handle(const QByteArray &data, quint16 sequenceNumber, quint32 timestamp,
                                qint64 receiveTimeMs)
{
    webrtc::RTPHeader header;
    header.markerBit = false;
    header.payloadType = PayloadType;
    header.sequenceNumber = sequenceNumber;
    header.timestamp = timestamp;
    // A negative SSRC wraps to its unsigned form, so -1 becomes 4294967295.
    header.ssrc = uint32_t(m_ssrc);
    header.numCSRCs = 0;
    header.paddingLength = 0;
    // The size of a fixed RTP header without CSRC entries, matching numCSRCs above.
    header.headerLength = 12;
    m_netEq->InsertPacket(header, data, receiveTimeMs);
}

bool AudioChannelSource::hasAudioFrame() const
{
    // Block size is 10 ms: 9 ms buffered gives false, 10 gives true.
    return m_netEq->CurrentNetworkStatistics().current_buffer_size_ms > 9;
}

AudioMixer::Source::AudioFrameInfo AudioChannelSource::GetAudioFrameWithInfo(int sample_rate_hz,
                                                                             webrtc::AudioFrame *audio_frame)
{
    // Cleared first, so the error and muted returns below leave the level at 0.
    m_level = 0.0;
    if (sample_rate_hz != SampleRate) {
        qCritical().noquote() << "Unsupported audio sample rate requested: " + QString::number(sample_rate_hz);
        return AudioFrameInfo::kError;
    }
    bool muted = false;
    m_netEq->GetAudio(audio_frame, &muted);
    if (muted)
        return AudioFrameInfo::kMuted;
    // Two bytes per sample: 480 samples in 2 channels make 1920 bytes.
    const qsizetype bytes = qsizetype(audio_frame->samples_per_channel_) * audio_frame->num_channels_ * 2;
    // fromRawData makes a view of the mixer's frame without copying, so `decoded` must not outlive
    // that buffer.
    const AudioFrame decoded(AudioFrameFormat(AudioFrameFormat::Int16, audio_frame->sample_rate_hz_,
                                              audio_frame->num_channels_),
                             QByteArray::fromRawData(reinterpret_cast<const char *>(audio_frame->data_), bytes));
    m_level = decoded.volume();
    return AudioFrameInfo::kNormal;
}

} // namespace voip_handler_impl
