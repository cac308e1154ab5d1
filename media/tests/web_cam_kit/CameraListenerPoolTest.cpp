/*
 * Follows camera frames from CameraListenerPool to the listeners, then checks the helpers around
 * that path: fitting, native format choice, frame construction and the value types. The pool
 * derives one size and rate for the camera from its listeners, and hands every distributed frame
 * on at each listener's own size and pace. A listener emits videoFrameReady once its thread
 * processes events, so the tests run the event loop by hand between distributing and checking.
 * Time comes from frame timestamps, so nothing here waits for a real clock.
 */
#include "CameraListener.h"
#include "VideoFrameData.h"
#include "impl/CameraFrame.h"
#include "impl/CameraListenerImpl.h"
#include "impl/CameraListenerPool.h"
#include "impl/CameraServant.h"
#include "impl/VideoFrameFitter.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace web_cam_kit_impl;
using av_media_kit::FrameRate;
using av_media_kit::VideoFrame;
using av_media_kit::VideoFrameData;
using av_media_kit::VideoFrameFormat;

namespace {

// 1280x720: red left of x=280, green to x=999, blue from x=1000.
VideoFrame bandedFrame(qint64 timestamp)
{
    // Built once and shared by every call, so two banded frames differ in their timestamp alone.
    // The test that expects "the very frame" compares these data pointers and depends on this.
    static const av_media_kit::VideoFrameDataPtr data = [] {
        QImage image(1280, 720, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 280, 720, Qt::red);
        // The green band is exactly the central 720x720 square, since (1280 - 720) / 2 = 280. A
        // square crop that is off centre therefore shows red or blue at an edge.
        painter.fillRect(280, 0, 720, 720, Qt::green);
        painter.fillRect(1000, 0, 280, 720, Qt::blue);
        // The painter has to release the image before the image is read for conversion.
        painter.end();
        return VideoFrameData::createFrom(image)->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, QSize()));
    }();
    return VideoFrame(data, timestamp, false);
}

std::unique_ptr<CameraListenerImpl> listener(QSize size, double fps, bool preprocess = false)
{
    CameraListenerConfig config;
    config.setFrameSize(size).setFrameRate(FrameRate::createFrom(fps)).setPreprocessImageHint(preprocess);
    // The cast is unchecked and relies on createFrom() building a CameraListenerImpl. The returned
    // pointer owns the listener, so resetting it destroys a listener that may still be registered
    // in a pool.
    return std::unique_ptr<CameraListenerImpl>(
        static_cast<CameraListenerImpl *>(CameraListener::createFrom(config, nullptr)));
}

bool isGreen(QRgb pixel)
{
    // Thresholds instead of pure green, because the trip through NV12 and the scaling shift the
    // colour values a little.
    return qGreen(pixel) > 200 && qRed(pixel) < 40 && qBlue(pixel) < 40;
}

// A servant with a fixed list of native formats.
class ListedServant : public CameraServant
{
public:
    explicit ListedServant(QList<CameraFrameFormat> formats) : CameraServant("/dev/test", nullptr), m_formats(formats) {}
    void create() override {}
    CameraFrameFormat currentFormat() const override { return m_current; }
    QList<CameraFrameFormat> nativeFormats() const override { return m_formats; }
    // Stands in for the device: accepts any format and remembers it as the current one, which is
    // what the base class sees through currentFormat().
    bool doConfigure(const CameraFrameFormat &format) override
    {
        m_configured.append(format);
        m_current = format;
        return true;
    }

    QList<CameraFrameFormat> m_formats;
    // Every format passed to doConfigure(), in order. Its size tells how often the device was
    // really touched.
    QList<CameraFrameFormat> m_configured;
    CameraFrameFormat m_current;
};

CameraFrameFormat format(VideoFrameFormat::PixelFormat pixelFormat, int w, int h, double fps)
{
    return CameraFrameFormat(VideoFrameFormat(pixelFormat, QSize(w, h)), FrameRate::createFrom(fps));
}

} // namespace

TEST(CameraListenerPoolTest, TwoListenersAreServedAtTheirOwnSizeAndRate)
{
    CameraListenerPool pool(nullptr);
    auto hd = listener(QSize(1280, 720), 30.0);
    auto square = listener(QSize(400, 400), 1.0, true);
    pool.addCameraListener(hd.get());
    pool.addCameraListener(square.get());
    // Size and rate are the maximum over the listeners: 1280x720 against 400x400, and 30 against 1
    // frame per second.
    EXPECT_EQ(pool.finalFrameSizeForCamera(), QSize(1280, 720));
    EXPECT_DOUBLE_EQ(pool.finalFrameRateForCamera().m_framesPerSecond, 30.0);

    QList<VideoFrame> hdFrames;
    QList<VideoFrame> squareFrames;
    QObject::connect(hd.get(), &CameraListener::videoFrameReady, [&](const VideoFrame &f) { hdFrames.append(f); });
    QObject::connect(square.get(), &CameraListener::videoFrameReady,
                     [&](const VideoFrame &f) { squareFrames.append(f); });

    // Three seconds of a 30 fps camera, by the frames' own timestamps.
    const qint64 start = 1'700'000'000'000;
    // Integer division gives the timestamps 0, 33, 66, 100 and so on up to 2966 ms after start.
    for (int i = 0; i < 90; ++i) {
        pool.distributeVideoFrameToListeners(bandedFrame(start + i * 1000 / 30));
        // Delivers this frame before the next one arrives. Without it a newer frame would replace
        // the one still pending and the counts below would drop.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(hdFrames.size(), 90);
    EXPECT_EQ(hdFrames.first().m_videoFrameData, bandedFrame(0).m_videoFrameData); // the very frame, no copy
    // At one frame per second the picks fall near 0, 1000 and 2000 ms; the next would be due at
    // 3000, after the last frame at 2966. The 40 ms tolerance below leaves room for being one
    // camera frame of about 33 ms off.
    ASSERT_EQ(squareFrames.size(), 3);
    EXPECT_EQ(squareFrames.at(0).m_timestamp, start);
    EXPECT_NEAR(double(squareFrames.at(1).m_timestamp - start), 1000.0, 40.0);
    EXPECT_NEAR(double(squareFrames.at(2).m_timestamp - start), 2000.0, 40.0);

    // The central 720x720 square, scaled: green from edge to edge.
    const VideoFrame &fitted = squareFrames.first();
    EXPECT_EQ(fitted.videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::NV12, QSize(400, 400)));
    const QImage image = fitted.toImage();
    // The corner points lie 2 pixels from the edge, about 3.6 source pixels at a scale of 720 to
    // 400, so even a slightly shifted crop would be caught.
    for (QPoint p : {QPoint(2, 2), QPoint(397, 2), QPoint(200, 200), QPoint(2, 397), QPoint(397, 397)})
        EXPECT_TRUE(isGreen(image.pixel(p))) << p.x() << "," << p.y() << " " << std::hex << image.pixel(p);
}

TEST(CameraListenerPoolTest, PacingAdmitsEveryOtherFrameAtHalfRate)
{
    CameraListenerPool pool(nullptr);
    auto half = listener(QSize(1280, 720), 15.0);
    auto full = listener(QSize(640, 360), 30.0);
    pool.addCameraListener(half.get());
    pool.addCameraListener(full.get());
    int halfCount = 0;
    int fullCount = 0;
    QObject::connect(half.get(), &CameraListener::videoFrameReady, [&](const VideoFrame &) { ++halfCount; });
    QObject::connect(full.get(), &CameraListener::videoFrameReady, [&](const VideoFrame &f) {
        ++fullCount;
        EXPECT_EQ(f.videoFrameFormat().m_resolution, QSize(640, 360));
    });
    // Frames are 33 ms apart, so two steps make 66 ms, just short of the 66.7 ms period of 15 fps.
    // Pacing has to tolerate that: waiting a full period since the last delivered frame would
    // admit every third frame, 10 instead of 15.
    for (int i = 0; i < 30; ++i) {
        pool.distributeVideoFrameToListeners(bandedFrame(1000 + i * 33));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fullCount, 30);
    EXPECT_EQ(halfCount, 15);
}

TEST(CameraListenerPoolTest, ASlowConsumerReceivesOnlyTheNewestFrame)
{
    CameraListenerPool pool(nullptr);
    auto slow = listener(QSize(1280, 720), 30.0);
    pool.addCameraListener(slow.get());
    QList<VideoFrame> frames;
    QObject::connect(slow.get(), &CameraListener::videoFrameReady, [&](const VideoFrame &f) { frames.append(f); });
    // Frames come from the camera's thread while this thread does not look.
    std::thread camera([&] {
        for (int i = 0; i < 30; ++i)
            pool.distributeVideoFrameToListeners(bandedFrame(5000 + i * 34));
    });
    // All 30 frames are handed over before this thread runs its event loop, which makes the result
    // independent of thread timing.
    camera.join();
    QCoreApplication::processEvents();
    // An undelivered frame is replaced, not queued, so a slow consumer gets neither a backlog nor
    // stale pictures. The survivor is the last one, at 5000 + 29 * 34 = 5986.
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().m_timestamp, 5000 + 29 * 34);
}

TEST(CameraListenerPoolTest, RegistrationRemovalAndFinalFormat)
{
    CameraListenerPool pool(nullptr);
    int changes = 0;
    QObject::connect(&pool, &CameraListenerPool::cameraListenersCountChanged, [&] { ++changes; });
    auto wide = listener(QSize(640, 480), 15.0);
    auto tall = listener(QSize(480, 640), 15.0);
    pool.addCameraListener(wide.get());
    pool.addCameraListener(tall.get());
    // Width and height are maximised separately: 640 from the wide listener and 640 from the tall
    // one, a size neither of them asked for.
    EXPECT_EQ(pool.finalFrameSizeForCamera(), QSize(640, 640));
    EXPECT_EQ(pool.finalFrameRateForCamera(), FrameRate::createFrom(15.0));
    {
        testkit::LogCapture log;
        pool.addCameraListener(wide.get());
        EXPECT_TRUE(log.contains("The CameraListener is already in CameraListenerPool"));
    }
    // Two from the first registrations; the refused duplicate must not signal a change.
    EXPECT_EQ(changes, 2);
    // Destroying a listener takes it out of the pool without a call to removeCameraListener(), and
    // this counts as a change.
    tall.reset();
    EXPECT_EQ(pool.cameraListenersCount(), 1);
    EXPECT_EQ(changes, 3);
    {
        testkit::LogCapture log;
        // The pointer is null after the reset, so the pool has to report it as not found and carry
        // on.
        pool.removeCameraListener(tall.get());
        EXPECT_TRUE(log.contains("Failed to remove CameraListener: specified object not found"));
    }
    wide.reset();
    EXPECT_EQ(pool.cameraListenersCount(), 0);
    EXPECT_TRUE(pool.finalFrameRateForCamera().m_isNull);
}

TEST(VideoFrameFitterTest, CropsToTheAspectRatioAroundTheCentre)
{
    const VideoFrame frame = bandedFrame(77);
    // A frame that already has the wanted size comes back with the same data, without scaling or
    // copying.
    EXPECT_EQ(VideoFrameFitter::fitVideoFrameToResolution(frame, QSize(1280, 720)).m_videoFrameData,
              frame.m_videoFrameData);
    const VideoFrame half = VideoFrameFitter::fitVideoFrameToResolution(frame, QSize(640, 360));
    EXPECT_EQ(half.videoFrameFormat().m_resolution, QSize(640, 360));
    EXPECT_EQ(half.m_timestamp, 77);
    // 640x120 is wider than the source, so the full width is kept and the height is cropped to 240
    // before halving. Column 10 thus comes from source column 20, inside the red band.
    const VideoFrame banner = VideoFrameFitter::fitVideoFrameToResolution(frame, QSize(640, 120));
    EXPECT_EQ(banner.videoFrameFormat().m_resolution, QSize(640, 120));
    const QImage image = banner.toImage();
    EXPECT_EQ(qRed(image.pixel(10, 60)) > 200, true);
    // A null frame gives a null frame, not an error.
    EXPECT_TRUE(VideoFrameFitter::fitVideoFrameToResolution(VideoFrame(), QSize(10, 10)).m_isNull);
}

TEST(CameraServantTest, NearestNativeFormat)
{
    struct Case
    {
        const char *name;
        QList<CameraFrameFormat> offered;
        CameraFrameFormat wanted;
        CameraFrameFormat expected;
    };
    const auto yuyv = VideoFrameFormat::YUYV;
    const auto jpeg = VideoFrameFormat::JPEG;
    // Used for wishes that name no pixel format, so size and rate alone decide.
    const auto none = VideoFrameFormat::Invalid;
    // For 1280x720, area alone would favour 640x480 (614,400 pixels away) over 1920x1080
    // (1,152,000 away), yet the matching 16:9 ratio wins. For 1000x1000 no ratio matches, and
    // 1280x720 is nearer in area, 78,400 pixels away against 692,800, although 4:3 is closer to a
    // square. In the pixel format row the JPEG entry comes first, so list order cannot explain the
    // result.
    const Case cases[] = {
        {"rate decides between formats of the wanted size",
         {format(yuyv, 1280, 720, 10), format(jpeg, 1280, 720, 30)},
         format(none, 1280, 720, 30),
         format(jpeg, 1280, 720, 30)},
        {"aspect ratio before area",
         {format(yuyv, 640, 480, 30), format(yuyv, 1920, 1080, 30)},
         format(none, 1280, 720, 30),
         format(yuyv, 1920, 1080, 30)},
        {"no square format: nearest area",
         {format(yuyv, 640, 480, 30), format(yuyv, 1280, 720, 30)},
         format(none, 1000, 1000, 30),
         format(yuyv, 1280, 720, 30)},
        {"size before rate",
         {format(yuyv, 1280, 720, 5), format(yuyv, 640, 360, 30)},
         format(none, 1280, 720, 30),
         format(yuyv, 1280, 720, 5)},
        {"current pixel format kept when it has the size",
         {format(jpeg, 1280, 720, 30), format(yuyv, 1280, 720, 30)},
         format(yuyv, 1280, 720, 30),
         format(yuyv, 1280, 720, 30)},
        {"nothing offered", {}, format(none, 640, 480, 30), CameraFrameFormat()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new servant per row, so no current format carries over from the row before.
        ListedServant servant(c.offered);
        EXPECT_EQ(servant.findNearestNativeFormat(c.wanted), c.expected);
    }
}

TEST(CameraServantTest, ConfigureLeavesTheDeviceAloneForTheSameSize)
{
    ListedServant servant({format(VideoFrameFormat::YUYV, 1280, 720, 10), format(VideoFrameFormat::JPEG, 1280, 720, 30)});
    EXPECT_TRUE(servant.configure(QSize(1280, 720), FrameRate::createFrom(30.0)));
    ASSERT_EQ(servant.m_configured.size(), 1);
    EXPECT_EQ(servant.m_configured.first().m_videoFrameFormat.m_pixelFormat, VideoFrameFormat::JPEG);
    // The 10 fps YUYV format would match this rate exactly, but the size is unchanged, so the call
    // succeeds without reconfiguring. The empty size and null rate that follow are accepted the
    // same way.
    EXPECT_TRUE(servant.configure(QSize(1280, 720), FrameRate::createFrom(10.0)));
    EXPECT_TRUE(servant.configure(QSize(), FrameRate()));
    EXPECT_EQ(servant.m_configured.size(), 1);
}

TEST(CameraFrameTest, OddSizesAndShortBuffersGiveNullFrames)
{
    // Exactly one 640x480 YUYV frame at two bytes per pixel, 614,400 bytes. The plane pointer
    // below refers into this array and does not own it.
    QByteArray bytes(640 * 480 * 2, char(100));
    uchar *planes[] = {reinterpret_cast<uchar *>(bytes.data())};
    const int sizes[] = {int(bytes.size())};
    const int strides[] = {0};
    EXPECT_TRUE(CameraFrame::createFrom(format(VideoFrameFormat::YUYV, 640, 480, 30), 1, planes, sizes, strides).isValid());
    // The buffer is large enough for 479 rows, so it is the odd height that makes the frame null.
    EXPECT_FALSE(CameraFrame::createFrom(format(VideoFrameFormat::YUYV, 640, 479, 30), 1, planes, sizes, strides).isValid());
    // Far below the 460,800 bytes that NV12 needs at 640x480, one and a half per pixel.
    const int shortSizes[] = {1000};
    EXPECT_FALSE(CameraFrame::createFrom(format(VideoFrameFormat::NV12, 640, 480, 30), 1, planes, shortSizes, strides)
                     .isValid());
    const CameraFrame frame =
        CameraFrame::createFrom(format(VideoFrameFormat::YUYV, 640, 480, 30), av_media_kit::Transform(), 42, 1, planes,
                                sizes, strides);
    EXPECT_EQ(frame.m_videoFrame.m_timestamp, 42);
    EXPECT_FALSE(frame.m_videoFrame.m_isKeyFrame);
}

TEST(CameraFrameFormatTest, ValueSemantics)
{
    // A default format has no height to divide by; the ratio is then 0.0.
    EXPECT_EQ(CameraFrameFormat().aspectRatio(), 0.0);
    EXPECT_DOUBLE_EQ(format(VideoFrameFormat::NV12, 1280, 720, 30).aspectRatio(), 16.0 / 9.0);
    EXPECT_NE(format(VideoFrameFormat::NV12, 1280, 720, 30), format(VideoFrameFormat::NV12, 1280, 720, 15));
    QString text;
    // The temporary QDebug has finished writing to text when the statement ends. It leaves a space
    // after the value, hence the trimmed() below.
    QDebug(&text) << format(VideoFrameFormat::NV12, 1280, 720, 30);
    EXPECT_TRUE(text.startsWith("CameraFrameFormat[Pixel Format:")) << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith(", Frames per Second: 30]")) << text.toStdString();
}

TEST(CameraListenerConfigTest, DefaultsAndText)
{
    // A listener configured with nothing asks for 1280x720 at 30 fps from the default camera.
    const CameraListenerConfig config;
    EXPECT_EQ(config.frameSize(), QSize(1280, 720));
    EXPECT_EQ(config.frameRate(), FrameRate::createFrom(30.0));
    EXPECT_TRUE(config.camera().isDefault());
    const QString text = config.toString();
    EXPECT_TRUE(text.startsWith("QString CameraListenerConfig[m_camera=MediaDeviceInfo[")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("m_frameSize=QSize[1280x720], m_preprocessImageHint=false]")) << text.toStdString();
}
