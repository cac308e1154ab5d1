#include "CaseName.h"
#include "AudioSignals.h"
#include "WaveFiles.h"

#include "audio_devices/SoundEffectPlayer.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ThreadNames.h"
#include "testkit/ToneAnalysis.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using audio_kit_test::WaveBuilder;
using av_media_kit::AudioFrameFormat;
using testkit::PulseAudioDaemon;

namespace {

using audio_kit_test::PrintTo;

const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
const QString SpeakerMonitor = QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker);

class SoundEffectPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    }

    // A 440 Hz stereo tone file of `frames` frames at 48 kHz.
    QString toneFile(const QString &name, AudioFrameFormat::SampleFormat sampleFormat, double amplitude, int frames)
    {
        const AudioFrameFormat format(sampleFormat, 48000, 2);
        const bool isFloat = sampleFormat == AudioFrameFormat::Float;
        const QString path = dir.filePath(name);
        const QByteArray bytes = WaveBuilder::canonical(isFloat ? 3 : 1, 2, 48000, quint16(format.bytesPerSample() * 8),
                                                        audio_kit_test::sineBytes(format, 440, amplitude, frames));
        return audio_kit_test::writeFile(path, bytes) ? path : QString();
    }

    // A test that failed half-way leaves no player behind to play into the next test's
    // daemon.
    void TearDown() override { runUntilSilent(60000); }

    int playbackStreams() { return int(daemon.playbackStreams().size()); }

    // Every poll moves the timer clock past the end of a sound of `longestSoundMs`, so
    // that the end timers are due however late they were armed and however slowly the
    // polls come; true once no stream and no player thread is left.
    bool runUntilSilent(qint64 longestSoundMs)
    {
        return testkit::waitUntil([&] {
            clock.advanceWithoutTick(longestSoundMs + SoundEffectPlayer::TailMilliseconds);
            return playbackStreams() == 0 && testkit::threadCount("SoundEffectPlayerThread") == 0;
        });
    }

    // What the test saw when the sounds did not end.
    std::string silenceReport()
    {
        return "playback streams: " + std::to_string(playbackStreams()) + ", player threads: "
            + std::to_string(testkit::threadCount("SoundEffectPlayerThread")) + ", daemon log:\n"
            + daemon.log().toStdString();
    }

    // Waits until the player's thread has armed its end timer: the thread runs its event
    // loop only after that.
    static void waitUntilArmed(QThread *player)
    {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(player->eventDispatcher(), [ran] { *ran = true; });
        ASSERT_TRUE(testkit::waitUntil([ran] { return ran->load(); }));
    }

    testkit::ManualGreenTimerClock clock;
    QTemporaryDir dir;
    PulseAudioDaemon daemon;
};

// 96000 bytes of 16-bit stereo last 500 ms; the output is let go 1000 ms after the start
// (on the timer clock), and the player with it.
TEST_F(SoundEffectPlayerTest, PlaysOnItsOwnThreadAndGoesAwayAfterTheSound)
{
    const QString path = toneFile(QStringLiteral("short.wav"), AudioFrameFormat::Int16, 0.3, 24000);
    ASSERT_FALSE(path.isEmpty());
    QPointer<SoundEffectPlayer> player = new SoundEffectPlayer(path, Speaker, 1.0);
    EXPECT_EQ(player->objectName(), QStringLiteral("SoundEffectPlayerThread"));
    ASSERT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 1; }));
    waitUntilArmed(player);

    clock.advanceWithoutTick(950);
    testkit::processEventsFor(300);
    EXPECT_FALSE(player.isNull());
    EXPECT_EQ(playbackStreams(), 1);

    clock.advanceWithoutTick(100);
    EXPECT_TRUE(testkit::waitUntil([&] { return player.isNull(); }));
    EXPECT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 0; }));
}

struct LoudnessCase
{
    const char *name;
    AudioFrameFormat::SampleFormat sampleFormat;
    double volume;
    double expectedAmplitude;
};

class SoundEffectLoudnessTest : public SoundEffectPlayerTest, public testing::WithParamInterface<LoudnessCase>
{
};

// The sound reaches the device at the file's level times the volume, which stops at 2.
TEST_P(SoundEffectLoudnessTest, IsHeardAtTheVolumeGiven)
{
    const LoudnessCase &c = GetParam();
    const QString path = toneFile(QStringLiteral("long.wav"), c.sampleFormat, 0.2, 48000 * 20);
    ASSERT_FALSE(path.isEmpty());
    SoundEffectPlayer::play(path, Speaker, c.volume);
    ASSERT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 1; }));
    const QByteArray captured = daemon.record(SpeakerMonitor, QStringLiteral("s16le"), 48000, 1, 48000, 48000 / 2 * 2);
    ASSERT_FALSE(captured.isEmpty()) << daemon.errorString().toStdString();
    const QList<double> samples = testkit::tone::fromInt16(captured);
    EXPECT_NEAR(testkit::tone::medianBlockRms(samples, 480), c.expectedAmplitude / std::sqrt(2.0), 0.03);
    EXPECT_GT(testkit::tone::toneToProbeRatio(samples, 440, 48000), 100.0);

    EXPECT_TRUE(runUntilSilent(20000)) << silenceReport();
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundEffectLoudnessTest,
                         testing::Values(LoudnessCase{"Int16", AudioFrameFormat::Int16, 1.0, 0.2},
                                         LoudnessCase{"Float32", AudioFrameFormat::Float, 1.0, 0.2},
                                         LoudnessCase{"VolumeAboveTwoPlaysAtTwo", AudioFrameFormat::Int16, 2.5, 0.4}),
                         [](const testing::TestParamInfo<LoudnessCase> &info) { return std::string(info.param.name); });

TEST_F(SoundEffectPlayerTest, TwoSoundsPlayTogether)
{
    const QString path = toneFile(QStringLiteral("tone.wav"), AudioFrameFormat::Int16, 0.1, 48000);
    ASSERT_FALSE(path.isEmpty());
    SoundEffectPlayer::play(path, Speaker, 1.0);
    SoundEffectPlayer::play(path, Speaker, 1.0);
    EXPECT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 2; }));
    EXPECT_TRUE(runUntilSilent(1000)) << silenceReport();
}

// What the application's end does: no player thread and no sound outlives it, whether
// the sound plays or its player has only just started.
TEST_F(SoundEffectPlayerTest, StoppingAllEndsEverySoundAndItsThread)
{
    const QString path = toneFile(QStringLiteral("long.wav"), AudioFrameFormat::Int16, 0.1, 48000 * 20);
    ASSERT_FALSE(path.isEmpty());
    SoundEffectPlayer::play(path, Speaker, 1.0);
    ASSERT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 1; }));
    QPointer<SoundEffectPlayer> starting = new SoundEffectPlayer(path, Speaker, 1.0);

    SoundEffectPlayer::stopAll();
    // Its players are gone at once; the system thread ends right after the wait for it.
    EXPECT_TRUE(starting.isNull());
    EXPECT_TRUE(testkit::waitUntil([&] { return testkit::threadCount("SoundEffectPlayerThread") == 0; }));
    EXPECT_TRUE(testkit::waitUntil([&] { return playbackStreams() == 0; })) << silenceReport();
}

// A file that cannot be played plays nothing; the player goes away by itself.
TEST_F(SoundEffectPlayerTest, UnplayableFileEndsThePlayer)
{
    const QString path = dir.filePath(QStringLiteral("bad.wav"));
    ASSERT_TRUE(audio_kit_test::writeFile(path, WaveBuilder::canonical(1, 2, 48000, 24, QByteArray(600, '\0'))));
    testkit::LogCapture log;
    QPointer<SoundEffectPlayer> player = new SoundEffectPlayer(path, Speaker, 1.0);
    EXPECT_TRUE(testkit::waitUntil([&] { return player.isNull(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported AudioFrameFormat, WAV file: ") + path));
    EXPECT_EQ(playbackStreams(), 0);

    QPointer<SoundEffectPlayer> missing = new SoundEffectPlayer(dir.filePath(QStringLiteral("none.wav")), Speaker, 1.0);
    EXPECT_TRUE(testkit::waitUntil([&] { return missing.isNull(); }));
}

} // namespace
