/*
 * Checks the helpers that mix frames, widen mono to stereo and name webrtc error codes, using
 * constant or ramp samples whose results can be worked out by hand. Frames are 10 ms at 48000 Hz,
 * so a stereo result has 960 samples in 1920 bytes. Unusable input is expected to give silence, a
 * null frame or a fallback name.
 */
#include "impl/AudioUtils.h"

#include "VoiceTestSignals.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using voip_handler_impl::AudioUtils;
using namespace voip_test;

namespace {

// Frames to mix, each filled with a single value, and the value that every mixed sample must then
// have.
struct MixCase
{
    const char *name;
    QList<qint16> values; // one 10 ms stereo frame per value
    qint16 expected;
};

// Each sample is the sum times 0.95 / count, rounded and clamped; one frame passes as it is.
TEST(AudioUtilsTest, MixScalesTheSumOfTheFrames)
{
    // Two frames of 20000 give 40000 * 0.95 / 2 = 19000. The sums can exceed 16 bits, as 90000
    // does for three frames, so they must be held in a wider type. Rounding shows in 65534 * 0.475
    // = 31128.65, which becomes 31129, and in 0.475 and 1.425, which become 0 and 1.
    const MixCase cases[] = {
        {"two of 20000", {20000, 20000}, 19000},
        {"two of -20000", {-20000, -20000}, -19000},
        {"three of 30000", {30000, 30000, 30000}, 28500},
        {"30000, 30000, -30000", {30000, 30000, -30000}, 9500},
        {"one frame unchanged", {32767}, 32767},
        {"two at full scale", {32767, 32767}, 31129},
        {"two at negative full scale", {-32768, -32768}, -31130},
        {"rounding half away from zero", {1, 0}, 0},
        {"odd sum", {3, 0}, 1},
    };
    for (const MixCase &c : cases) {
        QList<AudioFrame> frames;
        for (const qint16 value : c.values)
            frames.append(constantFrame(Stereo48k, value));
        const AudioFrame mixed = AudioUtils::mix(frames, Stereo48k);
        ASSERT_EQ(mixed.m_data.size(), 1920) << c.name;
        EXPECT_EQ(mixed.m_audioFrameFormat, Stereo48k) << c.name;
        // The first and the last of the 960 samples are checked, so a mix that stops early is
        // noticed.
        EXPECT_EQ(sampleAt(mixed.m_data, 0), c.expected) << c.name;
        EXPECT_EQ(sampleAt(mixed.m_data, 959), c.expected) << c.name;
    }
}

TEST(AudioUtilsTest, MixOfNothingIsSilenceAndShortFramesEndInZeros)
{
    // With no frame to take a size from, the length of the silence follows from the requested
    // format.
    const AudioFrame silence = AudioUtils::mix({}, Stereo48k);
    EXPECT_EQ(silence.m_data, QByteArray(1920, '\0'));

    // The second frame holds only 100 of the 960 samples: the rest counts as 0.
    const AudioFrame shortFrame(Stereo48k, constantSamples(20000, 100));
    // The divisor stays 2 where the short frame has ended: sample 99 is 40000 * 0.475 = 19000,
    // while sample 100 is 20000 * 0.475 = 9500. The null frame further down is counted in the same
    // way.
    const AudioFrame mixed = AudioUtils::mix({constantFrame(Stereo48k, 20000), shortFrame}, Stereo48k);
    ASSERT_EQ(mixed.m_data.size(), 1920);
    EXPECT_EQ(sampleAt(mixed.m_data, 99), 19000);
    EXPECT_EQ(sampleAt(mixed.m_data, 100), 9500);
    EXPECT_EQ(sampleAt(mixed.m_data, 959), 9500);
    // An empty (null) frame among them counts as silence.
    EXPECT_EQ(sampleAt(AudioUtils::mix({constantFrame(Stereo48k, 20000), AudioFrame()}, Stereo48k).m_data, 5), 9500);
}

TEST(AudioUtilsTest, MonoToStereo)
{
    QByteArray ramp;
    for (int i = 0; i < 480; ++i) {
        // The ramp runs from -14000 to 14740 without repeating a value, so a shifted or swapped
        // sample cannot go unnoticed.
        const qint16 v = qint16(i * 60 - 14000);
        ramp.append(reinterpret_cast<const char *>(&v), 2);
    }
    const AudioFrame stereo = AudioUtils::monoToStereo(AudioFrame(Mono48k, ramp));
    EXPECT_EQ(stereo.m_audioFrameFormat, Stereo48k);
    ASSERT_EQ(stereo.m_data.size(), 1920);
    // Mono sample i must appear as left sample 2i and right sample 2i + 1.
    for (int i = 0; i < 480; ++i) {
        ASSERT_EQ(sampleAt(stereo.m_data, 2 * i), sampleAt(ramp, i)) << i;
        ASSERT_EQ(sampleAt(stereo.m_data, 2 * i + 1), sampleAt(ramp, i)) << i;
    }

    // Stereo passes through unchanged and a null frame stays null; six channels cannot be
    // converted and give a null frame with a warning.
    const AudioFrame already = constantFrame(Stereo48k, 7);
    EXPECT_EQ(AudioUtils::monoToStereo(already).m_data, already.m_data);
    EXPECT_TRUE(AudioUtils::monoToStereo(AudioFrame()).m_isNull);

    testkit::LogCapture log;
    const AudioFrame surround = constantFrame(AudioFrameFormat(AudioFrameFormat::Int16, 48000, 6), 1);
    EXPECT_TRUE(AudioUtils::monoToStereo(surround).m_isNull);
    EXPECT_TRUE(hasLine(log, QtWarningMsg, QStringLiteral("Failed to convert mono to stereo for format: ")));
}

TEST(AudioUtilsTest, ProcessingErrorNames)
{
    // The names cover codes from 0 down to -13. The values just outside, -14 and 1, get the
    // fallback name.
    const std::pair<int, const char *> cases[] = {
        {0, "kNoError"},
        {-1, "kUnspecifiedError"},
        {-7, "kBadSampleRateError"},
        {-11, "kStreamParameterNotSetError"},
        {-13, "kBadStreamParameterWarning"},
        {-14, "UnknownAudioProcessingError"},
        {1, "UnknownAudioProcessingError"},
    };
    for (const auto &[code, name] : cases)
        EXPECT_STREQ(AudioUtils::webrtcAudioProcessingErrorToString(code), name) << code;
}

} // namespace
