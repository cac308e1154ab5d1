/*
 * Turns Opus packets that arrive late, out of order or not at all into a steady stream of 10 ms
 * frames. InsertPacket files packets by unwrapped sequence number and derives a target delay from
 * their arrival times. GetAudio waits until that much audio is held, then drains a buffer of
 * decoded samples, which decodeNext refills by decoding, concealing or adding silence. Both sides
 * share the playout timestamp, the point on the sender's timeline that decoding has reached. A
 * payload type must be registered before packets are accepted, because that creates the decoder.
 */
#include "impl/NetEq.h"

#include <opus.h>
#include <webrtc/common_types.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voip_handler_impl {

namespace {

constexpr int SampleRate = 48000;
constexpr int SamplesPerMs = SampleRate / 1000;
// Opus decodes and conceals in steps of 2.5 ms.
constexpr int OpusStep = 120;
// A jump of the sequence number by more than this (10 s of 10 ms packets) starts anew.
constexpr int64_t MaxSequenceNumberJump = 1000;
// Extra delay over the target before playout is sped up.
constexpr int AccelerateHysteresisMs = 20;
// The shortest and longest removal of one speed-up step, and its cross-fade.
constexpr int AccelerateMinLag = 120;
constexpr int AccelerateMaxLag = 240;
constexpr int AccelerateOverlap = 120;
// The player pulls in bursts of a few frames: the delay never aims below this.
constexpr int MinTargetDelayMs = 20;
// Room per channel for 12480 samples, or 260 ms: two packets of the longest Opus duration (5760
// samples, 120 ms) and 10 ms on either side.
constexpr int SyncBufferSamplesPerChannel = 480 + 2 * 5760 + 480;

// The number of samples per channel in a valid Opus packet, or 0.
int opusPacketSamples(const QByteArray &payload)
{
    if (payload.isEmpty())
        return 0;
    const auto *data = reinterpret_cast<const unsigned char *>(payload.constData());
    // Opus allows at most 48 frames in a packet: 120 ms in frames of 2.5 ms.
    const unsigned char *frames[48];
    opus_int16 sizes[48];
    const int frameCount = opus_packet_parse(data, opus_int32(payload.size()), nullptr, frames, sizes, nullptr);
    if (frameCount <= 0)
        return 0;
    // Three frames of 20 ms give 3 * 960 = 2880 samples.
    const int samples = frameCount * opus_packet_get_samples_per_frame(data, SampleRate);
    return samples > 0 && samples <= 5760 ? samples : 0;
}

} // namespace

NetEq::NetEq(const Config &config)
    : m_config(config)
{
    if (m_config.sample_rate_hz != SampleRate) {
        qWarning() << "Unsupported jitter buffer sample rate" << m_config.sample_rate_hz << "- using" << SampleRate;
        m_config.sample_rate_hz = SampleRate;
    }
    // At least one packet must fit, or InsertPacket would drop each packet it has just stored.
    m_config.max_packets_in_buffer = std::max<size_t>(1, m_config.max_packets_in_buffer);
    // One more than the limit, because InsertPacket stores the new packet before it trims.
    m_packets.reserve(m_config.max_packets_in_buffer + 1);
    // Allocated for stereo, so a later change of the channel count needs no new buffer.
    m_syncBuffer.assign(size_t(SyncBufferSamplesPerChannel) * 2, 0);
    m_decodeBuffer.assign(size_t(MaxPacketSamples) * 2, 0);
    m_targetDelayMs = std::max(MinTargetDelayMs, m_config.min_delay_ms);
}

NetEq::~NetEq()
{
    if (m_decoder)
        opus_decoder_destroy(m_decoder);
}

// A refused format leaves an earlier registration and its buffered audio untouched. An accepted
// one replaces the decoder and starts the stream afresh, since offsets in the sample buffer depend
// on the channel count.
bool NetEq::RegisterPayloadType(int rtp_payload_type, const SdpAudioFormat &audio_format)
{
    if (audio_format.name.compare("opus", Qt::CaseInsensitive) != 0 || audio_format.clockrate_hz != SampleRate
        || rtp_payload_type < 0 || rtp_payload_type > 127) {
        qWarning() << "Unsupported payload format" << audio_format.name << audio_format.clockrate_hz;
        return false;
    }
    m_payloadType = rtp_payload_type;
    m_channels = audio_format.parameters.value("stereo") == "1" ? 2 : 1;
    createDecoder();
    resetStream();
    return m_decoder != nullptr;
}

void NetEq::createDecoder()
{
    if (m_decoder)
        opus_decoder_destroy(m_decoder);
    int error = OPUS_OK;
    m_decoder = opus_decoder_create(SampleRate, m_channels, &error);
    if (error != OPUS_OK) {
        qWarning() << "Failed to create the Opus decoder, error:" << error;
        m_decoder = nullptr;
    }
}

// Returns to the state before the first packet, decoder included. The lifetime counters stay, and
// packets cleared here are not counted as flushed; a caller that wants them counted calls
// flushPackets first.
void NetEq::resetStream()
{
    m_packets.clear();
    m_hasReference = false;
    m_newestSequenceNumber = 0;
    m_newestTimestamp = 0;
    m_lastDecodedSequenceNumber = -1;
    m_isPlaying = false;
    m_playoutTimestamp = 0;
    m_expandedSamples = 0;
    m_consecutiveExpandMs = 0;
    m_syncBegin = m_syncEnd = 0;
    m_relativeDelayCount = 0;
    m_relativeDelayNext = 0;
    m_targetDelayMs = std::max(MinTargetDelayMs, m_config.min_delay_ms);
    if (m_decoder)
        opus_decoder_ctl(m_decoder, OPUS_RESET_STATE);
}

void NetEq::flushPackets()
{
    m_lifetime.flushed_packets += m_packets.size();
    m_packets.clear();
}

int64_t NetEq::unwrapSequenceNumber(uint16_t sequenceNumber) const
{
    // The signed 16-bit difference picks the nearest number across a wrap: with 65535 as the
    // newest, an incoming 2 gives a delta of 3 and becomes 65538.
    const auto delta = int16_t(uint16_t(sequenceNumber - uint16_t(m_newestSequenceNumber)));
    return m_newestSequenceNumber + delta;
}

int64_t NetEq::unwrapTimestamp(uint32_t timestamp) const
{
    // The same with 32 bits; at 48000 Hz the timestamp wraps after about 24.8 hours.
    const auto delta = int32_t(uint32_t(timestamp - uint32_t(m_newestTimestamp)));
    return m_newestTimestamp + delta;
}

// Rejects unusable packets, places the rest on the unwrapped timeline, stores them in order and
// trims the buffer. Late and duplicate packets return before the delay update, so they do not
// influence the target delay.
int NetEq::InsertPacket(const webrtc::RTPHeader &rtp_header, const QByteArray &payload, int64_t receive_time_ms)
{
    const int duration = opusPacketSamples(payload);
    if (!m_decoder || rtp_header.payloadType != m_payloadType || duration == 0) {
        ++m_lifetime.discarded_packets;
        return kFail;
    }
    int64_t sequenceNumber = rtp_header.sequenceNumber;
    int64_t timestamp = rtp_header.timestamp;
    if (m_hasReference) {
        sequenceNumber = unwrapSequenceNumber(rtp_header.sequenceNumber);
        timestamp = unwrapTimestamp(rtp_header.timestamp);
        const int64_t sequenceDelta = sequenceNumber - m_newestSequenceNumber;
        // With 20 ms packets the timestamp should advance by 960 per sequence number. If the next
        // number comes with 96000 instead, the excess of 95040 is over one second and the jitter
        // history starts again.
        const int64_t timestampDelta = timestamp - m_newestTimestamp;
        // A sender that starts over (a new encoder on the same stream) or numbering that
        // makes no sense: what is buffered belongs to another timeline.
        const bool isWildJump = std::abs(sequenceDelta) > MaxSequenceNumberJump
            || (sequenceDelta > 0 && timestampDelta < 0) || (sequenceDelta < 0 && timestampDelta > 0);
        if (isWildJump) {
            // Must come before resetStream, which clears the packets without counting them.
            flushPackets();
            resetStream();
            ++m_lifetime.resyncs;
            sequenceNumber = rtp_header.sequenceNumber;
            timestamp = rtp_header.timestamp;
        } else if (std::abs(timestampDelta - sequenceDelta * duration) > SampleRate) {
            // A long pause of the sender: the arrivals before it say nothing of the jitter after.
            m_relativeDelayCount = 0;
            m_relativeDelayNext = 0;
        }
    }
    // Also true right after a reset, so the packet that caused it becomes the first of the new
    // timeline.
    if (!m_hasReference) {
        m_hasReference = true;
        m_newestSequenceNumber = sequenceNumber;
        m_newestTimestamp = timestamp;
    }
    // Late means numbered at or before the last packet decoded, or ending at or before the playout
    // point. A packet that only partly lies behind that point is still stored.
    const bool isLate = (m_lastDecodedSequenceNumber >= 0 && sequenceNumber <= m_lastDecodedSequenceNumber)
        || (m_isPlaying && timestamp + duration <= m_playoutTimestamp);
    // The packets stay sorted by sequence number without duplicates, so the front is the next one
    // to play.
    const auto position = std::lower_bound(m_packets.begin(), m_packets.end(), sequenceNumber,
                                           [](const Packet &p, int64_t s) { return p.sequenceNumber < s; });
    const bool isDuplicate = position != m_packets.end() && position->sequenceNumber == sequenceNumber;
    if (isLate || isDuplicate) {
        ++m_lifetime.discarded_packets;
        return kFail;
    }
    m_packets.insert(position, Packet{sequenceNumber, timestamp, duration, payload});
    // A reordered older packet leaves the reference alone; it moves forward only.
    if (sequenceNumber > m_newestSequenceNumber) {
        m_newestSequenceNumber = sequenceNumber;
        m_newestTimestamp = timestamp;
    }
    ++m_lifetime.inserted_packets;
    m_lastPacketDuration = duration;

    // Bounds: the packet count, and the audio held (at least two packets' worth).
    const int maxBufferedSamples =
        std::max(m_config.max_delay_ms * SamplesPerMs, 2 * duration + SamplesPer10Ms);
    bool flushedFront = false;
    // Drops the oldest packets but keeps at least one. With a maximum delay of 0 and 20 ms packets
    // the limit is 2 * 960 + 480 = 2400 samples, or 50 ms.
    while (m_packets.size() > m_config.max_packets_in_buffer
           || (m_packets.size() > 1 && bufferedSamples() > maxBufferedSamples)) {
        m_packets.erase(m_packets.begin());
        ++m_lifetime.flushed_packets;
        flushedFront = true;
    }
    if (flushedFront && m_isPlaying) {
        // Playout goes on from the oldest packet kept, without concealing what was dropped.
        m_playoutTimestamp = m_packets.front().timestamp;
        m_expandedSamples = 0;
    }
    updateTargetDelay(timestamp, receive_time_ms, duration);
    return kOK;
}

// Derives the target from the spread of recent arrivals. Three 20 ms packets with timestamps 0,
// 960 and 1920 that arrive at 0, 25 and 40 ms have relative delays of 0, 5 and 0; the jitter is 5
// ms and the target 5 + 20 + 10 = 35 ms.
void NetEq::updateTargetDelay(int64_t timestamp, int64_t receiveTimeMs, int packetDuration)
{
    // How late the packet is against its timestamp; its spread is the jitter.
    m_relativeDelays[size_t(m_relativeDelayNext)] = double(receiveTimeMs) - double(timestamp) / SamplesPerMs;
    m_relativeDelayNext = (m_relativeDelayNext + 1) % DelayWindowSize;
    m_relativeDelayCount = std::min(m_relativeDelayCount + 1, DelayWindowSize);
    const auto begin = m_sortScratch.begin();
    const auto end = begin + m_relativeDelayCount;
    // Works on a copy because nth_element reorders its input. The first entries of the ring are
    // the valid ones only because count and write position are reset together.
    std::copy(m_relativeDelays.begin(), m_relativeDelays.begin() + m_relativeDelayCount, begin);
    const double lowest = *std::min_element(begin, end);
    // Leaves out the slowest few percent, so single outliers do not raise the delay. The index
    // stays below the count; with one entry it is 0 and the jitter is 0.
    const auto high = begin + (m_relativeDelayCount * 95) / 100;
    std::nth_element(begin, high, end);
    const double jitterMs = std::clamp(*high - lowest, 0.0, 10000.0);
    const int lower = std::max(MinTargetDelayMs, m_config.min_delay_ms);
    int target = int(std::ceil(jitterMs)) + packetDuration / SamplesPerMs + 10;
    if (m_config.max_delay_ms > 0)
        target = std::min(target, m_config.max_delay_ms);
    // The lower bound is applied last and wins over a smaller maximum delay.
    m_targetDelayMs = std::max(lower, target);
}

// Counts samples per channel, decoded and still packed. Gaps between packets are not included.
int NetEq::bufferedSamples() const
{
    int samples = syncSamples();
    for (const Packet &packet : m_packets)
        samples += packet.duration;
    return samples;
}

NetEqNetworkStatistics NetEq::CurrentNetworkStatistics() const
{
    NetEqNetworkStatistics statistics;
    statistics.current_buffer_size_ms = uint16_t(std::min(bufferedSamples() / SamplesPerMs, 65535));
    statistics.preferred_buffer_size_ms = uint16_t(m_targetDelayMs);
    return statistics;
}

// Moves the unplayed samples to the start so that all free room lies behind them. The ranges may
// overlap, hence memmove.
void NetEq::compactSyncBuffer()
{
    if (m_syncBegin == 0)
        return;
    const int samples = syncSamples();
    std::memmove(m_syncBuffer.data(), m_syncBuffer.data() + size_t(m_syncBegin) * size_t(m_channels),
                 size_t(samples) * size_t(m_channels) * sizeof(int16_t));
    m_syncBegin = 0;
    m_syncEnd = samples;
}

void NetEq::appendDecoded(int samples)
{
    // Samples that do not fit are cut off rather than written past the end.
    const int room = SyncBufferSamplesPerChannel - m_syncEnd;
    samples = std::clamp(samples, 0, room);
    std::memcpy(m_syncBuffer.data() + size_t(m_syncEnd) * size_t(m_channels), m_decodeBuffer.data(),
                size_t(samples) * size_t(m_channels) * sizeof(int16_t));
    m_syncEnd += samples;
}

// Makes up audio for lost time, in whole Opus steps: 500 samples become 480, and 60 become 120.
// The playout timestamp is left to the caller, and a packet passed in stays in the buffer to be
// decoded normally later.
void NetEq::conceal(int samples, const Packet *next)
{
    samples = std::clamp(samples - samples % OpusStep, OpusStep, MaxPacketSamples);
    int produced;
    if (next) {
        // The next packet carries the lost one in its in-band FEC when the sender added
        // it; otherwise (or for a longer gap) Opus conceals the rest.
        produced = opus_decode(m_decoder, reinterpret_cast<const unsigned char *>(next->payload.constData()),
                               opus_int32(next->payload.size()), m_decodeBuffer.data(), samples, 1);
    } else {
        produced = opus_decode(m_decoder, nullptr, 0, m_decodeBuffer.data(), samples, 0);
    }
    if (produced <= 0) {
        // If Opus fails, silence of the same length keeps the timeline moving.
        std::fill_n(m_decodeBuffer.data(), size_t(samples) * size_t(m_channels), int16_t(0));
        produced = samples;
    }
    appendDecoded(produced);
    m_lifetime.concealed_samples += uint64_t(produced);
}

// Adds one piece of audio to the sample buffer and returns true, or returns false once concealment
// has gone on too long. The distance between the front packet and the playout timestamp decides
// whether to drop, decode, conceal or skip ahead; differences of up to 2.5 ms count as on time.
bool NetEq::decodeNext()
{
    // Each turn removes a packet, moves the playout timeline onto a packet or makes audio.
    for (int turn = 0; turn < 4 * int(m_config.max_packets_in_buffer) + 8; ++turn) {
        if (m_packets.empty()) {
            // Playout stops here, and GetAudio then waits for the full target delay again.
            if (m_consecutiveExpandMs >= ExpandLimitMs) {
                m_isPlaying = false;
                m_syncBegin = m_syncEnd = 0;
                return false;
            }
            conceal(SamplesPer10Ms, nullptr);
            // The playout timestamp stays put: whether this time replaced lost audio or only
            // bridged a delay shows when the next packet arrives.
            m_expandedSamples += SamplesPer10Ms;
            m_consecutiveExpandMs += 10;
            return true;
        }
        Packet &next = m_packets.front();
        int64_t gap = next.timestamp - m_playoutTimestamp;
        if (gap < -OpusStep) {
            // Behind the timeline (numbering and timing disagree): too late to play.
            m_packets.erase(m_packets.begin());
            ++m_lifetime.discarded_packets;
            continue;
        }
        // After 960 concealed samples, a gap of 1440 shrinks to 480. If the packet expected next
        // arrives after all, there is no gap, and it plays in full with the delay grown by the
        // concealed time.
        if (gap > OpusStep && m_expandedSamples > 0) {
            // What was concealed while the buffer ran dry stood in for this much time.
            const int64_t absorbed = std::min<int64_t>(gap, m_expandedSamples);
            m_playoutTimestamp += absorbed;
            gap -= absorbed;
        }
        m_expandedSamples = 0;
        if (gap <= OpusStep) {
            const int decoded =
                opus_decode(m_decoder, reinterpret_cast<const unsigned char *>(next.payload.constData()),
                            opus_int32(next.payload.size()), m_decodeBuffer.data(), MaxPacketSamples, 0);
            // Set even if decoding fails, so a second copy of the packet is refused as late.
            m_lastDecodedSequenceNumber = next.sequenceNumber;
            m_consecutiveExpandMs = 0;
            if (decoded > 0) {
                appendDecoded(decoded);
                // Taken from the packet, not added to the old value, so small timing differences
                // do not pile up.
                m_playoutTimestamp = next.timestamp + decoded;
                ++m_lifetime.decoded_packets;
                m_packets.erase(m_packets.begin());
            } else {
                // Framing parsed but the payload did not decode: conceal its time.
                const int duration = next.duration;
                // The reference next points into the packet list, so the duration has to be read
                // before this erase.
                m_packets.erase(m_packets.begin());
                ++m_lifetime.discarded_packets;
                conceal(duration, nullptr);
                m_playoutTimestamp += duration;
            }
            return true;
        }
        if (gap > int64_t(MaxConcealedGapMs) * SamplesPerMs) {
            // Too long to conceal: playout continues at the packet.
            m_playoutTimestamp = next.timestamp;
            ++m_lifetime.resyncs;
            // The next turn finds a gap of 0 and decodes the packet.
            continue;
        }
        // Only whole steps are filled: a gap of 1000 samples gets 960, and the remaining 40 fall
        // within the tolerance, so the next call decodes the packet.
        const int samples = int(gap);
        if (m_lastDecodedSequenceNumber >= 0 && next.sequenceNumber == m_lastDecodedSequenceNumber + 1) {
            // Nothing was lost: the sender paused (discontinuous transmission).
            const int silence = std::clamp(samples - samples % OpusStep, OpusStep, MaxPacketSamples);
            std::fill_n(m_decodeBuffer.data(), size_t(silence) * size_t(m_channels), int16_t(0));
            appendDecoded(silence);
            m_playoutTimestamp += silence;
            return true;
        }
        conceal(samples, &next);
        // Must be the same rounding as in conceal, or the timeline would drift from the audio
        // produced.
        m_playoutTimestamp += std::clamp(samples - samples % OpusStep, OpusStep, MaxPacketSamples);
        return true;
    }
    return syncSamples() > 0;
}

// Needs at least 360 samples in the buffer, the longest lag plus the overlap; GetAudio checks for
// more before calling.
void NetEq::accelerate()
{
    // Removes 2.5 to 5 ms where the signal best matches itself a lag later, with a
    // cross-fade over the seam.
    const int channels = m_channels;
    const int16_t *x = m_syncBuffer.data() + size_t(m_syncBegin) * size_t(channels);
    // The lag is searched on the first channel alone but applied to all channels, which keeps them
    // aligned.
    const auto at = [x, channels](int i) { return double(x[size_t(i) * size_t(channels)]); };
    // Below the lowest possible score of -1, so the first lag is accepted. In silence each score
    // is 0 and the shortest lag stays.
    double bestScore = -2.0;
    int bestLag = AccelerateMinLag;
    double energyHead = 0.0;
    for (int i = 0; i < AccelerateOverlap; ++i)
        energyHead += at(i) * at(i);
    for (int lag = AccelerateMinLag; lag <= AccelerateMaxLag; ++lag) {
        double correlation = 0.0;
        double energyLag = 0.0;
        for (int i = 0; i < AccelerateOverlap; ++i) {
            correlation += at(i) * at(i + lag);
            energyLag += at(i + lag) * at(i + lag);
        }
        const double norm = std::sqrt(energyHead * energyLag);
        const double score = norm > 0.0 ? correlation / norm : 0.0;
        if (score > bestScore) {
            bestScore = score;
            bestLag = lag;
        }
    }
    int16_t *data = m_syncBuffer.data() + size_t(m_syncBegin) * size_t(channels);
    for (int i = 0; i < AccelerateOverlap; ++i) {
        const double w = (i + 0.5) / AccelerateOverlap;
        for (int c = 0; c < channels; ++c) {
            const double a = data[size_t(i) * size_t(channels) + size_t(c)];
            const double b = data[size_t(i + bestLag) * size_t(channels) + size_t(c)];
            // Blending in place works because the lag is at least as long as the overlap: writes
            // start at sample 120 or later, while the faded-out part is read from samples 0 to
            // 119.
            data[size_t(i + bestLag) * size_t(channels) + size_t(c)] = int16_t(std::lround(a * (1.0 - w) + b * w));
        }
    }
    m_syncBegin += bestLag;
    m_lifetime.removed_samples += uint64_t(bestLag);
}

// Delivers exactly 10 ms per call and returns kOK even when there is nothing to play; silence
// shows in the speech type and, if configured, in the muted flag.
int NetEq::GetAudio(webrtc::AudioFrame *audio_frame, bool *muted)
{
    audio_frame->samples_per_channel_ = SamplesPer10Ms;
    audio_frame->sample_rate_hz_ = SampleRate;
    audio_frame->num_channels_ = m_channels;
    audio_frame->interleaved_ = true;
    audio_frame->speech_type_ = webrtc::AudioFrame::kNormalSpeech;
    audio_frame->vad_activity_ = webrtc::AudioFrame::kVadUnknown;
    const size_t frameSamples = size_t(SamplesPer10Ms) * size_t(m_channels);
    *muted = false;

    // Holding back until the target delay is reached absorbs jitter: a target of 35 ms needs 1680
    // samples before playout begins.
    if (!m_isPlaying && m_decoder && !m_packets.empty() && bufferedSamples() >= m_targetDelayMs * SamplesPerMs) {
        m_isPlaying = true;
        m_playoutTimestamp = m_packets.front().timestamp;
        m_expandedSamples = 0;
        m_consecutiveExpandMs = 0;
        m_syncBegin = m_syncEnd = 0;
        // Something was decoded before the pause, so the decoder's history no longer fits what
        // follows. After resetStream the number is -1 and the decoder has been reset already.
        if (m_lastDecodedSequenceNumber >= 0) {
            opus_decoder_ctl(m_decoder, OPUS_RESET_STATE);
            ++m_lifetime.resyncs;
        }
    }
    if (!m_isPlaying) {
        std::fill_n(audio_frame->data_, frameSamples, int16_t(0));
        audio_frame->speech_type_ = webrtc::AudioFrame::kPLCCNG;
        *muted = m_config.enable_muted_state;
        return kOK;
    }

    compactSyncBuffer();
    if (bufferedSamples() > (m_targetDelayMs + AccelerateHysteresisMs) * SamplesPerMs) {
        // 480 + 240 + 120 = 840 samples: even after the longest removal of 240, 600 remain, enough
        // for this frame.
        const int needed = SamplesPer10Ms + AccelerateMaxLag + AccelerateOverlap;
        while (syncSamples() < needed && !m_packets.empty() && decodeNext()) {
        }
        if (syncSamples() >= needed)
            accelerate();
    }
    while (syncSamples() < SamplesPer10Ms) {
        if (!decodeNext())
            break;
    }
    // decodeNext may have ended playout and emptied the sample buffer during the loop above.
    if (!m_isPlaying || syncSamples() < SamplesPer10Ms) {
        std::fill_n(audio_frame->data_, frameSamples, int16_t(0));
        audio_frame->speech_type_ = webrtc::AudioFrame::kPLCCNG;
        *muted = m_config.enable_muted_state;
        return kOK;
    }
    std::memcpy(audio_frame->data_, m_syncBuffer.data() + size_t(m_syncBegin) * size_t(m_channels),
                frameSamples * sizeof(int16_t));
    // Samples beyond these 10 ms stay for the next call, as a packet often holds more than one
    // frame.
    m_syncBegin += SamplesPer10Ms;
    // Set only while the packet buffer has run dry; gaps concealed between two packets keep the
    // normal speech type.
    if (m_consecutiveExpandMs > 0)
        audio_frame->speech_type_ = webrtc::AudioFrame::kPLC;
    return kOK;
}

} // namespace voip_handler_impl
