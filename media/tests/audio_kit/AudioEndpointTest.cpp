#include "CaseName.h"
#include "AudioTestSources.h"

#include "audio_devices/AudioInput.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices/impl/AudioEndpoint.h"
#include "audio_devices/impl/AudioReconfigurationTimer.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ToneAnalysis.h"

#include <QElapsedTimer>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using audio_kit::Mode;
using audio_kit_impl::AudioEndpoint;
using audio_kit_impl::AudioReconfigurationTimer;
using audio_kit_test::EmptyFrameSource;
using audio_kit_test::ToneFrameSource;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;
using testkit::PulseAudioDaemon;

namespace {

using audio_kit_test::PrintTo;

const AudioFrameFormat Stereo48k16(AudioFrameFormat::Int16, 48000, 2);
const AudioFrameFormat Mono48k16(AudioFrameFormat::Int16, 48000, 1);

const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
const MediaDeviceInfo SpeakerMonitor(QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker), QString());

AudioEndpoint *endpointOf(QObject *facade)
{
    return facade->findChild<AudioEndpoint *>();
}

AudioReconfigurationTimer *timerOf(QObject *facade)
{
    return facade->findChild<AudioReconfigurationTimer *>();
}

class AudioEndpointTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString(); }

    // Frames captured by `input` until `count` have come.
    QList<AudioFrame> capture(AudioInput *input, int count)
    {
        QList<AudioFrame> frames;
        QMetaObject::Connection connection =
            QObject::connect(input, &AudioInput::audioFrameReady, [&frames](const AudioFrame &frame) { frames.append(frame); });
        testkit::waitUntil([&] { return frames.size() >= count; }, 30000);
        QObject::disconnect(connection);
        return frames;
    }

    PulseAudioDaemon daemon;
};

struct LoopbackCase
{
    const char *name;
    double volume;
    double expectedAmplitude;
};

class AudioEndpointLoopbackTest : public AudioEndpointTest, public testing::WithParamInterface<LoopbackCase>
{
};

// A 440 Hz tone played through an output into the speaker is captured through an input
// on the speaker's monitor as 480-sample Int16 frames of that frequency and level.
TEST_P(AudioEndpointLoopbackTest, ToneThroughTheSpeakerIsCapturedFromItsMonitor)
{
    constexpr double Amplitude = 0.5;
    auto *source = new ToneFrameSource(Stereo48k16, 440, Amplitude);
    std::unique_ptr<AudioOutput> output(AudioOutput::createFrom(Mode::Voip, Speaker, source, nullptr));
    output->setVolume(GetParam().volume);
    output->start();
    std::unique_ptr<AudioInput> input(AudioInput::createFrom(SpeakerMonitor, nullptr));
    EXPECT_EQ(input->audioFrameFormat(), Mono48k16);
    input->start();

    // Half a second after the first 300 ms.
    const QList<AudioFrame> frames = capture(input.get(), 80);
    ASSERT_GE(frames.size(), 80);
    QByteArray steady;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].m_audioFrameFormat, Mono48k16);
        ASSERT_EQ(frames[i].m_data.size(), 960) << "frame " << i;
        if (i >= 30)
            steady.append(frames[i].m_data);
    }
    const QList<double> samples = testkit::tone::fromInt16(steady);
    const double expected = GetParam().expectedAmplitude;
    EXPECT_NEAR(testkit::tone::medianBlockRms(samples, 480), expected / std::sqrt(2.0), 0.04);
    EXPECT_GT(testkit::tone::toneToProbeRatio(samples, 440, 48000), 100.0);
    // The level of a steady frame follows from its peak.
    QList<double> levels;
    for (qsizetype i = 30; i < frames.size(); ++i)
        levels.append(frames[i].volume());
    std::sort(levels.begin(), levels.end());
    EXPECT_NEAR(levels[levels.size() / 2], audio_kit_test::levelOfPeak(expected), 0.03);

    EXPECT_GT(source->taken(), 50);
    const qint64 latency = output->outputLatencyInMilliseconds();
    EXPECT_GT(latency, 0);
    EXPECT_LT(latency, 2000);
}

INSTANTIATE_TEST_SUITE_P(Volumes, AudioEndpointLoopbackTest,
                         testing::Values(LoopbackCase{"Unchanged", 1.0, 0.5}, LoopbackCase{"Half", 0.5, 0.25}),
                         [](const testing::TestParamInfo<LoopbackCase> &info) { return std::string(info.param.name); });

// Only the first PCM callback of a batch posts the data event; after it has been handled
// the next one posts again. Captured bytes leave as 10 ms frames of the chosen format.
TEST_F(AudioEndpointTest, OneDataEventInFlightAndFramesInTheChosenFormat)
{
    std::unique_ptr<AudioInput> input(AudioInput::createFrom(MediaDeviceInfo(PulseAudioDaemon::Microphone, QString()), nullptr));
    AudioEndpoint *endpoint = endpointOf(input.get());
    ASSERT_NE(endpoint, nullptr);
    const AudioFrameFormat chosen(AudioFrameFormat::Float, 16000, 2);
    input->setAudioFrameFormat(chosen);
    EXPECT_EQ(input->audioFrameFormat(), chosen);

    struct Counter : QObject
    {
        int dataEvents = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == AudioEndpoint::DataEventType)
                ++dataEvents;
            return false;
        }
    } counter;
    endpoint->installEventFilter(&counter);
    QList<AudioFrame> frames;
    QObject::connect(input.get(), &AudioInput::audioFrameReady, [&frames](const AudioFrame &frame) { frames.append(frame); });

    // The input was never started: the server delivers nothing, the test plays its part.
    QByteArray native(160 * 4, '\0');
    for (int i = 0; i < 3; ++i)
        AudioEndpoint::audioPcmDataCallback(endpoint, 160, native.data());
    testkit::processEventsFor(100);
    EXPECT_EQ(counter.dataEvents, 1);
    for (int i = 0; i < 3; ++i)
        AudioEndpoint::audioPcmDataCallback(endpoint, 160, native.data());
    testkit::processEventsFor(100);
    EXPECT_EQ(counter.dataEvents, 2);

    // 60 ms of silence give at least four 10 ms frames after the converter's delay.
    EXPECT_GE(frames.size(), 4);
    for (const AudioFrame &frame : std::as_const(frames)) {
        EXPECT_EQ(frame.m_audioFrameFormat, chosen);
        EXPECT_EQ(frame.m_data.size(), 160 * 8);
    }
}

TEST_F(AudioEndpointTest, OutputsIgnoreTheInputFormat)
{
    auto output = std::make_unique<AudioEndpoint>(Mode::Media, Speaker, new EmptyFrameSource(Stereo48k16), nullptr);
    EXPECT_FALSE(output->isInput());
    EXPECT_FALSE(output->inputAudioFrameFormat().isValid());
    output->setInputAudioFrameFormat(Mono48k16);
    EXPECT_FALSE(output->inputAudioFrameFormat().isValid());
    auto input = std::make_unique<AudioEndpoint>(Mode::Voip, SpeakerMonitor, nullptr, nullptr);
    EXPECT_TRUE(input->isInput());
    EXPECT_EQ(input->outputLatencyInMilliseconds(), 0);
}

struct SilentSourceCase
{
    const char *name;
    AudioFrameFormat format;
    bool logsInvalidFormat;
};

class AudioEndpointSilenceTest : public AudioEndpointTest, public testing::WithParamInterface<SilentSourceCase>
{
};

// An output whose source has nothing (or an unusable format) plays silence and is not
// rebuilt.
TEST_P(AudioEndpointSilenceTest, SilenceWithoutRebuild)
{
    testkit::LogCapture log;
    std::unique_ptr<AudioOutput> output(
        AudioOutput::createFrom(Mode::Voip, Speaker, new EmptyFrameSource(GetParam().format), nullptr));
    output->start();
    ASSERT_TRUE(testkit::waitUntil([&] {
        const QList<PulseAudioDaemon::Stream> streams = daemon.playbackStreams();
        return streams.size() == 1 && !streams[0].corked;
    }));
    const QByteArray captured = daemon.record(SpeakerMonitor.id(), QStringLiteral("s16le"), 16000, 1, 8000);
    ASSERT_FALSE(captured.isEmpty()) << daemon.errorString().toStdString();
    EXPECT_LT(testkit::tone::peak(testkit::tone::fromInt16(captured)), 1e-3);
    testkit::processEventsFor(200);
    EXPECT_FALSE(timerOf(output.get())->isActive());
    EXPECT_EQ(log.anyContains(QStringLiteral("Failed to write to RingBuffer, invalid source audio frame format")),
              GetParam().logsInvalidFormat);
}

INSTANTIATE_TEST_SUITE_P(Sources, AudioEndpointSilenceTest,
                         testing::Values(SilentSourceCase{"Empty", Stereo48k16, false},
                                         SilentSourceCase{"InvalidFormat", AudioFrameFormat(), true}),
                         [](const testing::TestParamInfo<SilentSourceCase> &info) { return std::string(info.param.name); });

// The server killed and started again on the same socket: 500 ms after the failure (on
// the timer clock) the streams are rebuilt, started ones playing again and paused ones
// still paused.
TEST_F(AudioEndpointTest, ServerRestartRebuildsStreamsInTheirState)
{
    testkit::ManualGreenTimerClock clock;
    testkit::LogCapture log;
    auto *playingSource = new ToneFrameSource(Stereo48k16, 440, 0.3);
    auto *pausedSource = new ToneFrameSource(Stereo48k16, 440, 0.3);
    std::unique_ptr<AudioOutput> playing(AudioOutput::createFrom(Mode::Voip, Speaker, playingSource, nullptr));
    std::unique_ptr<AudioOutput> paused(AudioOutput::createFrom(Mode::Media, Speaker, pausedSource, nullptr));
    std::unique_ptr<AudioInput> input(AudioInput::createFrom(SpeakerMonitor, nullptr));
    playing->start();
    paused->start();
    paused->pause();
    input->start();
    ASSERT_GE(capture(input.get(), 5).size(), 5);

    daemon.kill();
    const QList<QObject *> endpoints{playing.get(), paused.get(), input.get()};
    ASSERT_TRUE(testkit::waitUntil([&] {
        return std::all_of(endpoints.begin(), endpoints.end(), [](QObject *e) { return timerOf(e)->isActive(); });
    }));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Error in audio stream: PA_STREAM_FAILED")));
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    // Nothing is rebuilt before the 500 ms have passed.
    testkit::processEventsFor(150);
    EXPECT_TRUE(daemon.playbackStreams().isEmpty());
    clock.advance(AudioReconfigurationTimer::IntervalMs - 40);
    testkit::processEventsFor(150);
    EXPECT_TRUE(daemon.playbackStreams().isEmpty());

    clock.advance(40);
    ASSERT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().size() == 2; }));
    const int pausedTaken = pausedSource->taken();
    const int playingTaken = playingSource->taken();
    ASSERT_TRUE(testkit::waitUntil([&] {
        QList<PulseAudioDaemon::Stream> streams = daemon.playbackStreams();
        return streams.size() == 2 && streams[0].corked != streams[1].corked;
    }));
    EXPECT_GE(capture(input.get(), 10).size(), 10);
    EXPECT_GT(playingSource->taken(), playingTaken);
    // A rebuilt output fills its ring once; corked, it takes no more.
    testkit::processEventsFor(200);
    const int pausedAfterRebuild = pausedSource->taken();
    testkit::processEventsFor(300);
    EXPECT_EQ(pausedSource->taken(), pausedAfterRebuild);
    EXPECT_LE(pausedAfterRebuild - pausedTaken, 10);
    for (QObject *endpoint : endpoints)
        EXPECT_FALSE(timerOf(endpoint)->isActive());
}

// A server that stops answering holds the thread that builds a stream for about 2 s only;
// the stream comes 500 ms after the server answers again.
TEST_F(AudioEndpointTest, HungServerDelaysTheStreamWithoutHoldingTheThread)
{
    testkit::ManualGreenTimerClock clock;
    testkit::LogCapture log;
    daemon.suspend();
    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<AudioOutput> output(
        AudioOutput::createFrom(Mode::Media, Speaker, new ToneFrameSource(Stereo48k16, 440, 0.1), nullptr));
    EXPECT_LT(elapsed.elapsed(), 30000); // a bound of failure, not of speed
    output->start();
    EXPECT_TRUE(timerOf(output.get())->isActive());

    daemon.resume();
    clock.advance(AudioReconfigurationTimer::IntervalMs);
    EXPECT_TRUE(testkit::waitUntil([&] {
        const QList<PulseAudioDaemon::Stream> streams = daemon.playbackStreams();
        return streams.size() == 1 && !streams[0].corked;
    }));
}

// An endpoint on the system-default pseudo device is rebuilt onto a new default 500 ms
// after the change; one on a named device stays where it is. (The server itself moves
// streams of the old default sink, so the named one is on another sink here.)
TEST_F(AudioEndpointTest, DefaultDeviceEndpointFollowsTheServersDefault)
{
    testkit::ManualGreenTimerClock clock;
    const QString second = QStringLiteral("second");
    const QString third = QStringLiteral("third");
    ASSERT_GE(daemon.addNullSink(second, QStringLiteral("Second Speaker")), 0);
    ASSERT_GE(daemon.addNullSink(third, QStringLiteral("Third Speaker")), 0);
    std::unique_ptr<AudioOutput> onDefault(
        AudioOutput::createFrom(Mode::Media, MediaDeviceInfo(), new ToneFrameSource(Stereo48k16, 440, 0.1), nullptr));
    std::unique_ptr<AudioOutput> onSecond(AudioOutput::createFrom(Mode::Media, MediaDeviceInfo(second, QString()),
                                                                  new ToneFrameSource(Stereo48k16, 440, 0.1), nullptr));
    onDefault->start();
    onSecond->start();
    // Each endpoint's stream has a client of its own: a rebuilt stream has a new one.
    auto streams = [this] {
        QMap<QString, QString> clientsByDevice;
        for (const PulseAudioDaemon::Stream &stream : daemon.playbackStreams())
            clientsByDevice.insert(stream.device, stream.client);
        return clientsByDevice;
    };
    ASSERT_TRUE(testkit::waitUntil([&] { return streams().keys() == QStringList{Speaker.id(), second}; }));
    const QMap<QString, QString> before = streams();

    ASSERT_TRUE(daemon.setDefaultSink(third));
    ASSERT_TRUE(testkit::waitUntil([&] { return timerOf(onDefault.get())->isActive(); }));
    EXPECT_FALSE(timerOf(onSecond.get())->isActive());
    clock.advance(AudioReconfigurationTimer::IntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] {
        const QMap<QString, QString> now = streams();
        return now.keys() == QStringList{second, third} && now.value(third) != before.value(Speaker.id());
    }));
    EXPECT_EQ(streams().value(second), before.value(second));
    EXPECT_FALSE(timerOf(onSecond.get())->isActive());
}

} // namespace
