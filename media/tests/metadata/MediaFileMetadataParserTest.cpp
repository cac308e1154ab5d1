/*
 * These tests run the metadata parser on real files and check the picture, resolution, duration
 * and title it reports. Inputs are created in a temporary directory, handed to parse(), which
 * starts a parser and waits for its finished signal, and the returned record is compared with what
 * was put in. Files with nothing to report must still produce a record, an empty one. The last
 * test instead starts separate helper programs to check how parsing behaves at application exit.
 */
#include "MediaFileMetadataParser.h"

#include "testkit/ConcurrentPrograms.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own directory, which
// QTemporaryDir deletes with its contents afterwards. A failed assertion in SetUp() keeps the test
// body from running.
class MediaFileMetadataParserTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Parses the file and waits for the one result.
    MediaFileMetadata parse(const QString &path)
    {
        MediaFileMetadataParser parser(path, nullptr);
        QList<MediaFileMetadata> results;
        // The connection is made before start(), so even a result delivered at once is caught. On
        // a timeout the EXPECT records the failure and a default record is returned, which lets
        // the calling test run on.
        QObject::connect(&parser, &MediaFileMetadataParser::finished,
                         [&](const MediaFileMetadata &metadata) { results.append(metadata); });
        parser.start();
        EXPECT_TRUE(testkit::waitUntil([&] { return !results.isEmpty(); }, 30000));
        return results.isEmpty() ? MediaFileMetadata() : results.first();
    }

    // The file is closed, and so flushed, when the QFile goes out of scope, before the caller can
    // parse it. EXPECT is used because ASSERT cannot appear in a function that returns a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each arg() call replaces every occurrence of the lowest-numbered marker left, so width fills
    // both %1 places and height then fills both %2 places.
    static QByteArray svg(int width, int height)
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                              "<rect width=\"%1\" height=\"%2\" fill=\"#ff0000\"/></svg>")
            .arg(width)
            .arg(height)
            .toUtf8();
    }

    // All four fields must be unset. A default QSize is -1 by -1 and invalid, whereas 0 by 0
    // counts as valid, so a record carrying that size would not be empty.
    static bool isEmpty(const MediaFileMetadata &metadata)
    {
        return metadata.image.isNull() && !metadata.resolution.isValid() && metadata.durationInMilliseconds == 0
               && metadata.title.isEmpty();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(MediaFileMetadataParserTest, PicturesAreRecognisedByContent)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath("picture.txt");
    // The format is named explicitly because QImage would otherwise choose it from the .txt
    // suffix. PNG is lossless, so the blue pixel can be compared exactly.
    ASSERT_TRUE(picture.save(path, "PNG"));
    const MediaFileMetadata metadata = parse(path);
    EXPECT_EQ(metadata.resolution, QSize(40, 30));
    ASSERT_FALSE(metadata.image.isNull());
    EXPECT_EQ(QColor(metadata.image.pixel(5, 5)), QColor(Qt::blue));
}

TEST_F(MediaFileMetadataParserTest, DrawingsAreRenderedToFit256)
{
    // The resolution reported for a drawing is that of the rendering, not the 16 by 16 written in
    // it. Proportions are kept: 1000 by 500 is scaled by 0.256 to 256 by 128.
    const MediaFileMetadata icon = parse(write("icon.svg", svg(16, 16)));
    EXPECT_EQ(icon.resolution, QSize(256, 256));
    EXPECT_EQ(icon.image.size(), QSize(256, 256));
    EXPECT_EQ(QColor(icon.image.pixel(128, 128)), QColor(Qt::red));
    const MediaFileMetadata wide = parse(write("wide.svg", svg(1000, 500)));
    EXPECT_EQ(wide.image.size(), QSize(256, 128));
}

TEST_F(MediaFileMetadataParserTest, NotAFileTextAndPlaylistsGiveEmptyRecords)
{
    {
        testkit::LogCapture log;
        EXPECT_TRUE(isEmpty(parse(dir.path())));
        EXPECT_TRUE(log.containsSubstring("Is not a file:"));
    }
    {
        testkit::LogCapture log;
        EXPECT_TRUE(isEmpty(parse(write("notes.txt", "just some words\n"))));
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    }
    // The playlist names a picture that really exists, so a parser that followed its entries would
    // return a non-empty record and fail the check.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString png = dir.filePath("p.png");
    ASSERT_TRUE(picture.save(png));
    EXPECT_TRUE(isEmpty(parse(write("list.m3u", "#EXTM3U\n#EXTINF:1,x\n" + png.toUtf8() + "\nhttp://127.0.0.1:9/a.mp3\n"))));
    EXPECT_TRUE(isEmpty(parse(write("list.pls", "[playlist]\nFile1=http://127.0.0.1:9/a.mp3\nNumberOfEntries=1\n"))));
}

TEST_F(MediaFileMetadataParserTest, Mp3WithCoverArt)
{
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        GTEST_SKIP() << "The ffmpeg command is not installed";
    const QString path = dir.filePath("song.mp3");
    QProcess ffmpeg;
    // The inputs are a three-second tone and a red clip of 0.04 seconds, one frame at the source's
    // default 25 per second. The attached_pic disposition marks that frame as cover art.
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-f",
                            "lavfi", "-i", "color=red:s=64x64:d=0.04", "-map", "0", "-map", "1", "-c:a", "libmp3lame",
                            "-c:v", "png", "-disposition:v", "attached_pic", "-metadata", "title=Test Tone",
                            "-metadata", "artist=Ombrix", path});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0);
    const MediaFileMetadata metadata = parse(path);
    // Only a wholly empty record skips the test; one with some fields set goes on and has to match
    // in full.
    if (isEmpty(metadata))
        GTEST_SKIP() << "The Qt Multimedia back end here reports no tags or duration when the media is loaded";
    EXPECT_EQ(metadata.title, "Test Tone");
    // MP3 stores whole frames of 1152 samples, about 26 ms at 44.1 kHz, and encoders add padding,
    // so the duration is not exactly 3000.
    EXPECT_NEAR(double(metadata.durationInMilliseconds), 3000.0, 100.0);
    ASSERT_FALSE(metadata.image.isNull());
    EXPECT_EQ(metadata.image.size(), QSize(64, 64));
}

// The worker thread ends with the application object. Parses still running or waiting on
// it then must go with it: under the leak sanitizer, any left shows as a leak.
TEST(MediaFileMetadataParserExitTest, ParsesInFlightWhenTheApplicationEndsLeaveNothingBehind)
{
    constexpr int ProgramsAtOnce = 8;
    // A fatal failure inside a called function returns only from that function; this wrapper makes
    // it end the test as well.
    ASSERT_NO_FATAL_FAILURE(
        testkit::expectCleanExitsOfProgramsAtOnce(QStringLiteral(OMBRIX_METADATA_EXIT_HELPER), ProgramsAtOnce));
}
