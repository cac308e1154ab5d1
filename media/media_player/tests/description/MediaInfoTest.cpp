/*
 * Checks how a path becomes a media description: by its extension alone, and by probing real
 * files. The probing tests generate their media with ffmpeg in a temporary directory and are
 * skipped when the command is not installed. Two of them run a loopback HTTP server and require
 * that no request reaches it; there the probe runs on a worker thread while the test's own thread
 * keeps the server going.
 */
#include "../fixtures/MediaFixtures.h"

#include "MediaInfo.h"
#include "MediaPlayer.h"

#include "testkit/EventLoopWait.h"
#include "testkit/HttpServer.h"
#include "testkit/LogCapture.h"

#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

using media_player::MediaInfo;
using namespace media_player_test;

namespace {

// Both flags are false for a path whose suffix is in neither list.
struct ExtensionCase
{
    const char *path;
    bool video;
    bool audio;
};

void PrintTo(const ExtensionCase &path, std::ostream *os)
{
    *os << path.path;
}

class MediaInfoExtensionTest : public testing::TestWithParam<ExtensionCase>
{
};

} // namespace

TEST_P(MediaInfoExtensionTest, ClassifiesByTheLastSuffixWithoutRegardToCase)
{
    // Only the text of the path is judged, so none of these files has to exist.
    EXPECT_EQ(MediaInfo::hasVideoExtension(GetParam().path), GetParam().video);
    EXPECT_EQ(MediaInfo::hasAudioExtension(GetParam().path), GetParam().audio);
}

// In clip.mp4.wav only the last suffix counts, so it is audio. In /videos.mp4/notes the dot
// belongs to the directory, and "trailing." ends in an empty suffix, so both are neither.
INSTANTIATE_TEST_SUITE_P(Paths, MediaInfoExtensionTest,
                         testing::Values(ExtensionCase{"Clip.MP4", true, false}, ExtensionCase{"song.Mp3", false, true},
                                         ExtensionCase{"my.holiday.mkv", true, false},
                                         ExtensionCase{"/home/a/clip.mp4.wav", false, true},
                                         ExtensionCase{"README", false, false},
                                         ExtensionCase{"/videos.mp4/notes", false, false},
                                         ExtensionCase{"track.mpc", true, false},
                                         ExtensionCase{"karaoke.cdg", false, true},
                                         ExtensionCase{"show.TY+", true, false}, ExtensionCase{"trailing.", false, false}));

TEST(MediaInfoExtensionListTest, ListsHoldTheContainersInOrder)
{
    // QStringList compares element by element, so a container added or moved in the player's list
    // needs the same change at the same place here.
    const QStringList video = {"avi",  "avs",  "avs2", "avs3", "bmv",  "str",  "dav",  "dv",   "flv",  "h261",
                               "h26l", "h264", "264",  "avc",  "hevc", "h265", "265",  "ifv",  "ivr",  "kux",
                               "lvf",  "m4v",  "mkv",  "mk3d", "webm", "mjpg", "mjpeg", "mov", "mp4",  "3gp",
                               "3g2",  "mj2",  "ismv", "f4v",  "mpc",  "mvi",  "yuv",  "qcif", "scc",  "sdr2",
                               "ser",  "ty",   "ty+",  "v210", "vc1",  "viv",  "xmv",  "y4m"};
    const QStringList audio = {"aa",   "aac",  "aax",  "ac3",  "acm", "adx",  "afc",  "ape",  "bfstm", "bcstm",
                               "brstm", "cdg", "dss",  "dts",  "dtshd", "eac3", "flac", "fsb", "g722",  "g729",
                               "gsm",  "sf",   "ircam", "mka", "mlp", "m4a",  "m4b",  "isma", "mp2",   "mp3",
                               "m2a",  "mpa",  "ogg",  "oma",  "omg", "aa3",  "sw",   "sb",   "uw",    "ub",
                               "shn",  "tak",  "thd",  "tta",  "vag", "vqf",  "vql",  "wav"};
    // Guards the lists above against a lost comma: two neighbouring string literals would silently
    // join into one entry and the count would drop to 47.
    EXPECT_EQ(video.size(), 48);
    EXPECT_EQ(audio.size(), 48);
    EXPECT_EQ(MediaPlayer::supportVideoContainers(), video);
    EXPECT_EQ(MediaPlayer::supportAudioContainers(), audio);
    EXPECT_EQ(MediaPlayer::supportContainers(), video + audio);
}

TEST(MediaInfoValueTest, NullDescriptionHasNoUrlAndNoDuration)
{
    // A default-constructed description must still answer every getter, with an empty URL and zero
    // duration.
    const MediaInfo info;
    EXPECT_TRUE(info.isNull());
    EXPECT_TRUE(info.url().isEmpty());
    EXPECT_EQ(info.durationInMilliseconds(), 0);
    EXPECT_FALSE(info.hasVideo());
    EXPECT_FALSE(info.hasAudio());

    // Two null streams still make a description: something was opened.
    const MediaInfo empty{av_media_kit::VideoFileMetadata(), av_media_kit::AudioFileMetadata()};
    EXPECT_FALSE(empty.isNull());
    EXPECT_NE(empty, info);
}

namespace {

class MediaInfoProbeTest : public testing::Test
{
protected:
    // A skip or a failed ASSERT in SetUp() also keeps the test body from running, so the tests can
    // rely on ffmpeg and on a valid directory.
    void SetUp() override
    {
        if (!testkit::hasFfmpeg())
            GTEST_SKIP() << "The ffmpeg command is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // Probes on another thread while this one serves the loopback server.
    MediaInfo probeServing(const QString &url)
    {
        // Probing directly on this thread would block its event loop. A request made by the probe
        // would then go unanswered and could not be counted. The URL is captured by value because
        // the lambda runs on another thread.
        QFuture<MediaInfo> future = QtConcurrent::run([url] { return MediaInfo::createFrom(url); });
        // ASSERT cannot be used in a function that returns a value. After a timeout the wait below
        // still blocks until the probe ends, so result() has something to return.
        EXPECT_TRUE(testkit::waitUntil([&] { return future.isFinished(); }, 60000));
        future.waitForFinished();
        // Anything the probe might have sent has arrived by now.
        testkit::processEventsFor(100);
        return future.result();
    }

    // Removed with its files when the test object is destroyed, so fixture paths hold for one test
    // only.
    QTemporaryDir dir;
};

} // namespace

TEST_F(MediaInfoProbeTest, AudioFileHasAudioMetadataOnly)
{
    // 1.5 s at 48000 samples per second is exactly 72000 samples, so the duration is compared
    // without a tolerance.
    const QString path = makeFixture(dir, wavFixture(1.5));
    const MediaInfo info = MediaInfo::createFrom(path);
    ASSERT_FALSE(info.isNull());
    EXPECT_FALSE(info.hasVideo());
    ASSERT_TRUE(info.hasAudio());
    EXPECT_EQ(info.url(), path);
    EXPECT_EQ(info.audioMetadata().m_audioFrameFormat,
              av_media_kit::AudioFrameFormat(av_media_kit::AudioFrameFormat::Int16, 48000, 2));
    EXPECT_EQ(info.durationInMilliseconds(), 1500);
}

TEST_F(MediaInfoProbeTest, VideoWithShorterAudioLastsAsLongAsTheVideo)
{
    const QString path = makeFixture(dir, clipFixture(2, 1));
    const MediaInfo info = MediaInfo::createFrom(path);
    ASSERT_TRUE(info.hasVideo());
    ASSERT_TRUE(info.hasAudio());
    EXPECT_EQ(info.url(), path);
    EXPECT_EQ(info.videoMetadata().resolution(), QSize(160, 120));
    // Encoded audio comes in whole frames and need not end on the exact second, hence the 50 ms.
    // The total must be the video's 2000 ms or so, not the audio's 1000.
    EXPECT_NEAR(double(info.audioMetadata().m_durationMs), 1000.0, 50.0);
    EXPECT_EQ(info.durationInMilliseconds(), info.videoMetadata().m_durationMs);
    EXPECT_NEAR(double(info.durationInMilliseconds()), 2000.0, 50.0);

    // The description travels through queued signals.
    const QVariant copy = QVariant::fromValue(info);
    EXPECT_EQ(copy.value<MediaInfo>(), info);
}

TEST_F(MediaInfoProbeTest, VideoOnlyFileHasVideoMetadataOnly)
{
    const QString path = makeFixture(dir, videoOnlyFixture(1));
    const MediaInfo info = MediaInfo::createFrom(path);
    ASSERT_TRUE(info.hasVideo());
    EXPECT_FALSE(info.hasAudio());
    EXPECT_EQ(info.url(), path);
}

TEST_F(MediaInfoProbeTest, MissingFileGivesNullDescriptionWithWarning)
{
    // Has to exist before the probe to catch its warning.
    testkit::LogCapture log;
    // Only builds the name; no file is created.
    const QString path = dir.filePath("missing.mp4");
    EXPECT_TRUE(MediaInfo::createFrom(path).isNull());
    EXPECT_TRUE(log.contains("Failed to open media file: " + path));
}

TEST_F(MediaInfoProbeTest, UrlIsNeverFetched)
{
    // A real clip is served with a fitting content type, so a null result cannot be put down to
    // bad content.
    const QString clip = makeFixture(dir, clipFixture(1, 1));
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    testkit::HttpServer server;
    testkit::HttpServer::Response response;
    response.headers = {{"Content-Type", "video/mp4"}};
    response.body = file.readAll();
    server.route("/clip.mp4", response);

    testkit::LogCapture log;
    const QString url = server.url("/clip.mp4").toString();
    EXPECT_TRUE(probeServing(url).isNull());
    EXPECT_TRUE(server.requestPaths().isEmpty());
    EXPECT_TRUE(log.contains("Failed to open media file: " + url));
}

TEST_F(MediaInfoProbeTest, PlaylistFileIsNeitherOpenedNorFollowed)
{
    // The segment lies beside the playlist and is also offered by the server, so the playlist
    // names one remote and one local entry that could both be followed.
    const QString segment = makeFixture(dir, {"segment.ts",
                                              {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v",
                                               "libx264", "-f", "mpegts"}});
    QFile file(segment);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    testkit::HttpServer server;
    testkit::HttpServer::Response response;
    response.body = file.readAll();
    server.route("/remote.ts", response);

    const QString playlist = dir.filePath("list.m3u8");
    QFile out(playlist);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n"
              + server.url("/remote.ts").toEncoded() + "\n#EXTINF:1.0,\nsegment.ts\n#EXT-X-ENDLIST\n");
    // Writes out the buffered text before the probe opens the file from another thread.
    out.close();

    EXPECT_TRUE(probeServing(playlist).isNull());
    EXPECT_TRUE(server.requestPaths().isEmpty());
}
