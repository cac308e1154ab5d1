#include "AudioProcessingModule.h"
#include "impl/AudioChannelSource.h"
#include "impl/AudioPipeline.h"
#include "impl/NetEq.h"
#include "impl/RnNoiseProcessor.h"
#include "voip/OpusFrameEvent.h"

#include "VoiceTestSignals.h"

#include "../audio_kit/AudioSignals.h"

#include <gtest/gtest.h>

#include <random>

using voip_handler_impl::AudioPipeline;
using voip_handler_impl::RnNoiseProcessor;
using namespace voip_test;
namespace csp = client_server_protocol;

namespace {

AudioProcessingOptions withRnNoise(bool enabled)
{
    return AudioProcessingOptions(false, false, 0, 0, false, false, 0, enabled);
}

QByteArray noiseBlock(std::mt19937 &random)
{
    QByteArray bytes(960, Qt::Uninitialized);
    std::uniform_int_distribution<int> distribution(-2000, 2000);
    for (int i = 0; i < 480; ++i) {
        const auto s = qint16(distribution(random));
        std::memcpy(bytes.data() + i * 2, &s, 2);
    }
    return bytes;
}

// Switching the denoiser off drops it at once; on again it starts from a fresh state, so
// it treats a block exactly as a new denoiser does.
TEST(AudioPipelineTest, DenoiserFollowsTheOptionsAndRestartsFresh)
{
    AudioPipeline pipeline(withRnNoise(true));
    EXPECT_TRUE(pipeline.hasRnNoiseProcessor());
    std::mt19937 random(3);
    for (int i = 0; i < 100; ++i) {
        AudioFrame frame(Mono48k, noiseBlock(random));
        pipeline.processNearEndAudioFrame(frame);
    }
    const QByteArray probe = noiseBlock(random);
    AudioFrame learned(Mono48k, probe);
    pipeline.processNearEndAudioFrame(learned);

    pipeline.setAudioProcessingOptions(withRnNoise(false));
    EXPECT_FALSE(pipeline.hasRnNoiseProcessor());
    AudioFrame untouched(Mono48k, probe);
    pipeline.processNearEndAudioFrame(untouched);
    EXPECT_EQ(untouched.m_data, probe);

    pipeline.setAudioProcessingOptions(withRnNoise(true));
    ASSERT_TRUE(pipeline.hasRnNoiseProcessor());
    AudioFrame fresh(Mono48k, probe);
    pipeline.processNearEndAudioFrame(fresh);
    RnNoiseProcessor reference;
    QByteArray expected = probe;
    reference.process(&expected, Mono48k);
    EXPECT_EQ(fresh.m_data, expected);
    EXPECT_NE(learned.m_data, expected);

    // Options that leave the denoiser on keep its state.
    const RnNoiseProcessor *kept = pipeline.rnNoiseProcessor();
    pipeline.setAudioProcessingOptions(AudioProcessingOptions(false, false, 0, 0, true, false, 0, true));
    EXPECT_EQ(pipeline.rnNoiseProcessor(), kept);
}

// The caller's frame holds the processed samples, copies made before keep theirs, and a
// level taken before processing is taken anew.
TEST(AudioPipelineTest, NearEndFrameIsProcessedInPlace)
{
    // The high-pass filter takes the constant offset away.
    AudioPipeline pipeline(AudioProcessingOptions(false, false, 0, 0, true, false, 0, false));
    const AudioFrame original = constantFrame(Mono48k, 8000);
    AudioFrame frame = original;
    const double before = frame.volume();
    for (int i = 0; i < 20; ++i) {
        frame = original;
        frame.volume();
        pipeline.processNearEndAudioFrame(frame);
    }
    EXPECT_NE(frame.m_data, original.m_data);
    EXPECT_EQ(original.m_data, constantSamples(8000, 480));
    EXPECT_LT(frame.volume(), before);
    EXPECT_DOUBLE_EQ(frame.volume(), AudioFrame(Mono48k, frame.m_data).volume());
}

// The echo path of a room: the microphone hears the speaker's far-end signal late and at
// half level. Gives the echo's energy and what is left of it after the near-end
// processing over the last second of eight, with the stream delay the pipeline is given.
struct EchoEnergies
{
    double echo = 0.0;
    double residual = 0.0;
};

EchoEnergies echoThroughThePipeline(int echoDelayMs, int streamDelayMs)
{
    AudioPipeline pipeline(AudioProcessingOptions(true, false, 0, 0, false, false, 0, false));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> distribution(-10000, 10000);
    const int delayBlocks = echoDelayMs / 10;
    QList<QByteArray> played;
    EchoEnergies energies;
    for (int block = 0; block < 800; ++block) {
        QByteArray far(480 * 2, Qt::Uninitialized);
        QByteArray stereo(480 * 4, Qt::Uninitialized);
        for (int i = 0; i < 480; ++i) {
            const auto s = qint16(distribution(random));
            std::memcpy(far.data() + i * 2, &s, 2);
            std::memcpy(stereo.data() + i * 4, &s, 2);
            std::memcpy(stereo.data() + i * 4 + 2, &s, 2);
        }
        // What the mix hands the speaker goes through the reverse stream first.
        EXPECT_EQ(pipeline.audioProcessing().processReverseStream(&stereo, Stereo48k), 0);
        played.append(far);
        QByteArray heard(480 * 2, '\0');
        if (played.size() > delayBlocks) {
            const QByteArray &echoed = played.at(played.size() - 1 - delayBlocks);
            for (int i = 0; i < 480; ++i) {
                const auto v = qint16(sampleAt(echoed, i) / 2);
                std::memcpy(heard.data() + i * 2, &v, 2);
            }
        }
        AudioFrame frame(Mono48k, heard);
        pipeline.setStreamDelayMs(streamDelayMs);
        pipeline.processNearEndAudioFrame(frame);
        if (block >= 700) {
            for (int i = 0; i < 480; ++i) {
                energies.echo += double(sampleAt(heard, i)) * sampleAt(heard, i);
                energies.residual += double(sampleAt(frame.m_data, i)) * sampleAt(frame.m_data, i);
            }
        }
    }
    return energies;
}

// The speaker's latency, given as the stream delay, lets the canceller reach an echo path
// longer than its filter; without it (a delay of 0, as the module needs one with every
// block) only short paths are cancelled.
TEST(AudioPipelineTest, TheStreamDelayLetsTheCancellerReachLongEchoPaths)
{
    struct Case
    {
        int echoDelayMs;
        // Residual echo energy over echo energy with the delay, at most.
        double residualWithDelay;
        // Residual without the delay over residual with it, at least.
        double advantage;
    };
    const Case cases[] = {{40, 0.1, 0.95}, {200, 0.1, 10.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "echo " << c.echoDelayMs << " ms");
        const EchoEnergies with = echoThroughThePipeline(c.echoDelayMs, c.echoDelayMs);
        const EchoEnergies without = echoThroughThePipeline(c.echoDelayMs, 0);
        ASSERT_GT(with.echo, 0.0);
        EXPECT_LT(with.residual, with.echo * c.residualWithDelay);
        EXPECT_GE(without.residual, with.residual * c.advantage);
    }
}

// One channel per SSRC, made by its first packet, which reports level 0; the mix is
// 10 ms of 48000 Hz stereo, or null while no channel plays.
TEST(AudioPipelineTest, ChannelsPerSsrcAndTheirMix)
{
    AudioPipeline pipeline(AudioProcessingOptions(true, false, 0, 0, true, false, 0, false));
    EXPECT_TRUE(pipeline.nextFarEndAudioFrame().m_isNull);
    EXPECT_FALSE(pipeline.hasFarEndAudioFrame());

    TonePackets first(600, 0.3);
    TonePackets second(900, 0.3);
    double level = -1.0;
    pipeline.processFarEndAudioFrameEvent(
        csp::OpusFrameEvent(7, 1111, OmbrixAudioFrame(first.next().m_data, 10, 4800)), &level);
    EXPECT_EQ(level, 0.0);
    EXPECT_EQ(pipeline.channelCount(), 1);
    ASSERT_NE(pipeline.channel(1111), nullptr);
    EXPECT_TRUE(pipeline.nextFarEndAudioFrame().m_isNull) << "one packet is below the delay aimed at";

    // The sender's user id plays no part: the same SSRC from another user is the same channel.
    int played = 0;
    for (int i = 1; i < 60; ++i) {
        pipeline.processFarEndAudioFrameEvent(
            csp::OpusFrameEvent(i % 2 ? 7 : 8, 1111, OmbrixAudioFrame(first.next().m_data, quint16(10 + i), 4800 + 480 * i)),
            &level);
        pipeline.processFarEndAudioFrameEvent(
            csp::OpusFrameEvent(9, 2222, OmbrixAudioFrame(second.next().m_data, quint16(500 + i), 480 * i)), nullptr);
        const AudioFrame mix = pipeline.nextFarEndAudioFrame();
        if (!mix.m_isNull) {
            ++played;
            EXPECT_EQ(mix.m_audioFrameFormat, Stereo48k);
            EXPECT_EQ(mix.m_data.size(), 1920);
        }
    }
    EXPECT_EQ(pipeline.channelCount(), 2);
    // All packets arrive within a moment here, which the buffer takes for jitter: it
    // starts once it holds up to 150 ms.
    EXPECT_GE(played, 40);
    EXPECT_GT(level, 0.5);
    EXPECT_TRUE(pipeline.hasFarEndAudioFrame());
}

} // namespace
