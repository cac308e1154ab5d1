/*
 * Checks how the resampler converts audio frames between formats, holds back what is not yet a
 * whole 10 ms frame, applies volume and refuses bad input. The tests push generated sine frames in
 * with resample() and take the result out through nextAudioFrame() until it returns a null frame,
 * or through read() into a ring buffer. The byte count of nativeAudioPcmBytesAvailable() shows
 * what stays held in between. Value-parameterized suites cover frame sizes and volumes. Where a
 * refusal is logged, the log capture is created before the resampler so that messages from its
 * constructor are caught too.
 */
#include "CaseName.h"
#include "AudioSignals.h"

#include "audio_devices/impl/AudioFramesResampler.h"
#include "audio_devices/impl/RingBuffer.h"

#include "testkit/LogCapture.h"
#include "testkit/ToneAnalysis.h"

#include <gtest/gtest.h>

using audio_kit_impl::AudioFramesResampler;
using audio_kit_impl::RingBuffer;
using audio_kit_test::sineBytes;
using audio_kit_test::sineFrame;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace {

using audio_kit_test::PrintTo;

// Going from this format to Mono48k16 triples the frame count but halves the bytes per frame (4 to
// 2), so 10 ms is 640 bytes in and 960 bytes out.
const AudioFrameFormat Mono16k32(AudioFrameFormat::Int32, 16000, 1);
const AudioFrameFormat Mono48k16(AudioFrameFormat::Int16, 48000, 1);

// One conversion and the frame count it must hand out. The count is the output rate divided by 100
// and rounded down: 22050 gives 220, not 220.5.
struct FrameSizeCase
{
    const char *name;
    AudioFrameFormat input;
    AudioFrameFormat output;
    int framesPer10Ms;
};

class ResamplerFrameSizeTest : public testing::TestWithParam<FrameSizeCase>
{
};

// Fed one second in 10 ms pieces, every frame handed out is exactly 10 ms of the output
// (the count truncated), and what is not yet a whole frame waits for more input.
TEST_P(ResamplerFrameSizeTest, HandsOutWhole10MsFramesAndKeepsTheRemainder)
{
    const FrameSizeCase &c = GetParam();
    AudioFramesResampler resampler(c.input, c.output, 1.0);
    ASSERT_TRUE(resampler.isValid());
    // The byte size depends on the output format alone: 441 stereo Int16 frames are 1764 bytes,
    // 220 mono Float frames are 880.
    const int frameBytes = c.framesPer10Ms * c.output.bytesPerFrame();
    const int inputFrames = c.input.m_sampleRate / 100;
    int handedOut = 0;
    for (int i = 0; i < 100; ++i) {
        // The start index advances by the frames already sent, so the pieces join into one
        // unbroken sine. The cast makes the multiplication 64-bit.
        ASSERT_TRUE(resampler.resample(sineFrame(c.input, 440, 0.5, inputFrames, qint64(i) * inputFrames)));
        // Drains until a null frame. One input may yield no frame or more than one, because
        // earlier remainders add up.
        for (AudioFrame frame = resampler.nextAudioFrame(); !frame.m_isNull; frame = resampler.nextAudioFrame()) {
            EXPECT_EQ(frame.m_audioFrameFormat, c.output);
            EXPECT_EQ(frame.m_data.size(), frameBytes);
            ++handedOut;
        }
        // After draining, a full frame's worth still held would mean that nextAudioFrame() stopped
        // too early.
        EXPECT_LT(resampler.nativeAudioPcmBytesAvailable(), frameBytes);
    }
    // All but the converter's delay came out: at least 90 of the 100 frames' worth.
    EXPECT_GE(handedOut * c.framesPer10Ms, 90 * c.output.m_sampleRate / 100);
}

// The rows cover a rising rate with a narrower sample type, a mono to stereo change, a rate that
// does not divide by 100, and a change of sample type alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResamplerFrameSizeTest,
    testing::Values(FrameSizeCase{"From16kInt32To48kInt16", Mono16k32, Mono48k16, 480},
                    FrameSizeCase{"To44100Stereo", Mono48k16, AudioFrameFormat(AudioFrameFormat::Int16, 44100, 2), 441},
                    FrameSizeCase{"To22050Truncated", Mono48k16, AudioFrameFormat(AudioFrameFormat::Float, 22050, 1), 220},
                    FrameSizeCase{"StereoInt16ToInt32", AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2),
                                  AudioFrameFormat(AudioFrameFormat::Int32, 48000, 2), 480}),
    [](const testing::TestParamInfo<FrameSizeCase> &info) { return std::string(info.param.name); });

TEST(AudioFramesResamplerTest, APartialFrameWaitsForTheNextInput)
{
    AudioFramesResampler resampler(Mono16k32, Mono48k16, 1.0);
    // 5 ms of input is less than one 10 ms output frame.
    ASSERT_TRUE(resampler.resample(sineFrame(Mono16k32, 440, 0.5, 80)));
    EXPECT_TRUE(resampler.nextAudioFrame().m_isNull);
    const int held = resampler.nativeAudioPcmBytesAvailable();
    // The 80 input frames become at most 240 output frames, or 480 bytes, less what the converter
    // delays. Something must be held, but less than the 960 bytes of a whole frame.
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 960);
    // Starts at sample 80, where the first input ended. Together the inputs are 25 ms, enough for
    // a whole output frame despite the converter's delay.
    ASSERT_TRUE(resampler.resample(sineFrame(Mono16k32, 440, 0.5, 320, 80)));
    EXPECT_EQ(resampler.nextAudioFrame().m_data.size(), 960);
}

// The volume asked for, the value volume() must then report, and the output peak for a sine of the
// given amplitude, as a fraction of full scale.
struct VolumeCase
{
    const char *name;
    double volume;
    double storedVolume;
    double inputAmplitude;
    double expectedPeak;
};

class ResamplerVolumeTest : public testing::TestWithParam<VolumeCase>
{
};

// The volume is limited to 0..2 and scales the samples, clipping at full scale without
// wrapping around.
TEST_P(ResamplerVolumeTest, ScalesAndClips)
{
    const VolumeCase &c = GetParam();
    AudioFramesResampler resampler(Mono48k16, Mono48k16, 1.0);
    // Set after construction at 1.0, so limiting is tested in setVolume(). An out-of-range value
    // is still accepted with true and stored limited.
    ASSERT_TRUE(resampler.setVolume(c.volume));
    EXPECT_DOUBLE_EQ(resampler.volume(), c.storedVolume);
    ASSERT_TRUE(resampler.isValid());

    // The whole input is kept beside the output, so the two can be compared sample by sample
    // afterwards.
    QByteArray input;
    QByteArray output;
    for (int i = 0; i < 20; ++i) {
        const QByteArray bytes = sineBytes(Mono48k16, 1000, c.inputAmplitude, 480, qint64(i) * 480);
        input.append(bytes);
        ASSERT_TRUE(resampler.resample(AudioFrame(Mono48k16, bytes)));
        for (AudioFrame frame = resampler.nextAudioFrame(); !frame.m_isNull; frame = resampler.nextAudioFrame())
            output.append(frame.m_data);
    }
    // At least half of the 20 blocks must have come out. Without this, an empty output would pass
    // the sign loop below unnoticed.
    ASSERT_GE(output.size(), 10 * 960);
    const QList<double> in = testkit::tone::fromInt16(input);
    const QList<double> out = testkit::tone::fromInt16(output);
    // 1000 Hz at 48 kHz is 48 samples a period, so sample 12 falls right on the crest and the
    // measured peak is the true one.
    EXPECT_NEAR(testkit::tone::peak(out), c.expectedPeak, 0.01);
    // The same rate needs no delay: sample by sample the sign is kept (no wrap-around).
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Samples near zero are skipped because rounding could decide their sign. Elsewhere a wrap
        // would show: 0.7 doubled is 1.4, which would wrap to about -0.6 and make the product
        // negative. Silence gives a product of 0 and passes.
        if (std::abs(in[i]) > 0.05) {
            ASSERT_GE(in[i] * out[i], 0.0) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResamplerVolumeTest,
                         testing::Values(VolumeCase{"Unchanged", 1.0, 1.0, 0.4, 0.4},
                                         VolumeCase{"Half", 0.5, 0.5, 0.4, 0.2},
                                         VolumeCase{"Double", 2.0, 2.0, 0.4, 0.8},
                                         VolumeCase{"AboveTwoIsTwo", 3.0, 2.0, 0.4, 0.8},
                                         VolumeCase{"ClipsAtFullScale", 2.0, 2.0, 0.7, 1.0},
                                         VolumeCase{"NegativeIsSilence", -1.0, 0.0, 0.4, 0.0}),
                         [](const testing::TestParamInfo<VolumeCase> &info) { return std::string(info.param.name); });

// Muted, the converter does not run: 160 frames at 16 kHz give 480 zero frames at 48 kHz
// at once (a running converter would hold some back).
TEST(AudioFramesResamplerTest, MutedGivesSilenceOfTheConvertedLength)
{
    AudioFramesResampler resampler(Mono16k32, Mono48k16, 0.0);
    EXPECT_DOUBLE_EQ(resampler.volume(), 0.0);
    ASSERT_TRUE(resampler.resample(sineFrame(Mono16k32, 440, 0.5, 160)));
    // 480 mono Int16 frames are 960 bytes, exactly one output frame with no delay taken off.
    EXPECT_EQ(resampler.nativeAudioPcmBytesAvailable(), 960);
    const AudioFrame frame = resampler.nextAudioFrame();
    EXPECT_EQ(frame.m_data, QByteArray(960, '\0'));
}

TEST(AudioFramesResamplerTest, SettingTheSameVolumeKeepsWhatTheConverterHolds)
{
    AudioFramesResampler resampler(Mono16k32, Mono48k16, 1.0);
    ASSERT_TRUE(resampler.resample(sineFrame(Mono16k32, 440, 0.5, 160)));
    const int held = resampler.nativeAudioPcmBytesAvailable();
    EXPECT_TRUE(resampler.setVolume(1.0));
    // An unchanged count shows that setting the same volume neither flushes nor discards anything.
    EXPECT_EQ(resampler.nativeAudioPcmBytesAvailable(), held);
    // A new volume flushes the converter into the held bytes first.
    EXPECT_TRUE(resampler.setVolume(0.5));
    // The count must grow, since the samples delayed inside the converter join the held bytes
    // instead of being lost with the change.
    EXPECT_GT(resampler.nativeAudioPcmBytesAvailable(), held);
    EXPECT_TRUE(resampler.isValid());
}

TEST(AudioFramesResamplerTest, PlanarInputIsAcceptedPlanarOutputIsNot)
{
    testkit::LogCapture log;
    // The rate and the input are ordinary here, so the planar output format is what makes the
    // resampler invalid.
    AudioFramesResampler toPlanar(Mono48k16, AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2), 1.0);
    EXPECT_FALSE(toPlanar.isValid());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Conversions to planar formats are not supported")));

    // Left plane ones, right plane minus ones: interleaved they alternate.
    const AudioFrameFormat planar(AudioFrameFormat::FloatP, 48000, 2);
    const AudioFrameFormat interleaved(AudioFrameFormat::Float, 48000, 2);
    AudioFramesResampler fromPlanar(planar, interleaved, 1.0);
    ASSERT_TRUE(fromPlanar.isValid());
    QByteArray bytes;
    // Planar data is one channel after the other: 480 left samples, then 480 right ones, 10 ms in
    // total. The two values differ in size as well as sign, so swapped channels would fail too.
    for (float value : {0.5f, -0.25f}) {
        for (int i = 0; i < 480; ++i)
            bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    ASSERT_TRUE(fromPlanar.resample(AudioFrame(planar, bytes)));
    const AudioFrame frame = fromPlanar.nextAudioFrame();
    // A null frame would leave the loop below with nothing to check.
    ASSERT_FALSE(frame.m_isNull);
    const QList<double> samples = testkit::tone::fromFloat(frame.m_data);
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2) {
        ASSERT_NEAR(samples[i], 0.5, 1e-6) << i;
        ASSERT_NEAR(samples[i + 1], -0.25, 1e-6) << i;
    }
}

TEST(AudioFramesResamplerTest, RefusesNullAndMismatchedFrames)
{
    testkit::LogCapture log;
    AudioFramesResampler resampler(Mono48k16, Mono48k16, 1.0);
    EXPECT_FALSE(resampler.resample(AudioFrame()));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to resample AudioFrame, AudioFrame is NULL")));
    // The frame is well formed and differs from the declared input in its rate alone, 44100
    // instead of 48000, which is enough for a refusal.
    EXPECT_FALSE(resampler.resample(sineFrame(AudioFrameFormat(AudioFrameFormat::Int16, 44100, 1), 440, 0.5, 441)));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to resample AudioFrame, AudioFrameFormat mismatch: ")));
    // Neither refused frame may leave bytes behind that would later be played.
    EXPECT_EQ(resampler.nativeAudioPcmBytesAvailable(), 0);
}

TEST(AudioFramesResamplerTest, InvalidFormatsMakeAResamplerThatDoesNothing)
{
    testkit::LogCapture log;
    // A default-constructed format counts as invalid, although the output format is fine.
    AudioFramesResampler resampler(AudioFrameFormat(), Mono48k16, 1.0);
    EXPECT_FALSE(resampler.isValid());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Audio frame formats are not valid, input: ")));
    // From here on each operation must answer with its own kind of failure: false, a null frame or
    // 0 bytes read.
    EXPECT_FALSE(resampler.setVolume(0.5));
    EXPECT_FALSE(resampler.resample(sineFrame(Mono48k16, 440, 0.5, 480)));
    EXPECT_TRUE(resampler.nextAudioFrame().m_isNull);
    RingBuffer ring(1000);
    EXPECT_EQ(resampler.read(&ring, 1000), 0);
}

// Bytes move into a ring up to the limit and what fits; the rest stays held.
TEST(AudioFramesResamplerTest, ReadsIntoARingAsMuchAsFits)
{
    AudioFramesResampler resampler(Mono48k16, Mono48k16, 1.0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(resampler.resample(sineFrame(Mono48k16, 440, 0.5, 480, qint64(i) * 480)));
    const int held = resampler.nativeAudioPcmBytesAvailable();
    // Equal formats at volume 1.0 go through without delay, so all three blocks are held: 2880
    // bytes.
    ASSERT_EQ(held, 3 * 960);
    RingBuffer ring(1500);
    EXPECT_EQ(resampler.read(&ring, 1000), 1000);
    // The ring takes 1500 bytes and already has 1000, so 500 fit although 1000 are asked for.
    EXPECT_EQ(resampler.read(&ring, 1000), 500);
    EXPECT_EQ(resampler.nativeAudioPcmBytesAvailable(), held - 1500);
    QByteArray out(1500, '\0');
    ASSERT_EQ(ring.read(out.data(), 1500), 1500);
    // The first 1500 bytes of the original sine must come back unchanged, which proves that the
    // split read kept the order and lost nothing at the seam.
    EXPECT_EQ(out, sineBytes(Mono48k16, 440, 0.5, 1440).left(1500));
}

} // namespace
