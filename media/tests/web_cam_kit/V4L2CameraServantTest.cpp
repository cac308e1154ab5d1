/*
 * Tests the Linux V4L2 camera classes, chiefly the servant that opens, configures and reads a
 * device. The fixture installs a fake device as the shared V4L2DeviceIo instance, so the servant's
 * device calls end up in an object whose modes, presence and frames each test sets. Tests then
 * step the servant by hand, calling its notifier slot or the timer's timeout, and compare its
 * state with what the fake recorded. The remaining tests cover the pixel format table, camera
 * names read from a temporary sysfs tree, and a real loopback device where the machine has one.
 */
#include "VideoFrameData.h"
#include "impl/CameraFrame.h"
#include "impl/CameraReconfigurationTimer.h"
#include "impl/linux/V4L2CameraContext.h"
#include "impl/linux/V4L2CameraList.h"
#include "impl/linux/V4L2CameraServant.h"
#include "impl/linux/V4L2VideoFrameUtil.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeV4L2Device.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

using namespace web_cam_kit_impl;
using testkit::FakeV4L2Device;
using av_media_kit::FrameRate;
using av_media_kit::VideoFrame;
using av_media_kit::VideoFrameFormat;

namespace {

// Builds a flat grey YUYV picture. Two bytes make one pixel, so 640x480 gives 614400 bytes; even
// offsets hold luma and odd ones chroma.
QByteArray yuyvFrame(QSize size, uchar luma)
{
    // 128 is neutral chroma, so only the luma bytes need to be set in the loop.
    QByteArray bytes(size.width() * size.height() * 2, char(128));
    for (int i = 0; i < bytes.size(); i += 2)
        bytes[i] = char(luma);
    return bytes;
}

// Gives each test a fresh fake device with the same mode list. The instance pointer is global
// state, so it is set before the test body and cleared after it.
class V4L2CameraServantTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the enumeration test expects the formats in this order. 1280x720 is
        // offered as YUYV at 10 fps and as MJPEG at 30 fps, which lets a test tell a choice by
        // size from a choice by rate.
        device.setModes({
            {V4L2_PIX_FMT_YUYV, QSize(640, 480), {30, 15}},
            {V4L2_PIX_FMT_YUYV, QSize(1280, 720), {10}},
            {V4L2_PIX_FMT_MJPEG, QSize(1280, 720), {30}},
            {V4L2_PIX_FMT_RGB24, QSize(640, 480), {30}}, // unknown to the kit
            {V4L2_PIX_FMT_NV12, QSize(3840, 2160), {30}, true},
        });
        V4L2DeviceIo::setInstance(&device);
    }
    // Servants are locals of the test body, so they are gone by now; the pointer is cleared before
    // the fixture destroys the device it refers to.
    void TearDown() override { V4L2DeviceIo::setInstance(nullptr); }

    FakeV4L2Device device;
};

CameraFrameFormat yuyv(QSize size, quint32 fps)
{
    return CameraFrameFormat(VideoFrameFormat(VideoFrameFormat::YUYV, size), FrameRate::createFrom(fps, 1u));
}

} // namespace

// Five modes go in and four formats come out: the first mode counts twice, once per rate, while
// the RGB24 mode and the flagged NV12 mode yield nothing.
TEST_F(V4L2CameraServantTest, EnumeratesDiscreteFormatsOfKnownPixelFormats)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    servant.create();
    ASSERT_TRUE(servant.isValid());
    const QList<CameraFrameFormat> expected = {
        yuyv(QSize(640, 480), 30), yuyv(QSize(640, 480), 15), yuyv(QSize(1280, 720), 10),
        CameraFrameFormat(VideoFrameFormat(VideoFrameFormat::JPEG, QSize(1280, 720)), FrameRate::createFrom(30u, 1u)),
    };
    EXPECT_EQ(servant.nativeFormats(), expected);
    // Opening alone selects no format; the current format stays null until a configure call.
    EXPECT_TRUE(servant.currentFormat().m_isNull);
}

// Covers the choice among modes of one size, and that later requests which need no new size do not
// reach the device.
TEST_F(V4L2CameraServantTest, ConfigurePrefersTheSizeThenTheRate)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    servant.create();
    // Both YUYV and MJPEG offer this size, but YUYV only at 10 fps, so the request for 30 fps
    // lands on MJPEG.
    ASSERT_TRUE(servant.configure(QSize(1280, 720), FrameRate::createFrom(30.0)));
    EXPECT_EQ(device.requestedFourccs().last(), quint32(V4L2_PIX_FMT_MJPEG));
    EXPECT_EQ(servant.currentFormat().m_videoFrameFormat.m_pixelFormat, VideoFrameFormat::JPEG);
    EXPECT_TRUE(device.streaming());

    // The same size at another rate leaves the device alone.
    const int requests = int(device.requestedSizes().size());
    // The YUYV mode would match 10 fps exactly, yet the running MJPEG stream is kept. The
    // unchanged request count proves that no format was sent.
    EXPECT_TRUE(servant.configure(QSize(1280, 720), FrameRate::createFrom(10.0)));
    EXPECT_EQ(device.requestedSizes().size(), requests);
    // An empty size keeps the current one.
    EXPECT_TRUE(servant.configure(QSize(), FrameRate()));
    EXPECT_EQ(device.requestedSizes().size(), requests);
}

TEST_F(V4L2CameraServantTest, FramesFlowAndNotificationsWithoutABufferEmitNothing)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    QList<VideoFrame> frames;
    QObject::connect(&servant, &CameraServant::videoFrameAvailable, [&](const VideoFrame &f) { frames.append(f); });
    servant.create();
    ASSERT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 30)));

    // Wakes the descriptor with no frame queued, so the dequeue finds nothing. That is a normal
    // outcome: no signal, and the device stays open.
    device.wake();
    servant.onCameraFrameNotifierActivated(); // EAGAIN
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_TRUE(servant.isValid());

    // This time the slot is not called directly; the wait runs the event loop until the servant's
    // own notifier delivers the frame.
    device.pushFrame(yuyvFrame(QSize(640, 480), 200));
    ASSERT_TRUE(testkit::waitUntil([&] { return frames.size() == 1; }));
    EXPECT_EQ(frames.first().videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::YUYV, QSize(640, 480)));
    // Byte 0 of a YUYV picture is luma, so it must equal the 200 passed to yuyvFrame.
    EXPECT_EQ(frames.first().m_videoFrameData->bits(0)[0], 200);
    EXPECT_GT(frames.first().m_timestamp, 0);

    // Asking again for the streaming format changes nothing on the device.
    const int requests = int(device.requestedSizes().size());
    EXPECT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 30)));
    EXPECT_EQ(device.requestedSizes().size(), requests);
}

// Follows one loss and recovery: a failed dequeue closes the device and arms the timer, a timeout
// with no device arms it again, and a timeout with the device back reopens it and restores the
// stream.
TEST_F(V4L2CameraServantTest, ALostDeviceIsReopenedInTheLastFormatOnTheRetryTimer)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    QList<VideoFrame> frames;
    QObject::connect(&servant, &CameraServant::videoFrameAvailable, [&](const VideoFrame &f) { frames.append(f); });
    servant.create();
    ASSERT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 15)));
    CameraReconfigurationTimer *timer = servant.reconfigurationTimer();
    EXPECT_EQ(timer->interval(), 1000);

    testkit::LogCapture log;
    device.setPresent(false);
    device.wake();
    servant.onCameraFrameNotifierActivated();
    EXPECT_TRUE(log.containsSubstring("Dequeue Buffer error:"));
    EXPECT_FALSE(servant.isValid());
    // The descriptor must be released on loss, not merely marked invalid.
    EXPECT_EQ(device.openDescriptors(), 0);
    EXPECT_TRUE(timer->isActive());

    // Still gone when the timer fires: tried again a second later.
    timer->onTimeout();
    EXPECT_FALSE(servant.isValid());
    EXPECT_TRUE(timer->isActive());
    // The count still shows only the first open, as the attempt on the absent device does not add
    // to it. It becomes 2 once the reopening succeeds.
    EXPECT_EQ(device.openCount(), 1);

    device.setPresent(true);
    timer->onTimeout();
    ASSERT_TRUE(servant.isValid());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(device.openCount(), 2);
    EXPECT_EQ(device.requestedSizes().last(), QSize(640, 480));
    EXPECT_EQ(servant.currentFormat().m_videoFrameFormat.m_pixelFormat, VideoFrameFormat::YUYV);

    // A new frame with another luma value shows that the notifier works on the reopened descriptor
    // too.
    device.pushFrame(yuyvFrame(QSize(640, 480), 90));
    ASSERT_TRUE(testkit::waitUntil([&] { return !frames.isEmpty(); }));
    EXPECT_EQ(frames.last().m_videoFrameData->bits(0)[0], 90);
}

// The same slot call has two outcomes: before streaming it counts as a failure and closes the
// device, while during streaming an empty queue is harmless.
TEST_F(V4L2CameraServantTest, ANotificationBeforeStreamingClosesAndArmsTheRetry)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    servant.create();
    ASSERT_TRUE(servant.isValid());
    servant.onCameraFrameNotifierActivated();
    EXPECT_FALSE(servant.isValid());
    EXPECT_TRUE(servant.reconfigurationTimer()->isActive());

    // A configuration that comes first cancels the retry and reopens by itself.
    EXPECT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 30)));
    EXPECT_FALSE(servant.reconfigurationTimer()->isActive());
    EXPECT_TRUE(servant.isValid());

    testkit::LogCapture log;
    servant.onCameraFrameNotifierActivated();
    EXPECT_TRUE(servant.isValid()); // streaming now: EAGAIN
}

// A refused rate is logged and does not fail the configuration. The servant then reports 30 fps,
// the rate in use, and not the 15 that was asked for.
TEST_F(V4L2CameraServantTest, ARefusedFrameRateStillStreamsAtTheDevicesRate)
{
    device.setRefuseFrameRate(true);
    V4L2CameraServant servant("/dev/video0", nullptr);
    servant.create();
    testkit::LogCapture log;
    ASSERT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 15)));
    EXPECT_TRUE(log.containsSubstring("Failed to set Camera Frame rate, ignoring Frame rate...: "));
    EXPECT_EQ(servant.currentFormat().m_frameRate, FrameRate::createFrom(30u, 1u));
}

// A YUYV picture of this size needs 614400 bytes, so 100 cannot be converted. The servant handles
// that like a lost device: it closes and arms the retry.
TEST_F(V4L2CameraServantTest, FramesOfBrokenSizeOrLengthCloseTheDevice)
{
    V4L2CameraServant servant("/dev/video0", nullptr);
    servant.create();
    ASSERT_TRUE(servant.doConfigure(yuyv(QSize(640, 480), 30)));
    testkit::LogCapture log;
    device.pushFrame(QByteArray(100, 'x')); // far shorter than a 640x480 picture
    servant.onCameraFrameNotifierActivated();
    EXPECT_TRUE(log.contains("Failed to convert native frame to qVideoFrame"));
    EXPECT_FALSE(servant.isValid());
    EXPECT_TRUE(servant.reconfigurationTimer()->isActive());
}

// Covers an empty camera ID, which is only logged, and an absent device, where doConfigure fails
// but still arms the retry.
TEST_F(V4L2CameraServantTest, DevicesThatCannotBeUsedStayClosed)
{
    testkit::LogCapture log;
    V4L2CameraServant empty(QString(), nullptr);
    empty.create();
    EXPECT_TRUE(log.contains("Can't initialize V4L2CameraServant from empty Camera ID"));

    V4L2CameraServant missing("/dev/video7", nullptr);
    EXPECT_FALSE(missing.doConfigure(yuyv(QSize(640, 480), 30)));
    EXPECT_TRUE(log.containsSubstring("Failed to open Camera device: "));
    EXPECT_TRUE(missing.reconfigurationTimer()->isActive());

    // Cleared so that the next message can only come from configure, which has no formats to
    // search on a device that never opened.
    log.clear();
    EXPECT_FALSE(missing.configure(QSize(640, 480), FrameRate::createFrom(30.0)));
    EXPECT_TRUE(log.containsSubstring("Cannot find nearest format for frameSize="));
}

// Checks the mapping both ways. The codes are V4L2 four-character codes with the first character
// in the lowest byte: 0x56595559 reads 59 55 59 56, which is "YUYV".
TEST(V4L2VideoFrameUtilTest, PixelFormatTable)
{
    struct Case
    {
        quint32 code;
        VideoFrameFormat::PixelFormat format;
    };
    const Case cases[] = {{0x59565955, VideoFrameFormat::UYVY},
                          {0x56595559, VideoFrameFormat::YUYV},
                          {0x3231564e, VideoFrameFormat::NV12},
                          {0x3132564e, VideoFrameFormat::NV21},
                          {0x47504a4d, VideoFrameFormat::JPEG}};
    for (const Case &c : cases) {
        EXPECT_EQ(V4L2VideoFrameUtil::v4l2ToVideoPixelFormat(c.code), c.format);
        EXPECT_EQ(V4L2VideoFrameUtil::videoTov4l2PixelFormat(c.format), c.code);
    }
    // Formats outside the table give Invalid in one direction and 0 in the other.
    EXPECT_EQ(V4L2VideoFrameUtil::v4l2ToVideoPixelFormat(V4L2_PIX_FMT_RGB24), VideoFrameFormat::Invalid);
    EXPECT_EQ(V4L2VideoFrameUtil::videoTov4l2PixelFormat(VideoFrameFormat::RGB32), 0u);
    EXPECT_EQ(V4L2VideoFrameUtil::videoTov4l2PixelFormat(VideoFrameFormat::YUV420P), 0u);
}

// Three entries cover the cases: a usable name, a blank name and no name file. Only the first
// becomes a camera.
TEST(V4L2CameraListTest, ReadsNamesFromSysfs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // An ASSERT inside this lambda leaves only the lambda, not the test.
    const auto makeEntry = [&](const QString &entry, const QByteArray *name) {
        ASSERT_TRUE(QDir(root.path()).mkpath(entry));
        if (name) {
            QFile file(root.path() + "/" + entry + "/name");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*name);
        }
    };
    const QByteArray camera = "Integrated Camera: Integrated C\n";
    const QByteArray blank = "  \n";
    makeEntry("video0", &camera);
    makeEntry("video1", &blank);
    makeEntry("video2", nullptr);
    V4L2CameraList::setSysfsRoot(root.path());

    testkit::LogCapture log;
    const MediaDeviceInfoList cameras = V4L2CameraList::availableCameras();
    // The root is static, so it is put back before the assertions; a failing ASSERT returns early
    // and would otherwise leave later tests on the temporary directory.
    V4L2CameraList::setSysfsRoot(QString());
    ASSERT_EQ(cameras.size(), 1);
    // The trailing newline of the sysfs file is trimmed from the name.
    EXPECT_EQ(cameras.first(), MediaDeviceInfo("/dev/video0", "Integrated Camera: Integrated C"));
    EXPECT_TRUE(log.contains("Failed to read Camera name, devname: /dev/video1"));
    EXPECT_TRUE(log.contains("Failed to open Camera device, devname: /dev/video2"));
}

// Uses the real device list and is skipped on machines without a loopback camera. If several
// match, the last one is used.
TEST(V4L2LoopbackTest, OpensARealLoopbackDevice)
{
    const MediaDeviceInfoList cameras = V4L2CameraList::availableCameras();
    QString loopback;
    for (const MediaDeviceInfo &camera : cameras) {
        if (camera.name().contains("loopback", Qt::CaseInsensitive) || camera.name().contains("Dummy video device"))
            loopback = camera.id();
    }
    if (loopback.isEmpty())
        GTEST_SKIP() << "No v4l2loopback device (/dev/video*) on this machine";
    V4L2CameraContext context(loopback);
    ASSERT_TRUE(context.isValid());
    // A context that was only opened has no format yet, just like the servant in the enumeration
    // test.
    EXPECT_TRUE(context.cameraFrameFormat().m_isNull);
}
