/*
 * Drives the Opus encoder with generated tones and silence and checks its packets, sequence
 * numbers and timestamps. Frames of arbitrary length go into encode, which gathers samples until a
 * packet of the target duration is full and returns at most one packet per call; encodePending
 * fetches further full packets. Timestamps count samples per channel, so at 48000 Hz a 20 ms
 * packet advances them by 960. The tests compare with the value read from nextTimestamp
 * beforehand, so they don't depend on where the numbering starts.
 */
#include "AudioEncoder.h"
#include "impl/AudioEncoderImpl.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <opus/opus.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace av_media_kit;
using av_media_kit_core_impl::AudioEncoderImpl;

namespace {

const AudioFrameFormat kMono48(AudioFrameFormat::Int16, 48000, 1);

// A 440 Hz tone from sample `start` on.
AudioFrame tone(int samples, int start, double amplitude = 8000.0)
{
    // Two bytes per mono Int16 sample; the loop writes each of them, so the array may start
    // uninitialised.
    QByteArray bytes(samples * 2, Qt::Uninitialized);
    auto *data = reinterpret_cast<qint16 *>(bytes.data());
    for (int i = 0; i < samples; ++i)
        data[i] = qint16(amplitude * std::sin(2.0 * M_PI * 440.0 * (start + i) / 48000.0));
    return AudioFrame(kMono48, bytes);
}

// The result is owned by the caller. The cast to the implementation class gives the tests access
// to opusSetting.
std::unique_ptr<AudioEncoderImpl> speechEncoder()
{
    return std::unique_ptr<AudioEncoderImpl>(static_cast<AudioEncoderImpl *>(AudioEncoder::createImpl(kMono48, true)));
}

} // namespace

TEST(AudioEncoderTest, CreationAndSettings)
{
    // Float and planar Int16 input are refused with a null pointer, not with an encoder that is
    // invalid.
    EXPECT_EQ(AudioEncoder::createImpl(AudioFrameFormat(AudioFrameFormat::Float, 48000, 1), true), nullptr);
    EXPECT_EQ(AudioEncoder::createImpl(AudioFrameFormat(AudioFrameFormat::Int16P, 48000, 1), true), nullptr);

    const auto speech = speechEncoder();
    ASSERT_TRUE(speech->isValid());
    EXPECT_EQ(speech->opusSetting(OPUS_GET_BITRATE_REQUEST), 48000);
    EXPECT_EQ(speech->opusSetting(OPUS_GET_PACKET_LOSS_PERC_REQUEST), 12);
    EXPECT_EQ(speech->opusSetting(OPUS_GET_APPLICATION_REQUEST), OPUS_APPLICATION_VOIP);
    EXPECT_EQ(speech->opusSetting(OPUS_GET_INBAND_FEC_REQUEST), 1);
    EXPECT_EQ(speech->opusSetting(OPUS_GET_VBR_REQUEST), 1);

    // The second argument selects the profile: false gives the general audio application, a higher
    // bitrate and a lower expected packet loss than speech.
    std::unique_ptr<AudioEncoderImpl> music(
        static_cast<AudioEncoderImpl *>(AudioEncoder::createImpl(kMono48, false)));
    ASSERT_TRUE(music->isValid());
    EXPECT_EQ(music->opusSetting(OPUS_GET_BITRATE_REQUEST), 72000);
    EXPECT_EQ(music->opusSetting(OPUS_GET_PACKET_LOSS_PERC_REQUEST), 5);
    EXPECT_EQ(music->opusSetting(OPUS_GET_APPLICATION_REQUEST), OPUS_APPLICATION_AUDIO);
}

// Decoding with libopus itself proves that the packets are real Opus data and not just correctly
// numbered.
TEST(AudioEncoderTest, PacketsOfTheTargetDurationDecodeThroughLibopus)
{
    const auto encoder = speechEncoder();
    encoder->setTargetDuration(AudioPacket::Duration20ms);
    const quint16 firstSequence = encoder->nextSequenceNumber();
    const quint32 firstTimestamp = encoder->nextTimestamp();

    int error = 0;
    OpusDecoder *decoder = opus_decoder_create(48000, 1, &error);
    ASSERT_EQ(error, OPUS_OK);
    std::vector<AudioPacket> packets;
    for (int i = 0; i < 20; ++i) {
        const AudioPacket packet = encoder->encode(tone(480, i * 480));
        // A 480-sample frame is 10 ms, half a packet, so calls 0, 2, 4 and so on return null and
        // 20 calls give 10 packets.
        EXPECT_EQ(packet.m_isNull, i % 2 == 0) << i;
        if (!packet.m_isNull)
            packets.push_back(packet);
    }
    ASSERT_EQ(packets.size(), 10u);
    double energy = 0;
    for (size_t k = 0; k < packets.size(); ++k) {
        const AudioPacket &packet = packets[k];
        // The casts matter because the counters wrap: from a first sequence number of 65530,
        // packet 6 has number 0.
        EXPECT_EQ(packet.m_rtpSequenceNumber, quint16(firstSequence + k));
        EXPECT_EQ(packet.m_rtpTimestamp, quint32(firstTimestamp + 960 * k));
        EXPECT_EQ(packet.m_duration, AudioPacket::Duration20ms);
        EXPECT_EQ(packet.m_audioFrameFormat, kMono48);
        std::vector<opus_int16> pcm(960);
        const int samples = opus_decode(decoder, reinterpret_cast<const unsigned char *>(packet.m_data.constData()),
                                        opus_int32(packet.m_data.size()), pcm.data(), 960, 0);
        ASSERT_EQ(samples, 960);
        // The first five packets are left out while the codec settles; the other five contribute 5
        // * 960 samples to the energy.
        if (k >= 5) {
            for (opus_int16 s : pcm)
                energy += double(s) * s;
        }
    }
    opus_decoder_destroy(decoder);
    // The tone comes back: RMS near 8000 / sqrt(2).
    const double rms = std::sqrt(energy / (5 * 960));
    // The ideal value is about 5657; the wide limits allow for lossy coding but still catch
    // silence or distortion.
    EXPECT_GT(rms, 3000.0);
    EXPECT_LT(rms, 8000.0);

    // Frames of exactly one packet go straight through.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(encoder->encode(tone(960, i * 960)).m_isNull);
    EXPECT_EQ(encoder->pendingSamplesPerChannel(), 0);
}

TEST(AudioEncoderTest, LongFramesAreSplitAndNeverOvertakePendingSamples)
{
    const auto encoder = speechEncoder();
    encoder->setTargetDuration(AudioPacket::Duration10ms);
    const quint32 start = encoder->nextTimestamp();
    EXPECT_TRUE(encoder->encode(tone(240, 0)).m_isNull); // half a packet pending
    const AudioPacket first = encoder->encode(tone(480, 240)); // not the in-place shortcut
    ASSERT_FALSE(first.m_isNull);
    EXPECT_EQ(first.m_rtpTimestamp, start);
    // 240 pending plus 480 new samples make 720: one packet of 480 goes out and 240 stay behind.
    EXPECT_EQ(encoder->pendingSamplesPerChannel(), 240);

    const AudioPacket second = encoder->encode(tone(1200, 720)); // 240 + 1200 = 3 packets
    ASSERT_FALSE(second.m_isNull);
    EXPECT_EQ(second.m_rtpTimestamp, start + 480);
    // encode returned only the first of the three packets; the other two are drained here in
    // order, and a null packet marks the end.
    EXPECT_EQ(encoder->encodePending().m_rtpTimestamp, start + 960);
    EXPECT_EQ(encoder->encodePending().m_rtpTimestamp, start + 1440);
    EXPECT_TRUE(encoder->encodePending().m_isNull);
    EXPECT_EQ(encoder->pendingSamplesPerChannel(), 0);
}

TEST(AudioEncoderTest, ShorterDurationDropsPendingSamples)
{
    const auto encoder = speechEncoder();
    encoder->setTargetDuration(AudioPacket::Duration20ms);
    EXPECT_TRUE(encoder->encode(tone(480, 0)).m_isNull);
    const quint32 before = encoder->nextTimestamp();
    encoder->setTargetDuration(AudioPacket::Duration10ms);
    // The 480 dropped samples still count as elapsed time, so later audio keeps its place on the
    // timeline. They are dropped although they would fill exactly one 10 ms packet.
    EXPECT_EQ(encoder->nextTimestamp(), before + 480);
    EXPECT_EQ(encoder->pendingSamplesPerChannel(), 0);
    const AudioPacket packet = encoder->encode(tone(480, 480));
    ASSERT_FALSE(packet.m_isNull);
    EXPECT_EQ(packet.m_rtpTimestamp, before + 480);
}

TEST(AudioEncoderTest, RefusedFrames)
{
    const auto encoder = speechEncoder();
    testkit::LogCapture log;
    EXPECT_TRUE(encoder->encode(AudioFrame()).m_isNull);
    EXPECT_TRUE(log.contains("Failed to encode empty AudioFrame"));
    // Read before the mismatched frame to show that a refused frame neither advances time nor
    // leaves samples pending.
    const quint32 before = encoder->nextTimestamp();
    // 882 bytes are 441 samples, a well-formed 10 ms at 44100 Hz, so only the sample rate can be
    // the reason for refusal.
    EXPECT_TRUE(encoder->encode(AudioFrame(AudioFrameFormat(AudioFrameFormat::Int16, 44100, 1), QByteArray(882, 0)))
                    .m_isNull);
    EXPECT_TRUE(log.containsSubstring(
        "Failed to encode AudioFrame, audio frame formats are incompatible, audio frame format: "));
    EXPECT_EQ(encoder->nextTimestamp(), before);
    EXPECT_EQ(encoder->pendingSamplesPerChannel(), 0);
}

TEST(AudioEncoderTest, SilenceUnderDtxSendsNothingButTimeAdvances)
{
    const auto encoder = speechEncoder();
    encoder->setTargetDuration(AudioPacket::Duration20ms);
    encoder->setDiscontiniousTransmissionEnabled(true);
    const quint32 start = encoder->nextTimestamp();
    int nullPackets = 0;
    for (int i = 0; i < 50; ++i)
        nullPackets += encoder->encode(AudioFrame(kMono48, QByteArray(960 * 2, 0))).m_isNull ? 1 : 0;
    // DTX still lets an occasional packet through, so the test sets a lower bound and not an exact
    // count.
    EXPECT_GT(nullPackets, 30);
    EXPECT_EQ(encoder->nextTimestamp(), start + 50 * 960);
    const AudioPacket voice = encoder->encode(tone(960, 0));
    ASSERT_FALSE(voice.m_isNull);
    // The first voiced packet carries the time of the silence before it, 50 * 960 = 48000 samples
    // or one second, so a receiver can place it correctly.
    EXPECT_EQ(voice.m_rtpTimestamp, start + 50 * 960);
}
