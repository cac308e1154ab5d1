/*
 * Tests a tone source and the two device testers that turn audio into level signals. The source is
 * driven directly, by alternating hasAudioFrame() and nextAudioFrame() until the tone runs out, so
 * sample counts and levels can be checked exactly. The testers run their own threads against a
 * PulseAudio daemon started for each test, and results are awaited by spinning the event loop. An
 * output tester needs start() and then playTestSound() before it reports levels; an input tester
 * needs only start().
 */
#include "audio_devices_test_kit/AudioInputTester.h"
#include "audio_devices_test_kit/AudioOutputTester.h"
#include "audio_devices_test_kit/impl/AudioOutputTesterFrameSource.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ToneAnalysis.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using audio_devices_test_kit_impl::AudioOutputTesterFrameSource;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;
using testkit::PulseAudioDaemon;

namespace {

// The tone: 83115 samples (173 full 10 ms frames and one of 75), starting at 0, never
// beyond 1.2 times its starting amplitude, then level 0 on every further ask.
TEST(AudioOutputTesterFrameSourceTest, ToneLastsAndEndsAsDesigned)
{
    AudioOutputTesterFrameSource source;
    QList<double> levels;
    QObject::connect(&source, &AudioOutputTesterFrameSource::signalLevelChanged,
                     [&levels](double level) { levels.append(level); });
    EXPECT_EQ(source.audioFrameFormat(), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1));
    // Idle before the first start, and silent about it.
    EXPECT_FALSE(source.hasAudioFrame());
    EXPECT_TRUE(source.nextAudioFrame().m_isNull);
    EXPECT_TRUE(levels.isEmpty());

    source.start();
    QList<int> frameSamples;
    QList<double> frameLevels;
    QByteArray all;
    // The call that ends this loop is itself an ask: it returns false and signals level 0, which
    // is why one more level than frames is expected below.
    while (source.hasAudioFrame()) {
        const AudioFrame frame = source.nextAudioFrame();
        ASSERT_FALSE(frame.m_isNull);
        frameSamples.append(int(frame.m_data.size() / 2));
        frameLevels.append(frame.volume());
        all.append(frame.m_data);
        // Stops a source that never ends from hanging the test; 1000 frames would be 10 s, against
        // 174 expected.
        ASSERT_LT(frameSamples.size(), 1000);
    }
    // 173 * 480 + 75 = 83115 samples, at two bytes per mono Int16 sample.
    EXPECT_EQ(frameSamples.size(), 174);
    EXPECT_EQ(std::count(frameSamples.begin(), frameSamples.end(), 480), 173);
    EXPECT_EQ(frameSamples.last(), 75);
    EXPECT_EQ(all.size() / 2, 83115);

    const QList<double> samples = testkit::tone::fromInt16(all);
    EXPECT_EQ(samples.first(), 0.0);
    // Multiplying by 32768 brings the peak back to Int16 units; the bound is about 31456, still
    // below the Int16 limit of 32767.
    EXPECT_LE(testkit::tone::peak(samples) * 32768.0, 26213.6 * 1.2);
    // A level per frame, then 0 for the ask that found the end.
    ASSERT_EQ(levels.size(), frameLevels.size() + 1);
    EXPECT_EQ(levels.mid(0, frameLevels.size()), frameLevels);
    EXPECT_EQ(levels.last(), 0.0);
    // Asking again after the end signals another 0, so the count grows from 175 to 176.
    EXPECT_FALSE(source.hasAudioFrame());
    EXPECT_EQ(levels.size(), frameLevels.size() + 2);
    EXPECT_EQ(levels.last(), 0.0);
}

TEST(AudioOutputTesterFrameSourceTest, StartDuringAToneRestartsIt)
{
    AudioOutputTesterFrameSource source;
    source.start();
    const QByteArray first = source.nextAudioFrame().m_data;
    // With the first frame, 51 of 174 frames are now taken, so the restart falls in the middle of
    // the tone.
    for (int i = 0; i < 50; ++i)
        source.nextAudioFrame();
    source.start();
    source.start(); // repeated starts report the end only once per ask
    EXPECT_EQ(source.nextAudioFrame().m_data, first);

    int zeros = 0;
    // Connected after both starts, so only what the restarted tone signals is counted.
    QObject::connect(&source, &AudioOutputTesterFrameSource::signalLevelChanged, [&zeros](double level) {
        if (level == 0.0)
            ++zeros;
    });
    while (source.hasAudioFrame())
        source.nextAudioFrame();
    EXPECT_EQ(zeros, 1);
}

class AudioDeviceTestersTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString(); }

    PulseAudioDaemon daemon;
};

// Levels come only from a played tone: none before playTestSound(), then the tone's, then
// 0 when it is over. The tone is heard on the device.
TEST_F(AudioDeviceTestersTest, OutputTesterPlaysTheToneAndReportsItsLevels)
{
    testkit::LogCapture log;
    auto tester = std::make_unique<AudioOutputTester>(
        MediaDeviceInfo(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription), nullptr);
    EXPECT_EQ(tester->objectName(), QStringLiteral("AudioOutputTesterThread"));
    QList<double> levels;
    QObject::connect(tester.get(), &AudioOutputTester::signalLevelChanged, [&levels](double level) { levels.append(level); });
    tester->start();
    testkit::processEventsFor(300);
    EXPECT_TRUE(levels.isEmpty());

    tester->playTestSound();
    // Ten levels are about 100 ms of tone, so the recording below begins while it is still
    // sounding.
    ASSERT_TRUE(testkit::waitUntil([&] { return levels.size() >= 10; }));
    // With the level formula given in the input test, 0.8 corresponds to a peak of about 0.39 of
    // full scale.
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 0.8);
    const QByteArray captured = daemon.record(QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker),
                                              QStringLiteral("s16le"), 48000, 1, 9600);
    ASSERT_FALSE(captured.isEmpty()) << daemon.errorString().toStdString();
    EXPECT_GT(testkit::tone::toneToProbeRatio(testkit::tone::fromInt16(captured), 509.3, 48000), 20.0);
    // 1.73 s of sound, then 0.
    EXPECT_TRUE(testkit::waitUntil([&] { return !levels.isEmpty() && levels.last() == 0.0; }, 30000));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
}

TEST_F(AudioDeviceTestersTest, InputTesterReportsLevelsOnlyWhileStarted)
{
    // The microphone captures the speaker's monitor, so a tone played to the speaker is what the
    // input tester hears. It has to outlast every wait in this test.
    ASSERT_TRUE(daemon.playTone(PulseAudioDaemon::Speaker, 440, 0.5, 60000)) << daemon.errorString().toStdString();
    testkit::LogCapture log;
    auto tester = std::make_unique<AudioInputTester>(
        MediaDeviceInfo(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription), nullptr);
    EXPECT_EQ(tester->objectName(), QStringLiteral("AudioInputTesterThread"));
    QList<double> levels;
    QObject::connect(tester.get(), &AudioInputTester::signalLevelChanged, [&levels](double level) { levels.append(level); });
    testkit::processEventsFor(300);
    EXPECT_TRUE(levels.isEmpty());

    tester->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return levels.size() >= 50; }));
    // Sorting lets the check read the upper quartile: with 50 levels that is index 37, so quiet
    // readings from the start-up don't pull it down. For the half-scale tone, log10(5.05) is
    // 0.703, which gives 0.852.
    std::sort(levels.begin(), levels.end());
    // A steady half-scale tone: level (log10(0.1 + 9.9 * 0.5) + 1) / 2.
    EXPECT_NEAR(levels[levels.size() * 3 / 4], 0.852, 0.05);

    tester->stop();
    testkit::processEventsFor(500); // frames already on their way
    // Drops the late arrivals, so that any level seen in the next 500 ms would come from a tester
    // still capturing.
    levels.clear();
    testkit::processEventsFor(500);
    EXPECT_TRUE(levels.isEmpty());

    tester->start();
    EXPECT_TRUE(testkit::waitUntil([&] { return levels.size() >= 10; }));

    // Destruction ends the thread in time.
    QElapsedTimer elapsed;
    elapsed.start();
    // The tester is destroyed while still started, without stop(), so its destructor has to end a
    // busy thread.
    tester.reset();
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_FALSE(log.anyContains(QStringLiteral("Failed to gracefully wait for thread quit...")));
}

// Both testers end their threads on destruction, with the endpoint (and its stream) gone.
TEST_F(AudioDeviceTestersTest, DestructionEndsTheThreadAndTheStream)
{
    // The microphone's own stream on the speaker's monitor is there from the start.
    const qsizetype recordStreams = daemon.list(QStringLiteral("source-outputs")).size();
    // Playback streams are listed as sink-inputs and recording streams as source-outputs. Every
    // call asks the server afresh, while the baseline stays as it was before the testers existed.
    auto streamsOpen = [&] {
        return daemon.list(QStringLiteral("sink-inputs")).size() + daemon.list(QStringLiteral("source-outputs")).size()
            - recordStreams;
    };
    auto input = std::make_unique<AudioInputTester>(MediaDeviceInfo(), nullptr);
    auto output = std::make_unique<AudioOutputTester>(MediaDeviceInfo(), nullptr);
    input->start();
    // No test sound is requested: the output's stream is expected to open on start() alone, giving
    // two streams with the input's.
    output->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return streamsOpen() == 2; }));
    EXPECT_TRUE(input->isRunning());
    EXPECT_TRUE(output->isRunning());
    input.reset();
    output.reset();
    EXPECT_TRUE(testkit::waitUntil([&] { return streamsOpen() == 0; }));
}

} // namespace
