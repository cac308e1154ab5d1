/*
 * Opens small media files with the audio and video file decoders and checks metadata, frame
 * counts, timing, seeking and refusals. The fixture generates the files with the ffmpeg command in
 * a temporary directory, and one helper patches a rotation into a finished file. Frames returned
 * by next belong to the caller and are held in FrameHolder, whereas the frame from peek stays with
 * the decoder. Decoders are created even when opening fails, so the tests ask isOpen before using
 * them.
 */
#include "AudioFileDecoder.h"
#include "VideoFileDecoder.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

using namespace av_media_kit;

namespace {

// Media files made by the ffmpeg command for each test.
class FileDecoderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip, or a fatal failure in SetUp, keeps the test body from running, so the tests can
        // assume a working command and directory.
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
            GTEST_SKIP() << "The ffmpeg command is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // Arguments are inserted before the output path, which ffmpeg expects last. Failures use
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString make(const QString &name, const QStringList &arguments)
    {
        const QString path = dir.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", QStringList{"-y", "-loglevel", "error"} + arguments + QStringList{path});
        EXPECT_TRUE(ffmpeg.waitForFinished(60000));
        EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        return path;
    }

    // Writes a display matrix of a quarter turn clockwise (-90 degrees counter-clockwise)
    // into the first track header.
    static void rotateMinus90(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype tkhd = bytes.indexOf("tkhd");
        // Also catches the -1 returned when the name is not found, before it is used to compute a
        // write position.
        ASSERT_GT(tkhd, 4);
        // The four bytes before the name hold the box size, so the box starts at tkhd - 4. In a
        // version 0 track header the matrix lies 48 bytes from there.
        const qsizetype matrix = tkhd - 4 + 48;
        const qint32 values[9] = {0, -65536, 0, 65536, 0, 0, 0, 0, 1 << 30};
        // Entries are big-endian 16.16 fixed point, where 65536 is 1.0, except the last column,
        // which is 2.30, so that 1 << 30 is 1.0.
        const qint32 turned[9] = {0, 65536, 0, -65536, 0, 0, 0, 0, 1 << 30};
        Q_UNUSED(values);
        for (int i = 0; i < 9; ++i)
            qToBigEndian(turned[i], bytes.data() + matrix + 4 * i);
        // The patch overwrites 36 bytes in place and keeps the file length, so media offsets
        // stored elsewhere in the file stay valid.
        file.seek(0);
        file.write(bytes);
    }

    // Each test gets its own fixture object and so its own directory, which is removed with its
    // files when the fixture is destroyed.
    QTemporaryDir dir;
};

struct FrameDeleter
{
    // av_frame_free takes the address of the pointer in order to clear it; here it clears the
    // parameter, a local copy.
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FrameHolder = std::unique_ptr<AVFrame, FrameDeleter>;

} // namespace

TEST_F(FileDecoderTest, PlanarFloatStereo)
{
    const QString path = make("tone.m4a", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2",
                                           "-ac", "2", "-c:a", "aac"});
    std::unique_ptr<AudioFileDecoder> decoder(AudioFileDecoder::createFromUrl(path.toUtf8().constData()));
    ASSERT_TRUE(decoder->isOpen());
    const AudioFileMetadata metadata = decoder->metadata();
    EXPECT_EQ(metadata.m_audioFrameFormat, AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2));
    EXPECT_TRUE(metadata.m_formatName.contains("mp4"));
    // The tolerance leaves room for the padding AAC adds, as it codes in blocks of 1024 samples.
    EXPECT_NEAR(double(metadata.m_durationMs), 2000.0, 60.0);

    const AVFrame *peeked = decoder->peek();
    ASSERT_TRUE(peeked);
    // Peeking twice must return the same frame, which shows that peek does not advance.
    EXPECT_EQ(decoder->peek(), peeked);
    int frames = 0;
    qint64 samples = 0;
    while (AVFrame *frame = decoder->next()) {
        FrameHolder holder(frame);
        ++frames;
        samples += frame->nb_samples;
        EXPECT_EQ(frame->format, AV_SAMPLE_FMT_FLTP);
    }
    // Two seconds are 96000 samples, about 94 frames of 1024, so 50 is a loose lower limit; the
    // sample sum below is the stricter check.
    EXPECT_GT(frames, 50);
    EXPECT_NEAR(double(samples), 96000.0, 4096.0);
    // Reaching the end does not close the decoder; next simply keeps returning null.
    EXPECT_TRUE(decoder->isOpen());
    EXPECT_EQ(decoder->next(), nullptr);
}

// Frames the codec holds back for reordering come out at the end of the file, and again
// after seeking back from there.
TEST_F(FileDecoderTest, EveryVideoFrameComesOutUpToTheLast)
{
    const QString path = make("frames.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v",
                                             "libx264", "-bf", "3", "-pix_fmt", "yuv420p"});
    std::unique_ptr<VideoFileDecoder> decoder(VideoFileDecoder::createFromUrl(path.toUtf8().constData()));
    ASSERT_TRUE(decoder->isOpen());
    const double timebase = decoder->metadata().m_timebase;
    // The second pass starts with the seek made after the end was reached, so a decoder that stays
    // in its drained state would deliver nothing.
    for (int pass = 0; pass < 2; ++pass) {
        QList<qint64> times;
        while (AVFrame *frame = decoder->next()) {
            FrameHolder holder(frame);
            // The timestamp is in timebase units; multiplying by the timebase gives seconds and by
            // 1000 milliseconds.
            times.append(qint64(double(frame->best_effort_timestamp) * timebase * 1000.0));
        }
        ASSERT_EQ(times.size(), 25) << "pass " << pass;
        EXPECT_EQ(times.first(), 0);
        // Frames are 40 ms apart, so the 25th one starts at 24 * 40 = 960.
        EXPECT_EQ(times.last(), 960);
        EXPECT_EQ(decoder->next(), nullptr);
        ASSERT_TRUE(decoder->seek(0));
    }
}

// The cover is stored as a video stream marked as an attached picture. The audio decoder must get
// past it, and the video decoder must not take it for a film.
TEST_F(FileDecoderTest, Mp3WithCoverIsAudioOnly)
{
    const QString path = make("cover.mp3", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1",
                                            "-f", "lavfi", "-i", "color=red:s=64x64:d=0.04", "-map", "0", "-map", "1",
                                            "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v", "attached_pic"});
    std::unique_ptr<AudioFileDecoder> audio(AudioFileDecoder::createFromUrl(path.toUtf8().constData()));
    ASSERT_TRUE(audio->isOpen());
    EXPECT_EQ(audio->metadata().m_formatName, "mp3");
    FrameHolder first(audio->next());
    ASSERT_TRUE(first);

    std::unique_ptr<VideoFileDecoder> video(VideoFileDecoder::createFromUrl(path.toUtf8().constData()));
    EXPECT_FALSE(video->isOpen());
    EXPECT_TRUE(video->metadata().m_isNull);
}

TEST_F(FileDecoderTest, RotatedVideoAndSeeking)
{
    const QString path = make("clip.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=8", "-c:v",
                                           "libx264", "-g", "50", "-pix_fmt", "yuv420p"});
    {
        // The scope closes this decoder before the file is rewritten, and shows that the clip has
        // no rotation of its own.
        std::unique_ptr<VideoFileDecoder> plain(VideoFileDecoder::createFromUrl(path.toUtf8().constData()));
        ASSERT_TRUE(plain->isOpen());
        EXPECT_TRUE(plain->metadata().m_transform.isNull());
    }
    rotateMinus90(path);
    std::unique_ptr<VideoFileDecoder> decoder(VideoFileDecoder::createFromUrl(path.toUtf8().constData()));
    ASSERT_TRUE(decoder->isOpen());
    const VideoFileMetadata metadata = decoder->metadata();
    EXPECT_EQ(metadata.m_transform, Transform(false, Transform::Rotate270));
    // The stored size stays as encoded; resolution() applies the quarter turn and swaps the sides.
    EXPECT_EQ(metadata.m_resolution, QSize(160, 120));
    EXPECT_EQ(metadata.resolution(), QSize(120, 160));
    EXPECT_DOUBLE_EQ(metadata.m_frameRate.m_framesPerSecond, 25.0);
    EXPECT_NEAR(double(metadata.m_durationMs), 8000.0, 80.0);

    // With a keyframe at most 50 frames, or 2 s, apart, the target usually lies between two of
    // them. The decoder must then decode forward from the earlier one and discard frames before
    // 5000 ms.
    ASSERT_TRUE(decoder->seek(5000));
    FrameHolder frame(decoder->next());
    ASSERT_TRUE(frame);
    // Half a millisecond is allowed for rounding; the upper limit is two and a half frames after
    // the target.
    EXPECT_GE(double(frame->pts) * metadata.m_timebase * 1000.0, 5000.0 - 0.5);
    EXPECT_LT(double(frame->pts) * metadata.m_timebase * 1000.0, 5100.0);
}

TEST_F(FileDecoderTest, MissingFilesAndPlaylistsAreRefused)
{
    testkit::LogCapture log;
    std::unique_ptr<AudioFileDecoder> missing(
        AudioFileDecoder::createFromUrl(dir.filePath("absent.mp3").toUtf8().constData()));
    // A failed open still gives an object whose calls are harmless: next returns null, seek
    // returns false and the metadata is null.
    EXPECT_FALSE(missing->isOpen());
    EXPECT_EQ(missing->next(), nullptr);
    EXPECT_FALSE(missing->seek(10));
    EXPECT_TRUE(missing->metadata().m_isNull);
    EXPECT_TRUE(log.containsSubstring("FFMPEG error: "));

    // A playlist naming a real file, and one naming a file by URL: neither is followed.
    const QString clip = make("clip.m4a", {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac"});
    const QString playlist = dir.filePath("list.m3u8");
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + clip.toUtf8() + "\n#EXTINF:1,\nhttp://127.0.0.1:9/x.ts\n#EXT-X-ENDLIST\n");
    // Closing flushes the text to disk before the decoder opens the same path.
    file.close();
    const QString concat = dir.filePath("list.ffconcat");
    QFile concatFile(concat);
    ASSERT_TRUE(concatFile.open(QIODevice::WriteOnly));
    concatFile.write("ffconcat version 1.0\nfile '" + clip.toUtf8() + "'\n");
    concatFile.close();
    // Covers an HLS playlist, an ffconcat script and a direct HTTP address; none of them may open.
    for (const QString &path : {playlist, concat, QString("http://127.0.0.1:9/a.mp3")}) {
        SCOPED_TRACE(path.toStdString());
        std::unique_ptr<AudioFileDecoder> decoder(AudioFileDecoder::createFromUrl(path.toUtf8().constData()));
        EXPECT_FALSE(decoder->isOpen());
    }
}
