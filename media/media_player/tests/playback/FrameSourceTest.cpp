/*
 * Pulls decoded audio from generated files until the source reports no more, and compares the
 * joined data with what went in. WAV output must match the file byte for byte, for which a small
 * chunk reader extracts the samples independently of the decoder. AAC is lossy, so there each
 * channel is judged by the strength of its tone. Seeking is checked against the tail of the file.
 */
#include "../fixtures/MediaFixtures.h"

#include "MediaInfo.h"
#include "impl/MediaFrameSource.h"

#include "testkit/ToneAnalysis.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;
using media_player::MediaInfo;
using media_player_impl::MediaFrameSource;
using namespace media_player_test;

namespace {

class FrameSourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!testkit::hasFfmpeg())
            GTEST_SKIP() << "The ffmpeg command is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    QTemporaryDir dir;
};

// The samples of the "data" chunk of a RIFF/WAVE file.
QByteArray wavePcm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Skips "RIFF", the file size and "WAVE", 4 bytes each. The chunks follow, each with an 8-byte
    // header of name and size.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (bytes.mid(at, 4) == "data")
            return bytes.mid(at + 8, size);
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// The count is in samples, so the data must hold four times as many bytes. Copying with memcpy
// avoids reading a float from an address that may not be aligned for it.
QList<double> floats(const char *data, qsizetype count)
{
    QList<double> samples;
    for (qsizetype i = 0; i < count; ++i) {
        float value;
        std::memcpy(&value, data + i * 4, 4);
        samples.append(value);
    }
    return samples;
}

} // namespace

// Interleaved samples come out as the file holds them, frame after frame.
TEST_F(FrameSourceTest, InterleavedSamplesAreHandedOutUnchanged)
{
    const QString path = makeFixture(dir, wavFixture(1));
    MediaFrameSource source(MediaInfo::createFrom(path));
    const AudioFrameFormat stereo16(AudioFrameFormat::Int16, 48000, 2);
    EXPECT_EQ(source.audioFrameFormat(), stereo16);
    QByteArray pulled;
    while (source.hasAudioFrame()) {
        const AudioFrame frame = source.nextAudioFrame();
        ASSERT_FALSE(frame.m_isNull);
        EXPECT_EQ(frame.m_audioFrameFormat, stereo16);
        pulled += frame.m_data;
    }
    // Asking past the end gives a null frame.
    EXPECT_TRUE(source.nextAudioFrame().m_isNull);
    const QByteArray pcm = wavePcm(path);
    // One second is 48000 frames of two 2-byte samples. Checking the size first keeps two empty
    // arrays from passing as equal.
    ASSERT_EQ(pcm.size(), 48000 * 4);
    EXPECT_EQ(pulled, pcm);
}

// Planar samples come out plane after plane: the left half of every frame is the left
// channel, the right half the right one.
TEST_F(FrameSourceTest, PlanarSamplesKeepTheirChannelsApart)
{
    MediaFrameSource source(MediaInfo::createFrom(makeFixture(dir, aacFixture(1))));
    ASSERT_EQ(source.audioFrameFormat(), AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2));
    QList<double> left;
    QList<double> right;
    for (int i = 0; source.hasAudioFrame(); ++i) {
        const AudioFrame frame = source.nextAudioFrame();
        // A frame of 8192 bytes, for example, splits into two planes of 4096 bytes, or 1024 floats
        // per channel.
        const qsizetype plane = frame.m_data.size() / 2;
        ASSERT_EQ(plane % 4, 0);
        // Past the encoder's priming.
        if (i < 4)
            continue;
        left += floats(frame.m_data.constData(), plane / 4);
        right += floats(frame.m_data.constData() + plane, plane / 4);
    }
    // More than half a second per channel must be left for the tone measurements to mean anything.
    ASSERT_GT(left.size(), 24000);
    using testkit::tone::goertzelPower;
    EXPECT_GT(testkit::tone::toneToProbeRatio(left, 440, 48000), 100.0);
    EXPECT_GT(testkit::tone::toneToProbeRatio(right, 1000, 48000), 100.0);
    // The left channel carries 440 Hz and the right 1000 Hz. Comparing both tones within each
    // channel catches swapped or mixed channels.
    EXPECT_GT(goertzelPower(left, 440, 48000), 100 * goertzelPower(left, 1000, 48000));
    EXPECT_GT(goertzelPower(right, 1000, 48000), 100 * goertzelPower(right, 440, 48000));
}

// After a seek the next frames start at the target.
TEST_F(FrameSourceTest, SeekContinuesFromTheTarget)
{
    const QString path = makeFixture(dir, wavFixture(1));
    MediaFrameSource source(MediaInfo::createFrom(path));
    source.seek(500);
    QByteArray pulled;
    while (source.hasAudioFrame())
        pulled += source.nextAudioFrame().m_data;
    const QByteArray pcm = wavePcm(path);
    // Lines the pulled data up with the end of the file, so the exact frame the seek landed on
    // does not matter, but a gap or repeat after it does.
    EXPECT_EQ(pulled, pcm.mid(pcm.size() - pulled.size()));
    // Half a second remains, 24000 frames of 4 bytes. The seek may be off by 4096 frames, about 85
    // ms; this also rules out an empty result, which would pass the check above.
    EXPECT_NEAR(double(pulled.size()), 24000.0 * 4, 4096.0 * 4);
}
