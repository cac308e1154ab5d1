/*
 * Drives the audio processing module and the RnNoise denoiser with synthetic 10 ms blocks and
 * checks settings, return codes and the level of the output. Configuration tests read the settings
 * back through the webrtc object that the module exposes. Signal tests generate seeded noise or a
 * computed waveform, let the processor adapt over hundreds of blocks and compare input with output
 * only over the last hundred. Blocks are modified in place, so a test that compares levels has to
 * measure or copy a block before it is processed.
 */
#include "AudioProcessingModule.h"
#include "impl/RnNoiseProcessor.h"

#include "VoiceTestSignals.h"

#include "../audio_kit/AudioSignals.h"
#include "testkit/LogCapture.h"
#include "testkit/ToneAnalysis.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>

#include <gtest/gtest.h>

#include <random>

using voip_handler_impl::RnNoiseProcessor;
using namespace voip_test;

namespace {

// Samples in 10 ms of one channel at 48000 Hz. A stereo block therefore holds Block * 2 samples,
// or Block * 4 bytes.
constexpr int Block = 480;

// Relies on default-constructed options having the echo, gain, high-pass and noise switches off;
// OptionsSwitchTheParts checks exactly that after applying them.
AudioProcessingOptions allOff()
{
    return AudioProcessingOptions();
}

// White noise of the amplitude (of full scale), 10 ms mono blocks from a fixed seed.
class Noise
{
public:
    // The fixed seed makes every run see the same samples, so the level thresholds in the tests
    // cannot pass or fail by chance. An amplitude of 0.1 gives values within about -3277 to 3277.
    Noise(double amplitude, unsigned seed)
        : m_random(seed)
        , m_distribution(-amplitude * 32767.0, amplitude * 32767.0)
    {
    }
    // The count is of 16-bit values over all channels: Block * 2 yields one stereo block whose
    // left and right values are independent noise. Successive calls continue the random sequence,
    // so no block repeats the previous one.
    QByteArray block(int samples = Block)
    {
        // The buffer may start uninitialized because the loop writes every one of its samples.
        QByteArray bytes(samples * 2, Qt::Uninitialized);
        for (int i = 0; i < samples; ++i) {
            const auto s = qint16(std::lround(m_distribution(m_random)));
            std::memcpy(bytes.data() + i * 2, &s, 2);
        }
        return bytes;
    }

private:
    std::mt19937 m_random;
    std::uniform_real_distribution<double> m_distribution;
};

double rms(const QByteArray &pcm)
{
    return testkit::tone::rms(testkit::tone::fromInt16(pcm));
}

// Pairs a level passed in the options with the webrtc level that must be read back from the
// module.
struct LevelCase
{
    int given;
    webrtc::NoiseSuppression::Level applied;
};

// Levels outside 0..3 are clamped where they are applied.
TEST(AudioProcessingModuleTest, NoiseSuppressionLevelIsClamped)
{
    const LevelCase cases[] = {
        {7, webrtc::NoiseSuppression::kVeryHigh}, {9, webrtc::NoiseSuppression::kVeryHigh},
        {3, webrtc::NoiseSuppression::kVeryHigh}, {2, webrtc::NoiseSuppression::kHigh},
        {1, webrtc::NoiseSuppression::kModerate}, {0, webrtc::NoiseSuppression::kLow},
        {-1, webrtc::NoiseSuppression::kLow},     {-3, webrtc::NoiseSuppression::kLow},
    };
    for (const LevelCase &c : cases) {
        // A fresh module for each case, so the level has to arrive through the constructor and
        // cannot be left over from the case before.
        AudioProcessingModule module(AudioProcessingOptions(false, false, 0, 0, false, true, c.given, false));
        EXPECT_EQ(module.audioProcessing()->noise_suppression()->level(), c.applied) << c.given;
    }
}

// Each switch of the options reaches its part of the module, at construction and later.
TEST(AudioProcessingModuleTest, OptionsSwitchTheParts)
{
    // Everything starts switched on, so the later allOff() has to turn each part off rather than
    // find it off already.
    AudioProcessingModule module(AudioProcessingOptions(true, true, 30, 4, true, true, 1, false));
    webrtc::AudioProcessing *apm = module.audioProcessing();
    EXPECT_TRUE(apm->echo_cancellation()->is_enabled());
    EXPECT_TRUE(apm->gain_control()->is_enabled());
    EXPECT_EQ(apm->gain_control()->mode(), webrtc::GainControl::kAdaptiveDigital);
    EXPECT_TRUE(apm->gain_control()->is_limiter_enabled());
    // The 4 passed as the fourth option reads back as a target level of 5, so this option is not
    // handed through one to one, unlike the gain of 30 below.
    EXPECT_EQ(apm->gain_control()->target_level_dbfs(), 5);
    EXPECT_EQ(apm->gain_control()->compression_gain_db(), 30);
    EXPECT_TRUE(apm->high_pass_filter()->is_enabled());
    EXPECT_TRUE(apm->noise_suppression()->is_enabled());

    module.applyConfig(allOff());
    EXPECT_FALSE(apm->echo_cancellation()->is_enabled());
    EXPECT_FALSE(apm->gain_control()->is_enabled());
    EXPECT_FALSE(apm->high_pass_filter()->is_enabled());
    EXPECT_FALSE(apm->noise_suppression()->is_enabled());

    // Gains outside 0 to 90 dB are brought to the nearest end: 200 becomes 90 and, further down,
    // -5 becomes 0.
    module.applyConfig(AudioProcessingOptions(false, true, 200, 0, false, false, 0, false));
    EXPECT_EQ(apm->gain_control()->compression_gain_db(), 90);
    module.applyConfig(AudioProcessingOptions(false, true, -5, 0, false, false, 0, false));
    EXPECT_EQ(apm->gain_control()->compression_gain_db(), 0);
}

// With echo cancellation on, a capture block needs its delay set right before it, and a
// reverse block may come first: both streams are set up for 48000 Hz from the start.
TEST(AudioProcessingModuleTest, EchoCancellerAcceptsEveryBlockInEitherOrder)
{
    AudioProcessingModule module(AudioProcessingOptions(true, true, 30, 4, true, true, 1, true));
    // The delay is set once for all 50 capture blocks. Webrtc wants it again before every capture
    // call while echo cancellation is on, so the module has to repeat it itself or processStream
    // would return an error.
    module.setStreamDelayMs(60);
    Noise noise(0.1, 1);
    for (int i = 0; i < 50; ++i) {
        QByteArray reverse = noise.block(Block * 2);
        ASSERT_EQ(module.processReverseStream(&reverse, Stereo48k), 0) << i;
        // Even rounds send two reverse blocks before the capture block and odd rounds one, so the
        // two streams need not alternate strictly.
        if (i % 2 == 0) {
            // A second reverse block between two capture blocks.
            QByteArray again = noise.block(Block * 2);
            ASSERT_EQ(module.processReverseStream(&again, Stereo48k), 0) << i;
        }
        QByteArray capture = noise.block();
        ASSERT_EQ(module.processStream(&capture, Mono48k), 0) << i;
    }
    EXPECT_EQ(module.streamDelayMs(), 60);
    // A negative delay is stored as 0.
    module.setStreamDelayMs(-5);
    EXPECT_EQ(module.streamDelayMs(), 0);
}

// One refused block: its format, its size in bytes and the webrtc error code that both stream
// directions must return.
struct BadBlockCase
{
    const char *name;
    AudioFrameFormat format;
    int bytes;
    int error;
};

TEST(AudioProcessingModuleTest, BlocksThatAreNotTenMillisecondsOfInt16AreRefusedUnchanged)
{
    // Each case breaks one rule only. The float, 44101 Hz and three-channel blocks have the byte
    // count that fits their format (480 * 4, 441 * 2 and 480 * 3 * 2), so the size check cannot be
    // what refuses them.
    const BadBlockCase cases[] = {
        {"20 ms", Mono48k, 1920, webrtc::AudioProcessing::kBadDataLengthError},
        {"odd byte", Mono48k, 961, webrtc::AudioProcessing::kBadDataLengthError},
        {"empty", Mono48k, 0, webrtc::AudioProcessing::kBadDataLengthError},
        {"float", AudioFrameFormat(AudioFrameFormat::Float, 48000, 1), 1920, webrtc::AudioProcessing::kBadParameterError},
        {"rate without 10 ms", AudioFrameFormat(AudioFrameFormat::Int16, 44101, 1), 882, webrtc::AudioProcessing::kBadSampleRateError},
        {"three channels", AudioFrameFormat(AudioFrameFormat::Int16, 48000, 3), 2880, webrtc::AudioProcessing::kBadNumberChannelsError},
    };
    AudioProcessingModule module(AudioProcessingOptions(true, true, 30, 4, true, true, 1, false));
    for (const BadBlockCase &c : cases) {
        const QByteArray original(c.bytes, '\x11');
        // The same buffer goes through both directions, and it is compared after each call to show
        // that a refusal leaves the bytes untouched.
        QByteArray pcm = original;
        EXPECT_EQ(module.processStream(&pcm, c.format), c.error) << c.name;
        EXPECT_EQ(pcm, original) << c.name;
        EXPECT_EQ(module.processReverseStream(&pcm, c.format), c.error) << c.name;
        EXPECT_EQ(pcm, original) << c.name;
    }
}

// The microphone hears the speaker 40 ms late at half level: with the canceller on, the
// echo left after a few seconds is far below what came in; with it off nothing changes.
TEST(AudioProcessingModuleTest, EchoCancellerRemovesTheSpeakerFromTheMicrophone)
{
    // Four blocks of 10 ms make the 40 ms that setStreamDelayMs announces below; change both
    // together.
    constexpr int DelayBlocks = 4;
    for (const bool enabled : {true, false}) {
        AudioProcessingModule module(AudioProcessingOptions(enabled, false, 0, 0, false, false, 0, false));
        module.setStreamDelayMs(40);
        Noise far(0.3, 7);
        QList<QByteArray> played;
        double inEnergy = 0.0;
        double outEnergy = 0.0;
        for (int i = 0; i < 800; ++i) {
            const QByteArray mono = far.block();
            // The mono noise is copied to both channels, four bytes per stereo frame. The module
            // gets this copy, so the mono block kept in played stays as generated whatever the
            // call does to its argument.
            QByteArray stereo(Block * 4, Qt::Uninitialized);
            for (int s = 0; s < Block; ++s) {
                std::memcpy(stereo.data() + s * 4, mono.constData() + s * 2, 2);
                std::memcpy(stereo.data() + s * 4 + 2, mono.constData() + s * 2, 2);
            }
            ASSERT_EQ(module.processReverseStream(&stereo, Stereo48k), 0);
            played.append(mono);
            QByteArray capture(Block * 2, '\0');
            // The current block is already in the list, so the echo is the one four places before
            // the last: at i = 4 the list holds five blocks and index 0 is heard. Before that the
            // microphone is silent.
            if (played.size() > DelayBlocks) {
                const QByteArray &echoed = played.at(played.size() - 1 - DelayBlocks);
                for (int s = 0; s < Block; ++s) {
                    const auto v = qint16(sampleAt(echoed, s) / 2);
                    std::memcpy(capture.data() + s * 2, &v, 2);
                }
            }
            const QByteArray before = capture;
            ASSERT_EQ(module.processStream(&capture, Mono48k), 0);
            // The first seven seconds are left for the canceller to converge; only the last 100
            // blocks are summed. Squared levels are added because the comparison is one of energy.
            if (i >= 700) {
                inEnergy += rms(before) * rms(before);
                outEnergy += rms(capture) * rms(capture);
            }
        }
        // A tenth of the energy means at least 10 dB of echo removed. With every part off the
        // output must give exactly the same sum as the input.
        if (enabled)
            EXPECT_LT(outEnergy, inEnergy * 0.1);
        else
            EXPECT_DOUBLE_EQ(outEnergy, inEnergy);
    }
}

// Steady noise is turned down by the noise suppression; a quiet tone is raised by the
// gain controller.
TEST(AudioProcessingModuleTest, NoiseSuppressionAndGainControlChangeTheLevel)
{
    AudioProcessingModule suppressing(AudioProcessingOptions(false, false, 0, 0, false, true, 2, false));
    Noise noise(0.05, 3);
    double in = 0.0;
    double out = 0.0;
    for (int i = 0; i < 300; ++i) {
        QByteArray block = noise.block();
        const double before = rms(block);
        ASSERT_EQ(suppressing.processStream(&block, Mono48k), 0);
        // Two seconds go by first so that the suppressor can estimate the noise; the sums then
        // cover one second.
        if (i >= 200) {
            in += before;
            out += rms(block);
        }
    }
    EXPECT_LT(out, in * 0.5);

    // A quiet voice-like signal (harmonics of 150 Hz, four syllables a second): the more
    // gain the controller may apply, the louder it comes out.
    const auto voiceBlock = [](int index) {
        QByteArray bytes(Block * 2, Qt::Uninitialized);
        for (int i = 0; i < Block; ++i) {
            // Time runs on across blocks through the index, so the waveform has no jump at block
            // borders that would add clicks to the signal.
            const double t = double(index * Block + i) / 48000.0;
            double v = 0.0;
            for (int h = 1; h < 8; ++h)
                v += std::sin(2.0 * M_PI * 150.0 * h * t) / h;
            // The envelope swings between 0 and 0.5 four times a second. With the factor 0.01
            // below, samples stay under about 425 of 32767, which leaves the controller plenty of
            // room to amplify.
            v *= 0.25 * (1.0 + std::sin(2.0 * M_PI * 4.0 * t));
            const auto sample = qint16(0.01 * v * 32767.0);
            std::memcpy(bytes.data() + i * 2, &sample, 2);
        }
        return bytes;
    };
    // Runs five seconds of the voice signal through a new module and returns the summed level of
    // the last second, which spans four whole syllables. The matching input sum goes out through
    // the pointer.
    const auto levelWithMaxGain = [&](bool enabled, int maxGainDb, double *input) {
        AudioProcessingModule module(AudioProcessingOptions(false, enabled, maxGainDb, 4, false, false, 0, false));
        double in = 0.0;
        double out = 0.0;
        for (int i = 0; i < 500; ++i) {
            QByteArray block = voiceBlock(i);
            const double before = rms(block);
            // EXPECT is used here because the ASSERT macros need a function returning void, and
            // this lambda returns a value.
            EXPECT_EQ(module.processStream(&block, Mono48k), 0);
            if (i >= 400) {
                in += before;
                out += rms(block);
            }
        }
        *input = in;
        return out;
    };
    double input = 0.0;
    const double raised = levelWithMaxGain(true, 30, &input);
    const double flat = levelWithMaxGain(true, 0, &input);
    EXPECT_GT(raised, input * 1.15);
    EXPECT_GT(raised, flat * 1.4);
    // Each call feeds the same computed signal, so input already holds this sum from the calls
    // above and the order in which the two arguments are evaluated does not matter.
    EXPECT_DOUBLE_EQ(levelWithMaxGain(false, 30, &input), input);
}

TEST(RnNoiseProcessorTest, OnlyTenMillisecondsOfMono48kInt16AreDenoised)
{
    RnNoiseProcessor processor;
    testkit::LogCapture log;
    // 1920 bytes are 20 ms of mono but also 10 ms of stereo. The same pattern can therefore serve
    // as the expected content for both refusals: here the size is wrong, below it is the format.
    const QByteArray twenty(1920, '\x05');
    QByteArray pcm = twenty;
    processor.process(&pcm, Mono48k);
    EXPECT_EQ(pcm, twenty);
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported input data size, size in bytes: 1920")));

    QByteArray stereo(1920, '\x05');
    processor.process(&stereo, Stereo48k);
    EXPECT_EQ(stereo, twenty);
    EXPECT_TRUE(hasLine(log, QtWarningMsg, QStringLiteral("Unsupported audio frame format: ")));

    // Steady noise fades as the denoiser learns it.
    Noise noise(0.05, 11);
    double in = 0.0;
    double out = 0.0;
    for (int i = 0; i < 300; ++i) {
        QByteArray block = noise.block();
        const double before = rms(block);
        processor.process(&block, Mono48k);
        // As in the suppression test above, the denoiser gets 200 blocks to settle, and the last
        // 100 must come out at less than half their level.
        if (i >= 200) {
            in += before;
            out += rms(block);
        }
    }
    EXPECT_LT(out, in * 0.5);
}

} // namespace
