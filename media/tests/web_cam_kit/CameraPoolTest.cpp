/*
 * Runs the camera pool end to end against a fake V4L2 device and a temporary directory in place of
 * sysfs. Adding a listener creates or reuses the Camera for its device; opening and streaming
 * follow asynchronously, and destroying the last listener makes the Camera go away again. Tests
 * therefore wait for these states instead of checking them at once. The pool, the device instance
 * and the sysfs root are global to the process, so each test has to leave them empty or reset for
 * the next.
 */
#include "CameraListener.h"
#include "CameraPool.h"
#include "impl/Camera.h"
#include "impl/CameraPoolImpl.h"
#include "impl/linux/V4L2CameraList.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeV4L2Device.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

using namespace web_cam_kit_impl;
using testkit::FakeV4L2Device;
using av_media_kit::FrameRate;
using av_media_kit::VideoFrame;
using av_media_kit::VideoFrameFormat;

namespace {

// Redirects the device list and the device calls to fakes for the length of a test. Both
// redirections are global, so tests using them cannot overlap within one process.
class CameraPoolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test body be skipped, but TearDown() still runs.
        ASSERT_TRUE(sysfs.isValid());
        addSysfsEntry("video0", "USB Camera\n");
        V4L2CameraList::setSysfsRoot(sysfs.path());
        device.setModes({
            {V4L2_PIX_FMT_YUYV, QSize(640, 360), {30}},
            {V4L2_PIX_FMT_YUYV, QSize(1280, 720), {30, 15}},
        });
        // The pool reaches the fake through this pointer, while the fixture owns it. It must be
        // unset before the fixture is destroyed.
        V4L2DeviceIo::setInstance(&device);
    }

    void TearDown() override
    {
        // Every camera closes before the device goes away.
        testkit::waitUntil([] { return CameraPoolImpl::instance()->cameras().isEmpty(); });
        V4L2DeviceIo::setInstance(nullptr);
        V4L2CameraList::setSysfsRoot(QString());
    }

    // Creates <root>/<entry>/name, the file from which the camera list gets a device's name. The
    // asserts leave this helper alone; the caller goes on after a failure.
    void addSysfsEntry(const QString &entry, const QByteArray &name)
    {
        ASSERT_TRUE(QDir(sysfs.path()).mkpath(entry));
        QFile file(sysfs.path() + "/" + entry + "/name");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }

    static QByteArray yuyvFrame(QSize size)
    {
        // YUYV takes two bytes per pixel, so 1280x720 gives 1,843,200 bytes. Even bytes are
        // brightness and become 180; odd bytes are colour and stay at the neutral 128, which makes
        // a plain light grey.
        QByteArray bytes(size.width() * size.height() * 2, char(128));
        for (int i = 0; i < bytes.size(); i += 2)
            bytes[i] = char(180);
        return bytes;
    }

    QTemporaryDir sysfs;
    FakeV4L2Device device;
};

// The caller owns the result. With the default camera argument the pool picks the first camera it
// finds.
CameraListener *makeListener(QSize size, double fps, const MediaDeviceInfo &camera = MediaDeviceInfo())
{
    CameraListenerConfig config;
    config.setCamera(camera).setFrameSize(size).setFrameRate(FrameRate::createFrom(fps));
    return CameraListener::createFrom(config, nullptr);
}

} // namespace

TEST_F(CameraPoolTest, OneDeviceServesTwoListenersAtTheLargestSize)
{
    std::unique_ptr<CameraListener> hd(makeListener(QSize(1280, 720), 30.0));
    std::unique_ptr<CameraListener> square(makeListener(QSize(400, 400), 1.0));
    QList<VideoFrame> hdFrames;
    QList<VideoFrame> squareFrames;
    QObject::connect(hd.get(), &CameraListener::videoFrameReady, [&](const VideoFrame &f) { hdFrames.append(f); });
    QObject::connect(square.get(), &CameraListener::videoFrameReady,
                     [&](const VideoFrame &f) { squareFrames.append(f); });
    CameraPool::addCameraListener(hd.get());
    CameraPool::addCameraListener(square.get());

    // Both listeners resolve to the same device, so they share one Camera, which exists as soon as
    // addCameraListener() returns.
    ASSERT_EQ(CameraPoolImpl::instance()->cameras().size(), 1);
    EXPECT_EQ(CameraPoolImpl::instance()->cameras().first()->cameraDeviceId(), "/dev/video0");
    // Streaming starts later than the Camera object appears; a frame has to be pushed after this
    // point to reach the listeners.
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));
    EXPECT_EQ(device.requestedSizes().last(), QSize(1280, 720));

    device.pushFrame(yuyvFrame(QSize(1280, 720)));
    ASSERT_TRUE(testkit::waitUntil([&] { return !hdFrames.isEmpty() && !squareFrames.isEmpty(); }));
    // The listener at the camera's own size gets the frame in its native YUYV, while the one that
    // needs fitting gets NV12. The equal timestamps show that both stem from the same device
    // frame.
    EXPECT_EQ(hdFrames.first().videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::YUYV, QSize(1280, 720)));
    EXPECT_EQ(squareFrames.first().videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::NV12, QSize(400, 400)));
    EXPECT_EQ(squareFrames.first().m_timestamp, hdFrames.first().m_timestamp);

    // Capturing starts before the listeners go, so the removal message cannot slip by.
    testkit::LogCapture log;
    hd.reset();
    square.reset();
    ASSERT_TRUE(testkit::waitUntil([] { return CameraPoolImpl::instance()->cameras().isEmpty(); }));
    EXPECT_TRUE(log.containsSubstring("Removing Camera, cameraDeviceId:"));
    // Waited for separately, because an empty pool does not yet mean the descriptor is closed.
    ASSERT_TRUE(testkit::waitUntil([&] { return device.openDescriptors() == 0; }));

    // A new listener opens the device again, on a new thread.
    std::unique_ptr<CameraListener> again(makeListener(QSize(640, 360), 30.0));
    CameraPool::addCameraListener(again.get());
    // The count includes the first Camera, so 2 means the device was closed and opened anew, not
    // kept.
    ASSERT_TRUE(testkit::waitUntil([&] { return device.openCount() == 2 && device.streaming(); }));
    EXPECT_EQ(device.requestedSizes().last(), QSize(640, 360));
}

TEST_F(CameraPoolTest, ServantThreadsAreNumberedAndNamed)
{
    std::unique_ptr<CameraListener> first(makeListener(QSize(640, 360), 30.0));
    CameraPool::addCameraListener(first.get());
    QStringList names;
    // Servant threads are children of the application object, which is how they are found without
    // access to the Camera.
    for (QObject *child : QCoreApplication::instance()->children()) {
        if (auto *thread = qobject_cast<QThread *>(child))
            names.append(thread->objectName());
    }
    first.reset();
    // The first thread has to be gone before the second scan, or it would be listed twice and
    // names would hold three entries.
    ASSERT_TRUE(testkit::waitUntil([] { return CameraPoolImpl::instance()->cameras().isEmpty(); }));
    std::unique_ptr<CameraListener> second(makeListener(QSize(640, 360), 30.0));
    CameraPool::addCameraListener(second.get());
    for (QObject *child : QCoreApplication::instance()->children()) {
        if (auto *thread = qobject_cast<QThread *>(child))
            names.append(thread->objectName());
    }
    // The thread bears the constructor's short class name and a process-wide number
    // that is never used twice.
    const QString prefix = "CameraServantThread(const QString&, web_cam_kit_impl";
    // Fatal, since the lines below index both entries.
    ASSERT_EQ(names.size(), 2) << names.join(" | ").toStdString();
    ASSERT_TRUE(names.at(0).startsWith(prefix) && names.at(1).startsWith(prefix)) << names.join(" | ").toStdString();
    const int firstNumber = names.at(0).mid(prefix.size()).toInt();
    // toInt() yields 0 for text that is no number, so this also catches a name with anything but a
    // number after the prefix.
    EXPECT_GE(firstNumber, 1);
    EXPECT_EQ(names.at(1).mid(prefix.size()).toInt(), firstNumber + 1);
}

TEST_F(CameraPoolTest, CamerasAreResolvedByIdThenNameThenFirst)
{
    addSysfsEntry("video4", "Second Camera\n");
    const MediaDeviceInfoList cameras = CameraPool::availableCameras();
    // Two cameras plus the default entry, which comes first; index 1 is therefore the first real
    // camera.
    ASSERT_EQ(cameras.size(), 3);
    EXPECT_TRUE(cameras.first().isDefault());

    // The id is unknown, so the name decides. When the name is unknown too, or the device is the
    // default one, the first real camera is taken.
    EXPECT_EQ(CameraPoolImpl::resolveCameraDevice(MediaDeviceInfo("/dev/video9", "Second Camera")).id(),
              "/dev/video4");
    EXPECT_EQ(CameraPoolImpl::resolveCameraDevice(MediaDeviceInfo("/dev/video9", "Gone")).id(), cameras.at(1).id());
    EXPECT_EQ(CameraPoolImpl::resolveCameraDevice(MediaDeviceInfo()).id(), cameras.at(1).id());
}

TEST(CameraPoolWithoutCamerasTest, OnlyTheDefaultEntryAndACriticalLog)
{
    QTemporaryDir empty;
    // This test has no fixture, so it sets the root itself and must put it back at the end.
    V4L2CameraList::setSysfsRoot(empty.path());
    const MediaDeviceInfoList cameras = CameraPool::availableCameras();
    ASSERT_EQ(cameras.size(), 1);
    EXPECT_TRUE(cameras.first().isDefault());
    testkit::LogCapture log;
    EXPECT_TRUE(CameraPoolImpl::resolveCameraDevice(MediaDeviceInfo("/dev/video0", "Cam")).isDefault());
    EXPECT_TRUE(log.containsSubstring("Can't find suitable camera: "));

    // The listener is still registered and simply never receives a frame.
    std::unique_ptr<CameraListener> listener(makeListener(QSize(640, 480), 30.0));
    CameraPool::addCameraListener(listener.get());
    // A Camera is created even with an empty device id; it fails later, when its servant
    // initializes, which is why the message is waited for.
    EXPECT_EQ(CameraPoolImpl::instance()->cameras().size(), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return log.contains("Can't initialize V4L2CameraServant from empty Camera ID"); }));
    listener.reset();
    // The Camera must be gone before the root is reset and the temporary directory is deleted.
    ASSERT_TRUE(testkit::waitUntil([] { return CameraPoolImpl::instance()->cameras().isEmpty(); }));
    V4L2CameraList::setSysfsRoot(QString());
}
