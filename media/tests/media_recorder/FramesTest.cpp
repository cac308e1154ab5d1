/*
 * Checks the frames that go into the recorder, the pointer that owns them and the stream settings,
 * without recording anything. Audio frames are made from byte planes or a sample count, and video
 * frames from a format, a QImage or a QVideoFrame. A refused creation returns null and logs a
 * critical message, which the tests compare word for word. Clones share their picture or sound
 * data until one side asks for writable memory, while times, cropping and flags belong to each
 * frame. The create and clone calls return raw pointers that the caller owns, so the tests wrap
 * them at once.
 */
#include "AudioStreamConfig.h"
#include "MediaFramePtr.h"
#include "RecorderProgressInfo.h"
#include "VideoStreamConfig.h"
#include "media_frame/AudioFrame.h"
#include "media_frame/VideoFrame.h"

#include "testkit/LogCapture.h"

#include <QImage>
#include <QVideoFrame>

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/frame.h>
}

using av_media_kit::AudioFrameFormat;
using media_recorder::AudioFrame;
using media_recorder::AudioStreamConfig;
using media_recorder::MediaFrame;
using media_recorder::MediaFramePtr;
using media_recorder::PixelFormat;
using media_recorder::Rational;
using media_recorder::RecorderProgressInfo;
using media_recorder::VideoFormat;
using media_recorder::VideoFrame;
using media_recorder::VideoStreamConfig;

namespace {

// One sample of both channels takes 4 bytes here, so the 3840 bytes used in many tests are 960
// samples, or 20 ms.
const AudioFrameFormat Int16Stereo(AudioFrameFormat::Int16, 48000, 2);
// The same sound with one plane per channel: each plane takes 2 bytes per sample, so 960 samples
// are two planes of 1920 bytes.
const AudioFrameFormat Int16PStereo(AudioFrameFormat::Int16P, 48000, 2);

// The fill is not zero, so copied data can be told from memory that was merely cleared.
QByteArray bytes(qsizetype size, char fill = 1)
{
    return QByteArray(size, fill);
}

} // namespace

// Frames from byte arrays: the good cases with their sample counts and planes, the bad
// ones with the message each logs.
TEST(AudioFrameTest, CreateFromPlanes)
{
    struct Case
    {
        const char *name;
        AudioFrameFormat format;
        QList<QByteArray> planes;
        int samples; // -1: refused
        // For a refused case this is the one critical message expected. Cases that succeed leave
        // it empty and must log nothing.
        QString message;
    };
    // The sample count is the plane size divided by the bytes one sample takes in that plane,
    // rounded down: 3842 / 4 gives 960 and drops 2 bytes, and 400 / 4 gives 100 for mono float.
    // When nothing whole is left, as with 1 / 4 = 0, the frame is refused. Planes must match the
    // format in number and each other in size. The numbers in the messages have two spaces around
    // them, which is how QDebug joins strings that already end in a space.
    const Case cases[] = {
        {"packed stereo", Int16Stereo, {bytes(3840)}, 960, {}},
        {"planar stereo", Int16PStereo, {bytes(1920), bytes(1920)}, 960, {}},
        {"partial sample dropped", Int16Stereo, {bytes(3842)}, 960, {}},
        {"one sample", Int16Stereo, {bytes(4)}, 1, {}},
        {"planar float mono", AudioFrameFormat(AudioFrameFormat::FloatP, 44100, 1), {bytes(400)}, 100, {}},
        {"two planes for packed", Int16Stereo, {bytes(1920), bytes(1920)}, -1,
         QStringLiteral("Planes count mismatch, need:  1 , got:  2")},
        {"one plane for planar", Int16PStereo, {bytes(1920)}, -1,
         QStringLiteral("Planes count mismatch, need:  2 , got:  1")},
        {"plane sizes differ", Int16PStereo, {bytes(1920), bytes(1918)}, -1,
         QStringLiteral("Bytes per plane mismatch, need:  1920 , got:  1918")},
        {"one byte", Int16Stereo, {bytes(1)}, -1, QStringLiteral("Invalid bytes per plane")},
        {"less than a planar sample", Int16PStereo, {bytes(1), bytes(1)}, -1, QStringLiteral("Invalid bytes per plane")},
        {"no planes", Int16Stereo, {}, -1, QStringLiteral("Invalid (empty) audio data")},
        {"invalid format", AudioFrameFormat(AudioFrameFormat::Int16, 0, 2), {bytes(4)}, -1,
         QStringLiteral("Invalid audio frame format:  Sample Format:  Int16 , Sample Rate:  0 , Channel count:  2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the messages of one refusal out of the next
        // comparison.
        testkit::LogCapture log;
        std::unique_ptr<AudioFrame> frame(AudioFrame::create(c.format, c.planes));
        if (c.samples < 0) {
            EXPECT_EQ(frame, nullptr);
            // Comparing the whole list also proves that a refusal logs once and stops, without
            // further complaints about the same data.
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{c.message});
            continue;
        }
        ASSERT_NE(frame, nullptr);
        // Checked without a level, so a warning or debug line on a good frame fails too.
        EXPECT_TRUE(log.messages().isEmpty());
        EXPECT_EQ(frame->samplesCountPerChannel(), c.samples);
        EXPECT_EQ(frame->audioFrameFormat(), c.format);
        EXPECT_EQ(frame->planesCount(), c.planes.size());
        // With a time base of one sample period, the duration in time base units equals the sample
        // count, which the next check uses.
        EXPECT_EQ(frame->timeBase(), Rational(1, c.format.m_sampleRate));
        EXPECT_EQ(frame->presentationDuration(), c.samples);
        // A new frame has no time of its own until someone sets it; AV_NOPTS_VALUE is FFmpeg's
        // mark for that.
        EXPECT_EQ(frame->presentationTime(), AV_NOPTS_VALUE);
        // The bytes one sample takes inside a single plane: one channel's worth when planar, all
        // channels' worth when packed. Multiplied by the sample count it gives the compared
        // length, which leaves out the dropped bytes of a partial sample and any padding.
        const int unit = c.format.isPlanar() ? c.format.bytesPerSample() : c.format.bytesPerFrame();
        for (int i = 0; i < frame->planesCount(); ++i)
            EXPECT_EQ(QByteArray(static_cast<const char *>(frame->constPlaneData(i)), c.samples * unit),
                      c.planes.at(i).left(c.samples * unit));
    }
}

TEST(AudioFrameTest, DurationsAndSampleCounts)
{
    // 960 samples at 48000 Hz are 960 * 1000000 / 48000 = 20000 microseconds.
    std::unique_ptr<AudioFrame> frame(AudioFrame::create(Int16Stereo, {bytes(3840)}));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->durationInMicroseconds(), 20000);
    // Created from a sample count instead of data: 441 samples at 44100 Hz are exactly 10 ms.
    std::unique_ptr<AudioFrame> odd(AudioFrame::create(AudioFrameFormat(AudioFrameFormat::Float, 44100, 1), 441));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->durationInMicroseconds(), 10000);
    std::unique_ptr<AudioFrame> third(AudioFrame::create(AudioFrameFormat(AudioFrameFormat::Float, 48000, 1), 1));
    EXPECT_EQ(third->durationInMicroseconds(), 20); // 1000000 / 48000, whole microseconds

    // Started after the frames above, so it holds just the three refusals, one message each and in
    // the order of the calls.
    testkit::LogCapture log;
    EXPECT_EQ(AudioFrame::create(Int16Stereo, 0), nullptr);
    EXPECT_EQ(AudioFrame::create(Int16Stereo, -5), nullptr);
    EXPECT_EQ(AudioFrame::create(AudioFrameFormat(), 10), nullptr);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{QStringLiteral("Invalid samples count:  0"), QStringLiteral("Invalid samples count:  -5"),
                           QStringLiteral("Invalid audio frame format:  Sample Format:   , Sample Rate:  0 , "
                                          "Channel count:  0")}));
}

TEST(AudioFrameTest, PlanesOfPackedAndPlanarFrames)
{
    // Six planar channels give six planes, each with 480 samples of 4 bytes.
    std::unique_ptr<AudioFrame> six(AudioFrame::create(AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 6), 480));
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->planesCount(), 6);
    const int lineSize = six->planeLineSize(0);
    // At least 1920 bytes and not exactly that, because FFmpeg may pad a line for alignment. Code
    // that copies must count samples and not rely on the line size.
    EXPECT_GE(lineSize, 480 * 4);
    const QList<int> sizes = six->planeLineSizes();
    // The size of the first plane is reported for each of the six; for audio FFmpeg itself fills
    // in just the first line size.
    EXPECT_EQ(sizes, QList<int>(6, lineSize));
    // An index outside the planes gives 0 or null instead of reading past the arrays, for the
    // writable access as well.
    EXPECT_EQ(six->planeLineSize(6), 0);
    EXPECT_EQ(six->planeLineSize(-1), 0);
    EXPECT_EQ(six->constPlaneData(6), nullptr);
    EXPECT_EQ(six->constPlaneData(-1), nullptr);
    EXPECT_EQ(six->planeData(6), nullptr);
    EXPECT_EQ(six->constPlanesData().size(), 6);
    EXPECT_EQ(six->planesData().size(), 6);

    // The same six channels packed: a single plane with 12 bytes per sample, so at least 480 * 12
    // = 5760 bytes, and no plane 1.
    std::unique_ptr<AudioFrame> packed(AudioFrame::create(AudioFrameFormat(AudioFrameFormat::Int16, 48000, 6), 480));
    EXPECT_EQ(packed->planesCount(), 1);
    EXPECT_GE(packed->planeLineSize(0), 480 * 12);
    EXPECT_EQ(packed->constPlaneData(1), nullptr);
}

// Copies share buffers until one of them changes.
TEST(MediaFrameTest, ClonesCopyOnWrite)
{
    // The value 7 is looked for again at the end, to show that the write of 9 went elsewhere.
    std::unique_ptr<AudioFrame> frame(AudioFrame::create(Int16Stereo, {bytes(3840, 7)}));
    frame->setPresentationTime(100);
    std::unique_ptr<MediaFrame> copy(frame->clone());
    EXPECT_TRUE(copy->isAudioFrame());
    EXPECT_FALSE(copy->isVideoFrame());
    // Equal addresses prove that cloning copied no sound data.
    EXPECT_EQ(copy->constPlaneData(0), frame->constPlaneData(0));
    // Times are kept per frame, so changing the copy's time leaves the source at 100.
    copy->setPresentationTime(200);
    EXPECT_EQ(frame->presentationTime(), 100);
    EXPECT_EQ(copy->presentationTime(), 200);
    // A copy made before the write shares no more than the values.
    std::unique_ptr<MediaFrame> second(frame->clone());
    // Asking for writable data is what separates the two: the clone gets its own memory at this
    // call, before anything is written. Code that just reads should use constPlaneData, which
    // keeps the buffer shared.
    auto *writable = static_cast<char *>(second->planeData(0));
    EXPECT_NE(static_cast<const void *>(writable), frame->constPlaneData(0));
    writable[0] = 9;
    EXPECT_EQ(static_cast<const char *>(frame->constPlaneData(0))[0], 7);

    // The video half checks what a clone carries beyond the planes: frame rate, key frame flag and
    // cropping.
    std::unique_ptr<VideoFrame> video(VideoFrame::create(VideoFormat(PixelFormat::Format_YUV420P, QSize(64, 48), Rational(25, 1))));
    std::unique_ptr<MediaFrame> videoCopy(video->clone());
    EXPECT_TRUE(videoCopy->isVideoFrame());
    EXPECT_EQ(static_cast<VideoFrame *>(videoCopy.get())->frameRate(), Rational(25, 1));
    // Read first and then flipped, so the test does not depend on which value a new frame starts
    // with.
    const bool wasKeyFrame = video->isKeyFrame();
    static_cast<VideoFrame *>(videoCopy.get())->setKeyFrame(!wasKeyFrame);
    EXPECT_EQ(video->isKeyFrame(), wasKeyFrame);
    EXPECT_EQ(static_cast<VideoFrame *>(videoCopy.get())->isKeyFrame(), !wasKeyFrame);
    static_cast<VideoFrame *>(videoCopy.get())->setCropping(QMargins(1, 2, 3, 4));
    EXPECT_EQ(video->cropping(), QMargins());
}

TEST(MediaFrameTest, TimeBaseChanges)
{
    struct Case
    {
        // The time and duration are in units of the frame's first time base, 1/48000.
        qint64 presentationTime;
        qint64 duration;
        Rational to;
        // The expected values are in units of the new time base.
        qint64 expectedTime;
        qint64 expectedDuration;
    };
    // A value is rescaled as value * old base / new base: 96000 / 48000 is 2 s, or 2000 in
    // milliseconds, and 960 becomes 20. A duration of 10 would be 0.002 tenths of a second; it is
    // lifted to 1 so that a frame with a length never loses it. A missing time stays missing while
    // its duration is still converted. The time -480 keeps its number, although it would be -10
    // ms.
    const Case cases[] = {
        {96000, 960, Rational(1, 1000), 2000, 20},
        {96000, 960, Rational(1, 48000), 96000, 960},      // same base: nothing rescaled
        {96000, 960, Rational(2, 96000), 96000, 960},      // equal value, other terms: nothing rescaled
        {48000, 10, Rational(1, 10), 10, 1},               // a duration rounding to 0 becomes 1
        {AV_NOPTS_VALUE, 960, Rational(1, 1000), AV_NOPTS_VALUE, 20},
        {0, 960, Rational(1, 1000), 0, 20},
        {-480, 0, Rational(1, 1000), -480, 0},             // 0 and below stay
        {96000, 960, Rational(1, 96000), 192000, 1920},
    };
    for (const Case &c : cases) {
        std::unique_ptr<AudioFrame> frame(AudioFrame::create(Int16Stereo, 960));
        // Time and duration are set before the time base, since setTimeBase converts what the
        // frame holds at that moment. Set afterwards, the same numbers would be taken in the new
        // unit.
        frame->setPresentationTime(c.presentationTime);
        frame->setPresentationDuration(c.duration);
        frame->setTimeBase(c.to);
        EXPECT_EQ(frame->timeBase(), c.to);
        EXPECT_EQ(frame->presentationTime(), c.expectedTime) << c.presentationTime << " to 1/" << c.to.denominator();
        EXPECT_EQ(frame->presentationDuration(), c.expectedDuration) << c.duration;
    }
}

TEST(VideoFrameTest, NewFramesAndTheirValues)
{
    // A video frame starts with a time base of one frame period, so its duration is 1 and its time
    // can simply be the picture's number. At 25 per second that is 40000 microseconds.
    std::unique_ptr<VideoFrame> frame(VideoFrame::create(VideoFormat(PixelFormat::Format_YUV420P, QSize(1280, 720), Rational(25, 1))));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->timeBase(), Rational(1, 25));
    EXPECT_EQ(frame->presentationDuration(), 1);
    EXPECT_EQ(frame->durationMicroSecs(), 40000);
    EXPECT_EQ(frame->aspectRatio(), Rational(1280, 720));
    EXPECT_EQ(frame->videoFormat(), VideoFormat(PixelFormat::Format_YUV420P, QSize(1280, 720), Rational(25, 1)));
    EXPECT_EQ(frame->width(), 1280);
    EXPECT_EQ(frame->height(), 720);
    EXPECT_EQ(frame->planesCount(), 3);

    // The line sizes of the three planes, read without changing the frame.
    const void *before = frame->constPlaneData(0);
    const QList<int> sizes = frame->planeLineSizes();
    ASSERT_EQ(sizes.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sizes.at(i), frame->planeLineSize(i));
    EXPECT_EQ(frame->constPlaneData(0), before);

    // 1001/30000 s is 33366.67 microseconds, cut to 33366. The time base is the exact inverse of
    // the rate, so no rounding builds up in the timestamps themselves.
    std::unique_ptr<VideoFrame> ntsc(VideoFrame::create(VideoFormat(PixelFormat::Format_NV12, QSize(64, 64), Rational(30000, 1001))));
    EXPECT_EQ(ntsc->timeBase(), Rational(1001, 30000));
    EXPECT_EQ(ntsc->durationMicroSecs(), 33366);

    // Half a picture per second is refused here, and the stream settings test below draws the same
    // line at 1/1.
    testkit::LogCapture log;
    EXPECT_EQ(VideoFrame::create(VideoFormat(PixelFormat::Format_YUV420P, QSize(64, 64), Rational(1, 2))), nullptr);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Invalid video format")});
}

TEST(VideoFrameTest, FromImages)
{
    // Odd sizes make each row 132 bytes, so a frame whose lines are padded differs from the image
    // in its line size.
    QImage image(33, 17, QImage::Format_RGB32);
    // The colour changes with both x and y, so a shifted or repeated row shows up in the
    // comparison. The largest values, 32 * 7 = 224 and 16 * 11 = 176, stay within a byte.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 11, 200));
    std::unique_ptr<VideoFrame> frame(VideoFrame::create(image, Rational(25, 1)));
    ASSERT_NE(frame, nullptr);
    // Format_RGB32 holds 0xffRRGGBB in a 32-bit value, which lies in memory as blue, green, red
    // and a filler byte on a little-endian machine. That is the BGR0 layout, so the rows can be
    // compared byte for byte.
    EXPECT_EQ(frame->pixelFormat(), PixelFormat::Format_BGR0);
    EXPECT_EQ(frame->frameSize(), image.size());
    for (int y = 0; y < image.height(); ++y) {
        // Rows are found through the frame's own line size, and just the 33 * 4 bytes of pixels
        // are compared, since frame and image may pad their lines differently.
        const auto *row = static_cast<const quint8 *>(frame->constPlaneData(0)) + y * frame->planeLineSize(0);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(row), 33 * 4),
                  QByteArray(reinterpret_cast<const char *>(image.constScanLine(y)), 33 * 4));
    }

    struct Bad
    {
        QImage image;
        QString message;
    };
    // Each of these gives null with a message naming the reason. Images in such formats have to be
    // converted by the caller first.
    const Bad bad[] = {
        {QImage(), QStringLiteral("QImage is null")},
        {QImage(8, 8, QImage::Format_ARGB32_Premultiplied),
         QStringLiteral("Unsupported QImage pixel format QImage::Format_ARGB32_Premultiplied")},
        {QImage(8, 8, QImage::Format_Indexed8), QStringLiteral("Unsupported QImage pixel format QImage::Format_Indexed8")},
    };
    for (const Bad &b : bad) {
        testkit::LogCapture log;
        EXPECT_EQ(VideoFrame::create(b.image, Rational(25, 1)), nullptr);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{b.message});
    }
}

TEST(VideoFrameTest, FromQtVideoFrames)
{
    QVideoFrame nv12(QVideoFrameFormat(QSize(16, 8), QVideoFrameFormat::Format_NV12));
    // A QVideoFrame gives access to its memory just between map and unmap, and it is unmapped
    // again before create so that create can map it for reading.
    ASSERT_TRUE(nv12.map(QVideoFrame::WriteOnly));
    // Different values for brightness and colour show whether the two planes end up in the right
    // places.
    memset(nv12.bits(0), 50, size_t(nv12.mappedBytes(0)));
    memset(nv12.bits(1), 120, size_t(nv12.mappedBytes(1)));
    nv12.unmap();
    std::unique_ptr<VideoFrame> frame(VideoFrame::create(nv12, Rational(30, 1)));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixelFormat(), PixelFormat::Format_NV12);
    EXPECT_EQ(frame->frameSize(), QSize(16, 8));
    EXPECT_EQ(static_cast<const quint8 *>(frame->constPlaneData(0))[0], 50);
    EXPECT_EQ(static_cast<const quint8 *>(frame->constPlaneData(1))[0], 120);

    // A format without a match goes through an image.
    QVideoFrame premultiplied(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_ARGB8888_Premultiplied));
    ASSERT_TRUE(premultiplied.map(QVideoFrame::WriteOnly));
    memset(premultiplied.bits(0), 0xff, size_t(premultiplied.mappedBytes(0)));
    premultiplied.unmap();
    // The capture must exist before create runs, as the fallback announces itself in the log.
    testkit::LogCapture log;
    std::unique_ptr<VideoFrame> fromImage(VideoFrame::create(premultiplied, Rational(30, 1)));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Unsupported QVideoFrame pixel format")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Trying to create from image")));
    // Either outcome passes, because the image taken from the QVideoFrame may itself have a format
    // that create refuses, as shown for ARGB32_Premultiplied above.
    if (fromImage)
        EXPECT_EQ(fromImage->frameSize(), QSize(4, 4));

    // The fallback's messages must go first, or the exact comparison below would include them.
    log.clear();
    EXPECT_EQ(VideoFrame::create(QVideoFrame(), Rational(30, 1)), nullptr);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("QVideoFrame is not valid")});
}

TEST(VideoFrameTest, ToFormat)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    std::unique_ptr<VideoFrame> frame(VideoFrame::create(image, Rational(25, 1)));
    // The time base comes first, so the next two values are already milliseconds: 40 is one
    // picture at 25 per second and 480 is the twelfth period. The other way round they would be
    // rescaled.
    frame->setTimeBase(Rational(1, 1000));
    frame->setPresentationTime(480);
    frame->setPresentationDuration(40);
    // QMargins takes left, top, right and bottom. The unequal numbers reveal sides swapped on the
    // way through the conversion.
    frame->setCropping(QMargins(2, 0, 6, 4));

    // The conversion returns a new frame owned by the caller. Time base, times, cropping and rate
    // must come along, or the converted picture would land at the wrong place in the recording.
    std::unique_ptr<VideoFrame> yuv(frame->toFormat(PixelFormat::Format_YUV420P));
    ASSERT_NE(yuv, nullptr);
    EXPECT_EQ(yuv->pixelFormat(), PixelFormat::Format_YUV420P);
    EXPECT_EQ(yuv->frameSize(), QSize(64, 32));
    EXPECT_EQ(yuv->timeBase(), Rational(1, 1000));
    EXPECT_EQ(yuv->presentationTime(), 480);
    EXPECT_EQ(yuv->presentationDuration(), 40);
    EXPECT_EQ(yuv->cropping(), QMargins(2, 0, 6, 4));
    EXPECT_EQ(yuv->frameRate(), Rational(25, 1));
    // White in limited-range YUV: luma near 235, chroma near 128.
    EXPECT_NEAR(static_cast<const quint8 *>(yuv->constPlaneData(0))[0], 235, 2);
    EXPECT_NEAR(static_cast<const quint8 *>(yuv->constPlaneData(1))[0], 128, 2);

    // Asking for the format the frame already has converts nothing: the result is another frame on
    // the same buffer.
    std::unique_ptr<VideoFrame> same(frame->toFormat(PixelFormat::Format_BGR0));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->constPlaneData(0), frame->constPlaneData(0));
    EXPECT_EQ(frame->toFormat(PixelFormat::Format_None), nullptr);
}

// Ownership of the frame pointer: copies clone, moves hand the frame over.
TEST(MediaFramePtrTest, CopiesAndMoves)
{
    const MediaFramePtr empty;
    // Copying has to check for null before it clones.
    const MediaFramePtr emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.isNull());

    // The pointer takes over the raw frame that create returns.
    MediaFramePtr a(AudioFrame::create(Int16Stereo, 960));
    MediaFramePtr b(a);
    ASSERT_FALSE(b.isNull());
    // Two frames over one buffer. Equality goes by the frame held and not by its contents, so a
    // copy is never equal to a non-empty source.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->constPlaneData(0), b->constPlaneData(0));
    EXPECT_FALSE(a == b);

    MediaFrame *held = a.get();
    // Self-assignment must keep the very same frame, neither deleting it nor replacing it with a
    // clone.
    a = a;
    EXPECT_EQ(a.get(), held);
    b = empty;
    EXPECT_TRUE(b.isNull());

    // Moving into a non-empty pointer hands its old frame to the source.
    MediaFramePtr target(AudioFrame::create(Int16Stereo, 480));
    MediaFrame *old = target.get();
    // The two pointers trade frames: the target holds the 960-sample frame and the source now
    // keeps the 480-sample one alive. Code that needs the old frame gone must reset the source.
    target = std::move(a);
    EXPECT_EQ(target.get(), held);
    EXPECT_EQ(a.get(), old);

    MediaFramePtr moved(std::move(target));
    EXPECT_EQ(moved.get(), held);
    // Move construction differs from move assignment: the new pointer has no old frame to give
    // back, so the source ends up null.
    EXPECT_TRUE(target.isNull());

    // take gives up ownership, so the raw pointer would leak if it were not handed back through
    // reset below.
    MediaFrame *taken = moved.take();
    EXPECT_EQ(taken, held);
    EXPECT_TRUE(moved.isNull());
    moved.reset(taken);
    EXPECT_EQ(moved.get(), held);

    // The meta-type: equal by the frame held, ordered by address.
    const MediaFramePtr other(AudioFrame::create(Int16Stereo, 480));
    EXPECT_TRUE(QMetaType::fromType<MediaFramePtr>().isEqualityComparable());
    EXPECT_EQ(moved < other, moved.get() < other.get());
    QString text;
    // nospace keeps QDebug from adding a blank after the address, which the exact comparison would
    // not accept.
    QDebug(&text).nospace() << moved;
    EXPECT_EQ(text, QStringLiteral("0x%1").arg(quintptr(moved.get()), 0, 16));
}

TEST(StreamConfigTest, Validity)
{
    const QSize hd(1280, 720);
    struct VideoCase
    {
        VideoStreamConfig config;
        bool valid;
    };
    // Each invalid row differs from the first in one value, so it shows which one is checked. The
    // frame rate must be at least one per second: 1/1 passes and 1/2 does not. A negative last
    // argument, read back as gopSize, is allowed.
    const VideoCase video[] = {
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, hd, Rational(25, 1), 1500, 100), true},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, hd, Rational(25, 1), 1500, -5), true},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, hd, Rational(1, 2), 1500, 100), false},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, hd, Rational(1, 1), 1500, 100), true},
        {VideoStreamConfig(0, PixelFormat::Format_YUV420P, hd, Rational(25, 1), 1500, 100), false},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_None, hd, Rational(25, 1), 1500, 100), false},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, QSize(0, 720), Rational(25, 1), 1500, 100), false},
        {VideoStreamConfig(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, hd, Rational(25, 1), 0, 100), false},
    };
    for (int i = 0; i < int(std::size(video)); ++i) {
        EXPECT_EQ(video[i].config.isValid(), video[i].valid) << i;
        // clone returns the base type, and the dynamic_cast proves that the copy is still a full
        // video configuration with its own fields. The caller owns it.
        std::unique_ptr<media_recorder::StreamConfig> clone(video[i].config.clone());
        const auto *copy = dynamic_cast<VideoStreamConfig *>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->gopSize(), video[i].config.gopSize());
        EXPECT_EQ(copy->frameRate(), video[i].config.frameRate());
    }
    const AudioFrameFormat fltp(AudioFrameFormat::FloatP, 48000, 2);
    // A valid setting first, then the same one with one argument made invalid at a time: the
    // bitrate, the codec id, the input format and the output format.
    EXPECT_TRUE(AudioStreamConfig(AV_CODEC_ID_AAC, Int16Stereo, fltp, 96).isValid());
    EXPECT_FALSE(AudioStreamConfig(AV_CODEC_ID_AAC, Int16Stereo, fltp, 0).isValid());
    EXPECT_FALSE(AudioStreamConfig(0, Int16Stereo, fltp, 96).isValid());
    EXPECT_FALSE(AudioStreamConfig(AV_CODEC_ID_AAC, AudioFrameFormat(), fltp, 96).isValid());
    EXPECT_FALSE(AudioStreamConfig(AV_CODEC_ID_AAC, Int16Stereo, AudioFrameFormat(), 96).isValid());
    std::unique_ptr<media_recorder::StreamConfig> audio(AudioStreamConfig(AV_CODEC_ID_AAC, Int16Stereo, fltp, 96).clone());
    EXPECT_EQ(static_cast<AudioStreamConfig *>(audio.get())->outputFormat(), fltp);
}

TEST(RecorderProgressInfoTest, Text)
{
    // Both fields are written by name, so renaming them in the text breaks this comparison. A
    // default-made info starts at zero.
    EXPECT_EQ(RecorderProgressInfo(5000, 81234).toString(),
              QStringLiteral("RecorderProgressInfo[m_durationMillis=5000, m_bytesWritten=81234]"));
    EXPECT_EQ(RecorderProgressInfo().durationMillis(), 0);
    EXPECT_EQ(RecorderProgressInfo().bytesWritten(), 0);
}
