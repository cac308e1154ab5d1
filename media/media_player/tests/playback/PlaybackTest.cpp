/*
 * Plays short generated clips through a real MediaPlayerImpl, with the sound going to a PulseAudio
 * daemon the test owns, and checks positions, state changes, frames and audible tones. The fixture
 * starts the daemon, then a test calls createPlayer, which also attaches a recorder, and runs the
 * event loop until a condition holds. Lists are cleared and connections made before the action
 * they are to observe, because some reports come during the call itself. The tests of unplayable
 * sources, size hints and frame lifetime use neither this fixture nor its daemon.
 */
#include "../fixtures/MediaFixtures.h"
#include "../fixtures/TestPlayerNeeds.h"

#include "MonitoredThread.h"
#include "impl/AudioHandler.h"
#include "impl/MediaContext.h"
#include "impl/MediaPlayerImpl.h"
#include "impl/VideoHandler.h"
#include "impl/ffmpeg/VideoSurface.h"

#include "audio_devices/AudioOutput.h"
#include "dpi/DpiInfo.h"

#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ToneAnalysis.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

using media_player::MediaInfo;
using media_player_impl::AudioHandler;
using media_player_impl::MediaContext;
using media_player_impl::MediaPlayerImpl;
using media_player_impl::SharedAVFrame;
using namespace media_player_test;

namespace {

// The upper limit of a wait, not a delay: the waits are for conditions, so a slow machine has a
// minute before a test fails.
constexpr int PlaybackTimeoutMs = 60000;

// A player of the stock kind over the private sound server of the test.
class PlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp keeps the test body from running, but googletest
        // still calls TearDown, which therefore has to cope with a null player.
        if (!testkit::hasFfmpeg())
            GTEST_SKIP() << "The ffmpeg command is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    }

    void TearDown() override
    {
        // The player goes while the recorder, the frame list, the daemon and the folder still
        // exist. Left to member destruction, recorded and frameTimes would go before it, as they
        // are declared after it.
        player.reset();
        // Gives events that are still queued a chance to be handled before the daemon and the
        // folder are destroyed.
        testkit::processEventsFor(50);
    }

    // The fixture keeps ownership of the returned player. The recorder is attached before control
    // returns to the event loop, so a test also sees the signals of an automatic start.
    MediaPlayerImpl *createPlayer(const QString &path, bool autoplay)
    {
        player = std::make_unique<MediaPlayerImpl>(new TestPlayerNeeds(path, autoplay));
        recorded = std::make_unique<PlayerSignals>(player.get());
        return player.get();
    }

    // A layout shows that the probe has finished, not that it succeeded: a source that can't be
    // played gets a layout too, holding the "No Media" label.
    bool waitProbed() const
    {
        return testkit::waitUntil([this] { return player->layout() != nullptr; }, PlaybackTimeoutMs);
    }

    // Being paused is part of the condition, so the wait also covers the state change at the end.
    // It returns at once if the player already rests there, so a test that replays must start
    // playback before waiting again.
    bool waitForTheEnd() const
    {
        return testkit::waitUntil(
            [this] {
                // The null check comes first so that the duration is read only from media that has
                // been probed.
                return !player->mediaInfo().isNull() && player->isPaused()
                    && player->position() >= player->mediaInfo().durationInMilliseconds();
            },
            PlaybackTimeoutMs);
    }

    // The times of the frames the context hands to the surface from now on.
    void recordFrameTimes()
    {
        // The context exists only once playback has been started, so call this after a start. A
        // failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(player->context(), nullptr);
        const double timebase = player->mediaInfo().videoMetadata().m_timebase;
        // With the player as context object, frames emitted on another thread are delivered on the
        // player's thread, where the test reads frameTimes, and the connection ends with the
        // player.
        QObject::connect(player->context(), &MediaContext::videoFrameChanged, player.get(),
                         [this, timebase](const SharedAVFrame &frame) {
                             // Stream ticks become milliseconds: at a timebase of 1/12800,
                             // timestamp 15360 gives 1200. The cast drops any fraction.
                             frameTimes.append(qint64(double(frame->best_effort_timestamp) * timebase * 1000.0));
                         });
    }

    // The folder and the daemon are declared ahead of the player, so they outlive it during
    // destruction as well.
    QTemporaryDir dir;
    testkit::PulseAudioDaemon daemon;
    std::unique_ptr<MediaPlayerImpl> player;
    std::unique_ptr<PlayerSignals> recorded;
    // Presentation times in milliseconds, in order of delivery; empty until recordFrameTimes has
    // connected.
    QList<qint64> frameTimes;
};

struct FileCase
{
    const char *name;
    // A plain function pointer, which a lambda without captures converts to. The clip is thus
    // described when the test runs, not when the cases are registered.
    MediaFixture (*fixture)();
    // The streams the probe should find; the handlers, the video surface and the layout are
    // checked against the same two flags.
    bool video;
    bool audio;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const FileCase &file, std::ostream *os)
{
    *os << file.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from PlaybackTest.
class PlaybackToTheEndTest : public PlaybackTest, public testing::WithParamInterface<FileCase>
{
};

} // namespace

// Every kind of file plays through and pauses with the position at the media's
// duration; where the audio ends first, the video frames carry the position on.
TEST_P(PlaybackToTheEndTest, PlaysToTheEndAndPausesAtTheMediaDuration)
{
    const FileCase &file = GetParam();
    const QString path = makeFixture(dir, file.fixture());
    createPlayer(path, true);
    ASSERT_TRUE(waitForTheEnd()) << "position " << player->position() << ", reports "
                                 << testing::PrintToString(recorded->positions);

    const MediaInfo info = player->mediaInfo();
    EXPECT_EQ(info.hasVideo(), file.video);
    EXPECT_EQ(info.hasAudio(), file.audio);
    // The wait also accepts a position beyond the duration; this check demands the exact value.
    EXPECT_EQ(player->position(), info.durationInMilliseconds());
    ASSERT_FALSE(recorded->positions.isEmpty());
    EXPECT_EQ(recorded->positions.last(), info.durationInMilliseconds());
    // Started once, paused once at the end.
    EXPECT_EQ(recorded->stateChanges, 2);
    // The clock advanced in steps, not in one jump to the end.
    EXPECT_GE(recorded->positions.size(), 5);

    // Reaching the end pauses the player but keeps the context and its handlers, so they can still
    // be inspected here.
    ASSERT_NE(player->context(), nullptr);
    EXPECT_EQ(player->context()->videoHandler() != nullptr, file.video);
    EXPECT_EQ(player->context()->audioHandler() != nullptr, file.audio);
    EXPECT_EQ(player->videoSurface() != nullptr, file.video);
    if (!file.video) {
        // The controls are the whole player.
        ASSERT_EQ(player->layout()->count(), 1);
        EXPECT_NE(qobject_cast<media_player::ControlsWidget *>(player->layout()->itemAt(0)->widget()), nullptr);
    }
    if (file.video && file.audio) {
        const qint64 audioEnd = info.audioMetadata().m_durationMs;
        // Makes sure the clip fits the check below: unless the audio ends well before the media
        // does, hardly any position could fall between the two ends.
        ASSERT_LT(audioEnd + 200, info.durationInMilliseconds());
        // Both comparisons are strict. With audio ending at 1000 and the media at 2000, a report
        // of 1040 counts, while 1000 could come from the audio and 2000 from the final pause.
        const bool videoClockReported = std::any_of(recorded->positions.begin(), recorded->positions.end(),
                                                    [&](qint64 p) {
                                                        return p > audioEnd && p < info.durationInMilliseconds();
                                                    });
        EXPECT_TRUE(videoClockReported) << "no position between the audio's and the video's end";
    }
}

// The cases cover audio alone in two sample layouts, both streams with different lengths, and
// video alone. The last argument turns the case name into the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, PlaybackToTheEndTest,
                         testing::Values(FileCase{"InterleavedWav", [] { return wavFixture(1.5); }, false, true},
                                         FileCase{"PlanarAac", [] { return aacFixture(1.5); }, false, true},
                                         FileCase{"AudioShorterThanVideo", [] { return clipFixture(2, 1); }, true, true},
                                         FileCase{"VideoOnly", [] { return videoOnlyFixture(1); }, true, false}),
                         [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// The end pauses the player on the GUI thread while the handlers may still have reports
// under way (a stalled audio stream lets the video end first); those reports describe
// playback from before the pause and leave the position at the end.
TEST_F(PlaybackTest, ReportsThatArriveAfterTheEndLeaveThePositionThere)
{
    createPlayer(makeFixture(dir, clipFixture(2, 1)), true);
    ASSERT_TRUE(waitForTheEnd()) << "position " << player->position();
    const qint64 duration = player->mediaInfo().durationInMilliseconds();
    // Cleared after the end was reached, so that even one late report accepted by the player would
    // show up in the list.
    recorded->positions.clear();

    // The test emits the signal itself to imitate a late report, using a time 300 ms before the
    // audio's end that clearly differs from the duration. The event loop then runs in case
    // delivery is queued.
    emit player->context()->ptsChanged(player->mediaInfo().audioMetadata().m_durationMs - 300);
    testkit::processEventsFor(100);
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(player->position(), duration);
    EXPECT_TRUE(recorded->positions.isEmpty());

    // Playing again, the reports count again.
    player->toggle();
    EXPECT_FALSE(player->isPaused());
    // A position strictly between the ends can come neither from the rewind to 0 nor from the old
    // resting place, so it proves that reports are accepted again.
    ASSERT_TRUE(testkit::waitUntil([&] { return player->position() > 0 && player->position() < duration; },
                                   PlaybackTimeoutMs));
}

TEST_F(PlaybackTest, ToggleAfterTheEndRewindsToZeroAndPlays)
{
    createPlayer(makeFixture(dir, videoOnlyFixture(1)), true);
    ASSERT_TRUE(waitForTheEnd());
    // Cleared before the toggle so that the first entry is the rewind. No events are processed
    // before it is checked, so toggle has to report 0 during the call.
    recorded->positions.clear();

    player->toggle();
    EXPECT_FALSE(player->isPaused());
    ASSERT_FALSE(recorded->positions.isEmpty());
    EXPECT_EQ(recorded->positions.first(), 0);
    // It plays from the start again, to the end.
    ASSERT_TRUE(testkit::waitUntil([&] { return recorded->positions.size() > 5; }, PlaybackTimeoutMs));
    // The player is running at this point, so the wait can't be satisfied by the earlier end.
    ASSERT_TRUE(waitForTheEnd());

    // In the middle, toggle only pauses and resumes.
    player->setPosition(400);
    // The seek moved the paused player away from its end, so this toggle resumes at 400. A rewind
    // would leave the position below the 400 checked at the end.
    player->toggle();
    EXPECT_FALSE(player->isPaused());
    player->toggle();
    EXPECT_TRUE(player->isPaused());
    EXPECT_GE(player->position(), 400);
}

TEST_F(PlaybackTest, SeekWhilePausedShowsTheFrameAtTheTargetWithoutStarting)
{
    createPlayer(makeFixture(dir, videoOnlyFixture(2)), false);
    ASSERT_TRUE(waitProbed());
    // Playing briefly first creates the context that recordFrameTimes needs; with autoplay off,
    // the probe alone does not.
    player->play();
    ASSERT_TRUE(testkit::waitUntil([&] { return player->position() >= 120; }, PlaybackTimeoutMs));
    player->pause();
    // Lets frames that were under way at the pause arrive before recording starts, so they don't
    // mix with those of the seek.
    testkit::processEventsFor(200);
    recordFrameTimes();
    recorded->positions.clear();

    // Frames are 40 ms apart, so 1200 is exactly the time of frame 30, counting from 0, and the
    // test can look for equality.
    player->setPosition(1200);
    ASSERT_TRUE(testkit::waitUntil([&] { return frameTimes.contains(1200); }, PlaybackTimeoutMs));
    // Time for about ten more frames, so playback started by mistake would become visible.
    testkit::processEventsFor(400);
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(player->position(), 1200);
    // The seek is reported exactly once, and showing its picture adds no report of its own.
    EXPECT_EQ(recorded->positions, QList<qint64>{1200});
    // The picture followed the seek and stayed there.
    EXPECT_EQ(frameTimes.last(), 1200);
    // Earlier frames are tolerated here, but one later than the target would mean that playback
    // had moved on.
    for (const qint64 time : frameTimes)
        EXPECT_LE(time, 1200);
}

TEST_F(PlaybackTest, SeekWhilePlayingResumesFromTheTarget)
{
    createPlayer(makeFixture(dir, videoOnlyFixture(2)), true);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->context() && !recorded->positions.isEmpty(); },
                                   PlaybackTimeoutMs));
    // Connected before the seek so that the still picture of the target is recorded too.
    recordFrameTimes();
    player->setPosition(1400);
    EXPECT_FALSE(player->isPaused());
    ASSERT_TRUE(waitForTheEnd());

    // Every frame from 1400 to 1960 (the target's picture also as the still of the seek);
    // frames from before the seek may still have been on their way, but playback did not
    // go on from there.
    QList<qint64> fromTarget;
    for (const qint64 time : frameTimes) {
        // Repeats are dropped but the order of arrival is kept, so the comparison below fails on a
        // missing frame as well as on one out of order.
        if (time >= 1400 && !fromTarget.contains(time))
            fromTarget.append(time);
    }
    QList<qint64> expected;
    // At 40 ms a frame this gives 15 times, 1400 to 1960; the frame at 1960 lasts until the end at
    // 2000.
    for (qint64 time = 1400; time < 2000; time += 40)
        expected.append(time);
    EXPECT_EQ(fromTarget, expected);
    const auto before = std::count_if(frameTimes.begin(), frameTimes.end(), [](qint64 t) { return t < 1400; });
    EXPECT_LE(before, 3) << "frames before the target after the seek";
}

TEST_F(PlaybackTest, SeekWhilePlayingAudioResumesFromTheTarget)
{
    createPlayer(makeFixture(dir, wavFixture(3)), true);
    ASSERT_TRUE(testkit::waitUntil([&] { return !recorded->positions.isEmpty(); }, PlaybackTimeoutMs));
    // Cleared before the seek because setPosition reports its target during the call, which makes
    // 2000 the first entry, ahead of stale audio reports.
    recorded->positions.clear();
    player->setPosition(2000);
    ASSERT_TRUE(waitForTheEnd());
    // After the seek, reports come from the target on (less the output's latency).
    const auto early = std::count_if(recorded->positions.begin(), recorded->positions.end(),
                                     [](qint64 p) { return p < 1500; });
    // Two reports from before the seek may still arrive. The limit of 1500 leaves 500 ms below the
    // target for the output's latency.
    EXPECT_LE(early, 2);
    EXPECT_EQ(recorded->positions.first(), 2000);
}

TEST_F(PlaybackTest, PositionSetBeforeTheProbeIsWhereTheFirstStartBegins)
{
    createPlayer(makeFixture(dir, videoOnlyFixture(2)), false);
    // Before the start there is nothing earlier than 0.
    player->setPosition(-300);
    player->setPosition(1000);
    // The negative request is raised to 0, and both requests are reported during the call,
    // although the media is still unknown.
    EXPECT_EQ(recorded->positions, (QList<qint64>{0, 1000}));
    // The event loop has not run since the player was created, so no probe result can have been
    // delivered yet.
    EXPECT_TRUE(player->mediaInfo().isNull());
    ASSERT_TRUE(waitProbed());
    EXPECT_EQ(player->context(), nullptr);
    EXPECT_EQ(player->position(), 1000);

    // Cleared so that the first entry comes from the start itself and not from the requests above.
    recorded->positions.clear();
    player->play();
    ASSERT_TRUE(testkit::waitUntil([&] { return !recorded->positions.isEmpty(); }, PlaybackTimeoutMs));
    EXPECT_EQ(recorded->positions.first(), 1000);
}

TEST_F(PlaybackTest, AutoplayOffStartsNoThreadUntilPlay)
{
    createPlayer(makeFixture(dir, wavFixture(1.5)), false);
    ASSERT_TRUE(waitProbed());
    // Time for an unwanted automatic start to show itself before its absence is checked.
    testkit::processEventsFor(200);
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(player->context(), nullptr);
    // The search goes through the whole object tree below the player, so a thread owned by a
    // nested child would be found too.
    EXPECT_TRUE(player->findChildren<QThread *>().isEmpty());
    EXPECT_EQ(recorded->stateChanges, 0);

    player->play();
    // No events run between play and these checks: the state change, the context and the running
    // thread must be there when play returns.
    EXPECT_EQ(recorded->stateChanges, 1);
    ASSERT_NE(player->context(), nullptr);
    ASSERT_NE(player->context()->audioThread(), nullptr);
    EXPECT_TRUE(player->context()->audioThread()->isRunning());
    EXPECT_EQ(player->context()->videoThread(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->position() > 0; }, PlaybackTimeoutMs));
    player->pause();
    EXPECT_EQ(recorded->stateChanges, 2);
    // Pausing again changes nothing.
    player->pause();
    EXPECT_EQ(recorded->stateChanges, 2);
}

TEST_F(PlaybackTest, ClosingThePlayerWhilePlayingEndsItsThreads)
{
    createPlayer(makeFixture(dir, clipFixture(2, 1)), true);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->position() >= 200; }, PlaybackTimeoutMs));
    // A QPointer turns null when its object is destroyed. No events run after the reset, so both
    // threads have to be finished and deleted inside the player's destructor; destroying a QThread
    // that still runs would abort the program.
    QPointer<MonitoredThread> audio = player->context()->audioThread();
    QPointer<MonitoredThread> video = player->context()->videoThread();
    ASSERT_TRUE(audio && video);
    player.reset();
    EXPECT_TRUE(audio.isNull());
    EXPECT_TRUE(video.isNull());
}

namespace {

struct ToneCase
{
    const char *name;
    MediaFixture (*fixture)();
};

void PrintTo(const ToneCase &tone, std::ostream *os)
{
    *os << tone.name;
}

class PlaybackToneTest : public PlaybackTest, public testing::WithParamInterface<ToneCase>
{
};

} // namespace

// Left 440 Hz and right 1000 Hz come out of the speaker on their own sides, whether the
// codec delivers interleaved or planar samples.
TEST_P(PlaybackToneTest, ChannelsReachTheSpeakerOnTheirSides)
{
    createPlayer(makeFixture(dir, GetParam().fixture()), true);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->position() >= 200; }, PlaybackTimeoutMs));
    constexpr int Rate = 48000;
    // PulseAudio offers what a sink plays as a source named after the sink with ".monitor" added.
    // The size is a quarter of a second: 12000 frames of 2 channels at 2 bytes, 48000 bytes, well
    // within the 3-second clip.
    const QByteArray bytes = daemon.record(QString("%1.monitor").arg(testkit::PulseAudioDaemon::Speaker), "s16le",
                                           Rate, 2, Rate / 4 * 2 * 2);
    ASSERT_FALSE(bytes.isEmpty()) << daemon.errorString().toStdString();
    const QList<double> samples = testkit::tone::fromInt16(bytes);
    QList<double> left;
    QList<double> right;
    // Samples alternate left and right; the bound i + 1 leaves out a last sample that has no
    // partner.
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2) {
        left.append(samples[i]);
        right.append(samples[i + 1]);
    }
    using testkit::tone::goertzelPower;
    EXPECT_GT(testkit::tone::toneToProbeRatio(left, 440, Rate), 50.0);
    EXPECT_GT(testkit::tone::toneToProbeRatio(right, 1000, Rate), 50.0);
    // Comparing both tones within one channel catches wrong routing: swapped channels would
    // reverse the ratio, and mixed ones would bring it near 1.
    EXPECT_GT(goertzelPower(left, 440, Rate), 20 * goertzelPower(left, 1000, Rate));
    EXPECT_GT(goertzelPower(right, 1000, Rate), 20 * goertzelPower(right, 440, Rate));
}

INSTANTIATE_TEST_SUITE_P(Codecs, PlaybackToneTest,
                         testing::Values(ToneCase{"InterleavedWav", [] { return wavFixture(3); }},
                                         ToneCase{"PlanarAac", [] { return aacFixture(3); }}),
                         [](const testing::TestParamInfo<ToneCase> &info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, UnchangedVolumeLeavesTheOutputAlone)
{
    const MediaInfo info = MediaInfo::createFrom(makeFixture(dir, wavFixture(1)));
    AudioHandler handler(info);
    handler.init();
    ASSERT_NE(handler.output(), nullptr);
    EXPECT_DOUBLE_EQ(handler.output()->volume(), 1.0);
    // Set behind the handler's back as a marker. The handler already holds 100, so setting 100
    // again must return without touching the output, and 0.5 survives.
    handler.output()->setVolume(0.5);
    handler.setVolume(100);
    EXPECT_DOUBLE_EQ(handler.output()->volume(), 0.5);
    // A changed value is passed on as a fraction of 100, so 40 becomes 0.4.
    handler.setVolume(40);
    EXPECT_DOUBLE_EQ(handler.output()->volume(), 0.4);
    // A seek builds a new output with the handler's volume.
    handler.seek(500);
    // The output is fetched anew because the seek replaced it; a pointer kept from before would be
    // stale.
    ASSERT_NE(handler.output(), nullptr);
    EXPECT_DOUBLE_EQ(handler.output()->volume(), 0.4);
}

namespace {

struct UnplayableCase
{
    const char *name;
    // Makes the path or URL in the folder.
    QString (*make)(const QTemporaryDir &dir);
};

void PrintTo(const UnplayableCase &source, std::ostream *os)
{
    *os << source.name;
}

// Nothing here gets as far as playing, so these cases run without the ffmpeg command and the sound
// server.
class UnplayableMediaTest : public testing::TestWithParam<UnplayableCase>
{
};

} // namespace

TEST_P(UnplayableMediaTest, ShowsNoMediaAndPlayEmitsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Autoplay is on, so the checks below also show that the automatic start does nothing without
    // media.
    MediaPlayerImpl player(new TestPlayerNeeds(GetParam().make(dir), true));
    PlayerSignals recorded(&player);
    ASSERT_TRUE(testkit::waitUntil([&] { return player.layout() != nullptr; }, PlaybackTimeoutMs));

    EXPECT_TRUE(player.mediaInfo().isNull());
    const QList<QLabel *> labels = player.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "No Media");
    EXPECT_EQ(labels[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(player.findChildren<media_player::ControlsWidget *>().size(), 0);

    player.pause();
    player.play();
    player.toggle();
    player.toggle();
    // The recorder has been attached since construction, so this covers the probe, the automatic
    // start and the four calls above.
    EXPECT_EQ(recorded.stateChanges, 0);
    EXPECT_TRUE(recorded.positions.isEmpty());
    EXPECT_EQ(player.context(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UnplayableMediaTest,
    testing::Values(UnplayableCase{"MissingFile", [](const QTemporaryDir &dir) { return dir.filePath("gone.mp4"); }},
                    UnplayableCase{"Url", [](const QTemporaryDir &) { return QString("http://127.0.0.1:9/clip.mp4"); }},
                    UnplayableCase{"HlsPlaylist",
                                   [](const QTemporaryDir &dir) {
                                       // The playlist is a local file that exists, but its only
                                       // segment is a URL, so checking the path alone would not
                                       // reject it.
                                       const QString path = dir.filePath("list.m3u8");
                                       QFile file(path);
                                       if (file.open(QIODevice::WriteOnly))
                                           file.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n"
                                                      "http://127.0.0.1:9/a.ts\n#EXT-X-ENDLIST\n");
                                       return path;
                                   }}),
    [](const testing::TestParamInfo<UnplayableCase> &info) { return std::string(info.param.name); });

struct SizeHintCase
{
    const char *url;
    QSize dip;
};

void PrintTo(const SizeHintCase &hint, std::ostream *os)
{
    *os << hint.url;
}

class PlayerSizeHintTest : public testing::TestWithParam<SizeHintCase>
{
};

// The files don't exist and the event loop never runs, so the extension is all the player can go
// by.
TEST_P(PlayerSizeHintTest, BeforeTheProbeTheHintComesFromTheExtension)
{
    MediaPlayerImpl player(new TestPlayerNeeds(GetParam().url, false));
    ASSERT_TRUE(player.mediaInfo().isNull());
    // The expected size is converted with the player's own DPI, which keeps the test independent
    // of the screen's scaling.
    EXPECT_EQ(player.sizeHint(), DpiInfo(&player).dipToLogical(GetParam().dip));
    EXPECT_EQ(player.minimumSizeHint(), player.sizeHint());
}

// The upper-case extension shows that case is ignored, and a name without an extension gets the
// small audio size. Without a name generator, googletest numbers the cases from 0.
INSTANTIATE_TEST_SUITE_P(Urls, PlayerSizeHintTest,
                         testing::Values(SizeHintCase{"/nowhere/clip.mp4", QSize(1280, 720)},
                                         SizeHintCase{"/nowhere/Clip.MKV", QSize(1280, 720)},
                                         SizeHintCase{"/nowhere/song.mp3", QSize(200, 32)},
                                         SizeHintCase{"/nowhere/notes", QSize(200, 32)}));

TEST(PlayerVideoSizeHintTest, VideoAsksForItsResolutionAndAtLeastAThird)
{
    if (!testkit::hasFfmpeg())
        GTEST_SKIP() << "The ffmpeg command is not installed";
    // The height 178 is even, as 4:2:0 video needs, but not divisible by 3, so the minimum size
    // has to be rounded.
    QTemporaryDir dir;
    const QString path = makeFixture(dir, {"odd.mp4",
                                           {"-f", "lavfi", "-i", "testsrc=size=320x178:rate=25:duration=0.2", "-c:v",
                                            "libx264", "-pix_fmt", "yuv420p"}});
    MediaPlayerImpl player(new TestPlayerNeeds(path, false));
    ASSERT_TRUE(testkit::waitUntil([&] { return player.layout() != nullptr; }, PlaybackTimeoutMs));
    EXPECT_EQ(player.sizeHint(), QSize(320, 178));
    // 106.67 and 59.33, rounded.
    EXPECT_EQ(player.minimumSizeHint(), QSize(107, 59));
    // The surface exists as soon as the probe is done, without playback having started.
    ASSERT_NE(player.videoSurface(), nullptr);
}

// A frame that was on its way to a receiver that is gone is freed with the event.
TEST(SharedFrameTest, FrameForAGoneReceiverIsFreed)
{
    AVFrame *frame = av_frame_alloc();
    // Format and size have to be set before av_frame_get_buffer, which works out the allocation
    // from them.
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 64;
    frame->height = 32;
    ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
    // A second reference to the pixel buffer keeps it alive, so its count can still be read after
    // the frame is gone: 2 while the frame lives, 1 afterwards.
    AVBufferRef *probe = av_buffer_ref(frame->buf[0]);
    {
        MediaContext context{MediaInfo()};
        auto *surface = new media_player_impl::VideoSurface(av_media_kit::VideoFileMetadata());
        // Sender and receiver share a thread, so an automatic connection would call the slot at
        // once. The queued one leaves the frame waiting in an event.
        QObject::connect(&context, &MediaContext::videoFrameChanged, surface,
                         &media_player_impl::VideoSurface::setVideoFrame, Qt::QueuedConnection);
        emit context.videoFrameChanged(SharedAVFrame(frame));
        // The temporary SharedAVFrame has ended with the emit statement; the two references are
        // the probe and the frame held by the queued event.
        EXPECT_EQ(av_buffer_get_ref_count(probe), 2);
        // Deleting a QObject discards the events posted to it, and with this one goes the last
        // owner of the frame.
        delete surface;
        testkit::processEventsFor(20);
    }
    EXPECT_EQ(av_buffer_get_ref_count(probe), 1);
    av_buffer_unref(&probe);
}
