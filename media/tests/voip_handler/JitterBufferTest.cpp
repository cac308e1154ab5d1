/*
 * Feeds packets of a 600 Hz tone to an AudioChannelSource, and in places straight to NetEq, and
 * judges the jitter buffer by the audio pulled out and by its statistics. PacketStream numbers the
 * packets, a test decides when and in what order they arrive, and Player pulls 10 ms frames and
 * records them. Time is a plain counter passed along with each packet, so nothing depends on a
 * real clock. One pull per 10 ms tick keeps playout at the pace of the sender; leaving the pulls
 * out lets the buffer fill.
 */
#include "impl/AudioChannelSource.h"
#include "impl/NetEq.h"

#include "VoiceTestSignals.h"

#include "testkit/LogCapture.h"
#include "testkit/ToneAnalysis.h"

#include <webrtc/modules/interface/module_common_types.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using voip_handler_impl::AudioChannelSource;
using voip_handler_impl::AudioMixer;
using voip_handler_impl::NetEq;
using Info = AudioMixer::Source::AudioFrameInfo;
using namespace voip_test;

namespace {

// Sent by PacketStream and looked for again in the played audio, so both sides have to use this
// constant.
constexpr double ToneHz = 600.0;

// What the buffer is given for one packet: the RTP sequence number, the RTP timestamp in 48000 Hz
// samples and the encoded payload.
struct Packet
{
    quint16 sequenceNumber;
    quint32 timestamp;
    QByteArray data;
};

// Consecutive 10 ms packets of a tone from chosen first numbers.
class PacketStream
{
public:
    PacketStream(quint16 firstSequenceNumber, quint32 firstTimestamp)
        : m_tone(ToneHz, 0.5)
        , m_sequenceNumber(firstSequenceNumber)
        , m_timestamp(firstTimestamp)
    {
    }
    Packet next()
    {
        const Packet packet{m_sequenceNumber, m_timestamp, m_tone.next().m_data};
        // Both counters are unsigned and wrap to 0 by themselves, as RTP numbers do. The timestamp
        // advances by 480, the samples in 10 ms.
        ++m_sequenceNumber;
        m_timestamp += 480;
        return packet;
    }
    // Shifts only the numbering of the packets still to come; the tone itself carries on. A step
    // back is passed as a converted negative: quint16(-20000) added to 200 gives 45736.
    void jump(quint16 sequenceNumbers, quint32 samples)
    {
        m_sequenceNumber += sequenceNumbers;
        m_timestamp += samples;
    }

private:
    TonePackets m_tone;
    quint16 m_sequenceNumber;
    quint32 m_timestamp;
};

// The player's side of one channel: pulls 10 ms frames and keeps what came out.
struct Player
{
    explicit Player(AudioChannelSource &channel)
        : channel(channel)
    {
    }
    // Only normal frames are added to played, so muted or failed pulls leave no trace there and
    // have to be counted from infos. A normal frame must be 480 samples in two channels, which are
    // the 1920 bytes copied.
    Info pull()
    {
        const Info info = channel.GetAudioFrameWithInfo(48000, &frame);
        infos.append(info);
        if (info == Info::kNormal) {
            EXPECT_EQ(frame.samples_per_channel_, 480u);
            EXPECT_EQ(frame.num_channels_, 2);
            played.append(reinterpret_cast<const char *>(frame.data_), 1920);
        }
        return info;
    }
    // Frames quieter than a tenth of the tone's level after the first audible one.
    int silentFramesAfterStart() const
    {
        // The count runs over everything in played, a quiet opening frame included. A sine of
        // amplitude 0.5 has an RMS of about 0.35, a tenth of which is the limit of 0.035.
        int silent = 0;
        const QList<double> samples = testkit::tone::fromInt16(played);
        for (qsizetype f = 0; f + 960 <= samples.size(); f += 960) {
            if (testkit::tone::rms(samples.mid(f, 960)) < 0.035)
                ++silent;
        }
        return silent;
    }
    int mutedAfterStart() const
    {
        // If no pull was ever normal, every pull counts as muted, so a stream that never starts
        // cannot pass as one without gaps.
        const qsizetype start = infos.indexOf(Info::kNormal);
        return start < 0 ? int(infos.size()) : int(infos.mid(start).count(Info::kMuted));
    }

    AudioChannelSource &channel;
    webrtc::AudioFrame frame;
    QList<Info> infos;
    QByteArray played;
};

using Ticks = QList<QList<Packet>>;

// One network disturbance: the arrivals it causes, the first numbers of the stream, and whether
// concealment and how many discarded packets are expected.
struct StreamCase
{
    const char *name;
    // What arrives in each 10 ms tick; every tick ends with one pull of 10 ms.
    std::function<Ticks(PacketStream &)> arrivals;
    quint16 firstSequenceNumber;
    quint32 firstTimestamp;
    bool expectConcealment;
    uint64_t expectDiscarded;
};

// Puts one packet into each tick; the disturbed cases start from this list and rearrange it.
Ticks inOrder(PacketStream &stream, int count)
{
    Ticks ticks;
    for (int i = 0; i < count; ++i)
        ticks.append({stream.next()});
    return ticks;
}

Ticks garbageBetween(PacketStream &stream)
{
    Ticks ticks = inOrder(stream, 200);
    std::mt19937 random(5);
    // Ticks 10, 30 and so on up to 190 get three bad packets each, which makes the 30 discarded
    // packets the case expects.
    for (qsizetype i = 10; i < ticks.size(); i += 20) {
        // A copy, because appending to the same tick below may move its elements.
        const Packet packet = ticks[i].first();
        // This is the number of the good packet that arrives one tick later. A bad packet kept in
        // its place would cost that packet and show up as concealment.
        const quint16 next = quint16(packet.sequenceNumber + 1);
        // Packets with the next numbers but no valid Opus framing: a code 3 packet
        // without its frame count, an empty one and a large one of noise claiming no
        // frames.
        QByteArray noise(5000, Qt::Uninitialized);
        for (char &c : noise)
            c = char(random() & 0xff);
        noise[0] = char(0xff);
        noise[1] = char(0x00);
        ticks[i] << Packet{next, packet.timestamp + 480, QByteArray("\x03", 1)}
                 << Packet{next, packet.timestamp + 480, QByteArray()} << Packet{next, packet.timestamp + 480, noise};
    }
    return ticks;
}

// Whatever the network does to a stream, pulled every 10 ms it plays the tone without a
// silent frame or a muted answer once it has started.
TEST(JitterBufferTest, StreamsThatArriveDisturbedPlayWithoutGaps)
{
    const StreamCase cases[] = {
        {"in order", [](PacketStream &s) { return inOrder(s, 200); }, 1000, 5000, false, 0},
        {"every packet twice",
         [](PacketStream &s) {
             // Each second copy has to be discarded, hence 200 discarded packets for 200 ticks.
             Ticks ticks = inOrder(s, 200);
             for (QList<Packet> &tick : ticks)
                 tick.append(tick.first());
             return ticks;
         },
         1000, 5000, false, 200},
        {"neighbours swapped",
         [](PacketStream &s) {
             Ticks ticks = inOrder(s, 200);
             // The swaps begin at tick 10, once playout has had time to start. In each pair the
             // later packet comes 10 ms early and the earlier one 10 ms late, which the buffer has
             // to absorb without concealing.
             for (qsizetype i = 10; i + 1 < ticks.size(); i += 2)
                 ticks.swapItemsAt(i, i + 1);
             return ticks;
         },
         1000, 5000, false, 0},
        {"numbers wrap around", [](PacketStream &s) { return inOrder(s, 200); }, 65500, 4294967295u - 480 * 30,
         false, 0},
        {"every tenth lost",
         [](PacketStream &s) {
             Ticks ticks = inOrder(s, 200);
             // Ticks 15, 25 and so on up to 195 lose their packet, 19 in all. The emptied tick
             // stays in the list because its pull still has to happen.
             for (qsizetype i = 15; i < ticks.size(); i += 10)
                 ticks[i].clear();
             return ticks;
         },
         1000, 5000, true, 0},
        {"malformed payloads between", garbageBetween, 1000, 5000, false, 30},
    };
    for (const StreamCase &c : cases) {
        SCOPED_TRACE(c.name);
        AudioChannelSource channel(77);
        Player player(channel);
        PacketStream stream(c.firstSequenceNumber, c.firstTimestamp);
        qint64 now = 0;
        for (const QList<Packet> &tick : c.arrivals(stream)) {
            // All arrivals of a tick are handed over before its pull, with the same arrival time.
            // In the wrapping case the sequence number returns to 0 at packet 36 and the timestamp
            // passes its maximum at packet 31, so the two wraps are met separately.
            for (const Packet &packet : tick)
                channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, now);
            now += 10;
            player.pull();
        }
        const voip_handler_impl::NetEqLifetimeStatistics &stats = channel.netEq().GetLifetimeStatistics();
        EXPECT_EQ(player.mutedAfterStart(), 0);
        EXPECT_EQ(player.silentFramesAfterStart(), 0);
        // Guards the two checks above: with hardly anything played there would be hardly any gaps
        // to count.
        EXPECT_GT(player.played.size(), 150 * 1920);
        // The stereo samples are interleaved and analysed as one sequence, so its rate is 48000 *
        // 2.
        EXPECT_GT(testkit::tone::toneToProbeRatio(testkit::tone::fromInt16(player.played), ToneHz, 48000 * 2), 20.0);
        EXPECT_EQ(stats.resyncs, 0u);
        // The bound of 18 frames is one below the 19 packets lost. Without losses not a single
        // sample may be made up.
        if (c.expectConcealment)
            EXPECT_GE(stats.concealed_samples, 18u * 480u);
        else
            EXPECT_EQ(stats.concealed_samples, 0u);
        EXPECT_EQ(stats.discarded_packets, c.expectDiscarded);
    }
}

// Offsets added on top of the normal step from one packet to the next; 0 leaves that counter
// running on as usual.
struct JumpCase
{
    const char *name;
    quint16 sequenceJump;
    quint32 timestampJump;
};

// A sender that starts over or numbers wildly does not make the buffer conceal (or
// allocate for) the gap: playout continues at the new packets within a few frames.
TEST(JitterBufferTest, WildJumpsResumePlayoutQuickly)
{
    // At the jump the stream stands at number 200 and timestamp 49000. Going back 48000 samples
    // lands on 1000, the first timestamp again, as if the sender had restarted.
    const JumpCase cases[] = {
        {"sequence number far ahead", 30000, 480},
        {"sequence number far back", quint16(-20000), quint32(-48000)},
        {"timestamp ten minutes ahead", 0, 48000u * 600},
        {"timestamp back with numbers ahead", 0, quint32(-480 * 100)},
        {"both far ahead", 12345, 2000000000u},
    };
    for (const JumpCase &c : cases) {
        SCOPED_TRACE(c.name);
        AudioChannelSource channel(5);
        Player player(channel);
        PacketStream stream(100, 1000);
        qint64 now = 0;
        for (int i = 0; i < 300; ++i) {
            // The first second plays undisturbed, so the buffer is in steady playout when the jump
            // comes, and two seconds remain to recover.
            if (i == 100)
                stream.jump(c.sequenceJump, c.timestampJump);
            const Packet packet = stream.next();
            channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, now);
            now += 10;
            player.pull();
        }
        // Frames that were not the tone are few, and little was made up.
        EXPECT_LE(player.silentFramesAfterStart() + player.mutedAfterStart(), 6);
        // Fewer than ten frames may be invented, even where the timestamp claims a gap of ten
        // minutes.
        EXPECT_LT(channel.netEq().GetLifetimeStatistics().concealed_samples, 10u * 480u);
        // 960 * 100 samples are 100 stereo frames, one of the two seconds after the jump, so the
        // tone must be back by then.
        const QList<double> tail = testkit::tone::tail(testkit::tone::fromInt16(player.played), 960 * 100);
        EXPECT_GT(testkit::tone::toneToProbeRatio(tail, ToneHz, 48000 * 2), 20.0);
    }
}

// Without pulls the buffer keeps at most 150 ms (and never more than 500 packets),
// dropping the oldest.
TEST(JitterBufferTest, BufferIsBounded)
{
    AudioChannelSource channel(1);
    PacketStream stream(0, 0);
    // 600 packets of 10 ms arrive at one instant and none is played. Both limits are checked after
    // every packet, not just at the end.
    for (int i = 0; i < 600; ++i) {
        const Packet packet = stream.next();
        channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, 0);
        ASSERT_LE(channel.netEq().packetCount(), 500);
        ASSERT_LE(channel.netEq().CurrentNetworkStatistics().current_buffer_size_ms, 150);
    }
    EXPECT_EQ(channel.netEq().CurrentNetworkStatistics().current_buffer_size_ms, 150);
    // 150 ms are 15 packets, so 600 - 15 = 585 must have been flushed.
    EXPECT_EQ(channel.netEq().GetLifetimeStatistics().flushed_packets, 585u);
    EXPECT_TRUE(channel.hasAudioFrame());

    NetEq::Config config;
    config.max_packets_in_buffer = 500;
    // Ten seconds would allow 1000 packets, so here the limit of 500 packets is reached first,
    // which the delay limit prevents in the channel above.
    config.max_delay_ms = 10000;
    NetEq wide(config);
    ASSERT_TRUE(wide.RegisterPayloadType(111, {"opus", 48000, 2, {{"stereo", "1"}}}));
    PacketStream many(0, 0);
    webrtc::RTPHeader header;
    // Must match the type registered above, as packets of an unregistered type are refused.
    header.payloadType = 111;
    for (int i = 0; i < 600; ++i) {
        const Packet packet = many.next();
        header.sequenceNumber = packet.sequenceNumber;
        header.timestamp = packet.timestamp;
        wide.InsertPacket(header, packet.data, 0);
    }
    EXPECT_EQ(wide.packetCount(), 500);
}

// When the packets stop, the loss is concealed for a while and then the channel reports
// muted (level 0); a new talk spurt plays again.
TEST(JitterBufferTest, EndedStreamTurnsMutedAndComesBack)
{
    AudioChannelSource channel(9);
    Player player(channel);
    PacketStream stream(10, 10);
    qint64 now = 0;
    for (int i = 0; i < 50; ++i) {
        const Packet packet = stream.next();
        channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, now += 10);
        player.pull();
    }
    int normal = 0;
    // The pull that ends this loop is the first that is not normal and is not counted. Packets
    // still buffered when the stream stops play first, which is why up to five frames more than
    // the expand limit are accepted.
    while (player.pull() == Info::kNormal)
        ++normal;
    EXPECT_GE(normal, NetEq::ExpandLimitMs / 10);
    EXPECT_LE(normal, NetEq::ExpandLimitMs / 10 + 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(player.pull(), Info::kMuted);
    EXPECT_EQ(channel.level(), 0.0);
    EXPECT_FALSE(channel.hasAudioFrame());

    // Ten seconds later (discontinuous transmission: numbers go on).
    stream.jump(0, 48000 * 10);
    now += 10000;
    // Starts as muted so that only a normal pull after the pause can satisfy the check.
    Info last = Info::kMuted;
    for (int i = 0; i < 20; ++i) {
        const Packet packet = stream.next();
        channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, now += 10);
        last = player.pull();
    }
    EXPECT_EQ(last, Info::kNormal);
    EXPECT_GT(channel.level(), 0.5);
}

TEST(JitterBufferTest, LateAndForeignPacketsAreRefused)
{
    AudioChannelSource channel(3);
    Player player(channel);
    PacketStream stream(0, 0);
    QList<Packet> sent;
    for (int i = 0; i < 30; ++i) {
        sent.append(stream.next());
        channel.handle(sent.last().data, sent.last().sequenceNumber, sent.last().timestamp, i * 10);
        player.pull();
    }
    // The late packet is judged by the change in the counter, whatever was discarded earlier.
    const uint64_t before = channel.netEq().GetLifetimeStatistics().discarded_packets;
    // Already played.
    channel.handle(sent[3].data, sent[3].sequenceNumber, sent[3].timestamp, 400);
    EXPECT_EQ(channel.netEq().GetLifetimeStatistics().discarded_packets, before + 1);

    NetEq netEq(NetEq::Config{});
    // A format other than Opus is refused at registration.
    EXPECT_FALSE(netEq.RegisterPayloadType(0, {"PCMU", 8000, 1, {}}));
    ASSERT_TRUE(netEq.RegisterPayloadType(111, {"opus", 48000, 2, {}}));
    // The format names two channels, but the output is mono because the stereo parameter is not
    // given.
    EXPECT_EQ(netEq.outputChannelCount(), 1);
    webrtc::RTPHeader header;
    header.payloadType = 96;
    // Type 96 was never registered. The same payload is accepted under type 111 right after, so
    // the type alone decides.
    EXPECT_EQ(netEq.InsertPacket(header, sent[0].data, 0), NetEq::kFail);
    header.payloadType = 111;
    EXPECT_EQ(netEq.InsertPacket(header, sent[0].data, 0), NetEq::kOK);
}

// Arrivals in bursts raise the delay the buffer aims at; steady arrivals keep it low.
TEST(JitterBufferTest, TargetDelayFollowsTheJitter)
{
    // Returns the target delay after 200 packets. A pull follows every packet for any burst size,
    // so only the arrival times handed over differ.
    const auto targetAfter = [](int burst) {
        AudioChannelSource channel(4);
        webrtc::AudioFrame frame;
        PacketStream stream(0, 0);
        for (int i = 0; i < 200; ++i) {
            const Packet packet = stream.next();
            // A burst of `burst` packets arrives together every `burst` * 10 ms.
            channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, (i / burst) * burst * 10 + burst * 10);
            channel.GetAudioFrameWithInfo(48000, &frame);
        }
        return int(channel.netEq().CurrentNetworkStatistics().preferred_buffer_size_ms);
    };
    const int steady = targetAfter(1);
    const int bursty = targetAfter(6);
    EXPECT_LE(steady, 30);
    // Six packets at a time leave 60 ms between arrivals, which the target has to cover; 150 ms is
    // the most the channel buffers.
    EXPECT_GE(bursty, 60);
    EXPECT_LE(bursty, 150);
}

TEST(AudioChannelSourceTest, OtherRatesAreRefusedAndLevelsFollowThePlayedAudio)
{
    AudioChannelSource channel(21);
    EXPECT_EQ(channel.Ssrc(), 21);
    EXPECT_EQ(channel.PreferredSampleRate(), 48000);
    EXPECT_EQ(channel.level(), 0.0);
    PacketStream stream(0, 0);
    webrtc::AudioFrame frame;
    for (int i = 0; i < 10; ++i) {
        const Packet packet = stream.next();
        channel.handle(packet.data, packet.sequenceNumber, packet.timestamp, i * 10);
        channel.GetAudioFrameWithInfo(48000, &frame);
    }
    EXPECT_GT(channel.level(), 0.5);

    testkit::LogCapture log;
    // The refused pull also resets the level to 0, so a failed channel does not go on showing the
    // loudness of its last good frame.
    EXPECT_EQ(channel.GetAudioFrameWithInfo(32000, &frame), Info::kError);
    EXPECT_EQ(channel.level(), 0.0);
    EXPECT_TRUE(hasLine(log, QtCriticalMsg, QStringLiteral("Unsupported audio sample rate requested: 32000")));
}

} // namespace
