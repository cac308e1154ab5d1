#pragma once

#include <QByteArray>
#include <QMap>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct OpusDecoder;

namespace webrtc {
class AudioFrame;
struct RTPHeader;
} // namespace webrtc

namespace voip_handler_impl {

// A payload format as it is registered with the jitter buffer.
struct SdpAudioFormat
{
    QByteArray name;
    int clockrate_hz = 0;
    int num_channels = 0;
    QMap<QByteArray, QByteArray> parameters;
};

// The state of the buffer as the receiver sees it now.
struct NetEqNetworkStatistics
{
    // Audio held: the packets not yet decoded plus the decoded samples not yet played.
    uint16_t current_buffer_size_ms = 0;
    // The delay the buffer aims at, from the jitter of the arrivals.
    uint16_t preferred_buffer_size_ms = 0;
};

// What happened to the stream since the buffer was made.
struct NetEqLifetimeStatistics
{
    uint64_t inserted_packets = 0;
    // Refused: malformed, of an unknown payload type, duplicates and late arrivals.
    uint64_t discarded_packets = 0;
    // Dropped from the buffer to keep it within its bounds.
    uint64_t flushed_packets = 0;
    uint64_t decoded_packets = 0;
    // Samples per channel made up for missing audio (in-band FEC or loss concealment).
    uint64_t concealed_samples = 0;
    // Samples per channel removed to bring the delay down.
    uint64_t removed_samples = 0;
    // Discontinuities: a wild jump of numbering or timing, or a restart after silence.
    uint64_t resyncs = 0;
};

// The jitter buffer of one received Opus stream at 48000 Hz. Packets are ordered by RTP
// sequence number (wrap-around included) and decoded in 10 ms steps as the player asks.
// The buffer holds at most `max_packets_in_buffer` packets and `max_delay_ms` of audio;
// the delay it aims at follows the jitter of the arrivals. A missing packet is rebuilt
// from the next packet's in-band FEC, or concealed; an empty buffer is concealed for a
// while and then, with the muted state on, reports muted until the stream comes back.
// Duplicates, late packets, malformed payloads and wild jumps of sequence numbers or
// timestamps are taken without allocating: every buffer is made in the constructor.
class NetEq
{
public:
    struct Config
    {
        int sample_rate_hz = 48000;
        size_t max_packets_in_buffer = 200;
        int max_delay_ms = 0;
        int min_delay_ms = 0;
        bool enable_fast_accelerate = false;
        bool enable_muted_state = false;
        bool enable_rtx_handling = false;
    };

    enum ReturnCodes { kOK = 0, kFail = -1 };

    // How long the buffer conceals an empty buffer before it reports muted.
    static constexpr int ExpandLimitMs = 200;
    // The largest gap in the timeline that is concealed; beyond it playout jumps.
    static constexpr int MaxConcealedGapMs = 120;

    explicit NetEq(const Config &config);
    ~NetEq();
    NetEq(const NetEq &) = delete;
    NetEq &operator=(const NetEq &) = delete;

    // Only "opus" is known; "stereo" = "1" decodes into two channels.
    bool RegisterPayloadType(int rtp_payload_type, const SdpAudioFormat &audio_format);
    // kFail for a packet that is not taken (see the lifetime statistics).
    int InsertPacket(const webrtc::RTPHeader &rtp_header, const QByteArray &payload, int64_t receive_time_ms);
    // 10 ms of audio into the frame; `muted` is set (and the frame holds silence) while the
    // buffer has nothing to play and the muted state is on.
    int GetAudio(webrtc::AudioFrame *audio_frame, bool *muted);

    NetEqNetworkStatistics CurrentNetworkStatistics() const;
    const NetEqLifetimeStatistics &GetLifetimeStatistics() const { return m_lifetime; }
    int TargetDelayMs() const { return m_targetDelayMs; }
    int packetCount() const { return int(m_packets.size()); }
    int outputChannelCount() const { return m_channels; }

private:
    struct Packet
    {
        int64_t sequenceNumber = 0; // unwrapped
        int64_t timestamp = 0;      // unwrapped, in samples
        int duration = 0;           // samples per channel
        QByteArray payload;
    };

    static constexpr int SamplesPer10Ms = 480;
    static constexpr int MaxPacketSamples = 5760; // 120 ms, the longest Opus packet
    static constexpr int DelayWindowSize = 128;

    void resetStream();
    void flushPackets();
    void createDecoder();
    int64_t unwrapSequenceNumber(uint16_t sequenceNumber) const;
    int64_t unwrapTimestamp(uint32_t timestamp) const;
    void updateTargetDelay(int64_t timestamp, int64_t receiveTimeMs, int packetDuration);
    int bufferedSamples() const;
    // Makes decoded audio: false when nothing can be made now.
    bool decodeNext();
    void appendDecoded(int samples);
    void conceal(int samples, const Packet *next);
    void accelerate();
    void compactSyncBuffer();
    int syncSamples() const { return m_syncEnd - m_syncBegin; }

    Config m_config;
    int m_channels = 1;
    int m_payloadType = -1;
    OpusDecoder *m_decoder = nullptr;

    std::vector<Packet> m_packets; // ascending sequence number, capacity reserved
    bool m_hasReference = false;   // numbering and timing references are set
    int64_t m_newestSequenceNumber = 0;
    int64_t m_newestTimestamp = 0;
    int64_t m_lastDecodedSequenceNumber = -1;
    bool m_isPlaying = false;
    int64_t m_playoutTimestamp = 0; // where the next decoded sample belongs
    int m_expandedSamples = 0;      // concealed while the buffer was empty, not yet placed
    int m_consecutiveExpandMs = 0;
    int m_lastPacketDuration = SamplesPer10Ms;

    std::vector<int16_t> m_syncBuffer; // interleaved
    int m_syncBegin = 0;               // samples per channel
    int m_syncEnd = 0;
    std::vector<int16_t> m_decodeBuffer;

    std::array<double, DelayWindowSize> m_relativeDelays{};
    std::array<double, DelayWindowSize> m_sortScratch{};
    int m_relativeDelayCount = 0;
    int m_relativeDelayNext = 0;
    int m_targetDelayMs = 0;

    NetEqLifetimeStatistics m_lifetime;
};

} // namespace voip_handler_impl
