// The camera devices watcher, the camera panel and its menu over the real camera pool,
// whose camera list comes from a temporary sysfs tree and whose devices are simulated.
#include "CameraDevicesWatcher.h"
#include "SelectCameraWidget.h"
#include "impl/CameraDevicesBar.h"
#include "impl/CameraDevicesMenu.h"
#include "impl/CameraDevicesWatcherImpl.h"
#include "impl/CameraViewportWidget.h"
#include "impl/SelectCameraWidgetImpl.h"
#include "impl/Resources.h"
#include "impl/VolumeSlider.h"

#include "VideoFrameData.h"

#include "impl/CameraPoolImpl.h"
#include "impl/linux/V4L2CameraList.h"
#include "widgets/label/MLabel.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeV4L2Device.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <QDataStream>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

namespace {

using namespace media_device_view_kit_impl;

// Gives each test its own empty camera tree and simulated device. Tests add and remove cameras
// through plug and unplug, and the watcher notices at its next poll.
class CameraDevicesTest : public testing::Test
{
protected:
    // The tree and the device must be in place before a test creates a watcher or a panel, because
    // those look for cameras from the start.
    void SetUp() override
    {
        ASSERT_TRUE(sysfs.isValid());
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(sysfs.path());
        device.setModes({{V4L2_PIX_FMT_YUYV, QSize(1280, 720), {30}}});
        V4L2DeviceIo::setInstance(&device);
    }

    void TearDown() override
    {
        // The pool is a singleton that outlives the test, so its cameras have to be gone before
        // the simulated device is withdrawn below; the device itself is destroyed with the
        // fixture.
        testkit::waitUntil([] { return web_cam_kit_impl::CameraPoolImpl::instance()->cameras().isEmpty(); });
        V4L2DeviceIo::setInstance(nullptr);
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(QString());
    }

    // Adds one camera as a directory with a name file, as sysfs shows it. The file is flushed when
    // it goes out of scope, so the name is complete when the helper returns. A failed ASSERT
    // leaves only this helper, not the calling test.
    void plug(const QString &entry, const QByteArray &name)
    {
        ASSERT_TRUE(QDir(sysfs.path()).mkpath(entry));
        QFile file(sysfs.path() + "/" + entry + "/name");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The newline matches how sysfs ends its attributes; the tests expect the name without it.
        file.write(name + "\n");
    }

    void unplug(const QString &entry) { ASSERT_TRUE(QDir(sysfs.path() + "/" + entry).removeRecursively()); }

    // Builds the device the watcher is expected to report for an entry: "video0" gives the id
    // /dev/video0.
    static MediaDeviceInfo camera(const char *entry, const char *name)
    {
        return MediaDeviceInfo(QStringLiteral("/dev/") + QLatin1String(entry), QString::fromUtf8(name));
    }

    // The watcher's next poll: up to a second at the coarse timer's accuracy.
    static bool waitForPoll(const std::function<bool()> &condition)
    {
        return testkit::waitUntil(condition, 5000);
    }

    QTemporaryDir sysfs;
    testkit::FakeV4L2Device device;
};

// Even an empty tree yields a list of one, the default entry, which is then also the current
// device.
TEST_F(CameraDevicesTest, WithoutCamerasOnlyTheSystemSetting)
{
    std::unique_ptr<CameraDevicesWatcher> watcher(CameraDevicesWatcher::createImpl(nullptr));
    ASSERT_EQ(watcher->availableCameraDevices().size(), 1);
    EXPECT_TRUE(watcher->currentCameraDevice().isDefault());
    EXPECT_EQ(watcher->currentCameraDevice().displayName(), QStringLiteral("Use System Setting"));
    auto *impl = static_cast<CameraDevicesWatcherImpl *>(watcher.get());
    EXPECT_EQ(impl->pollTimer()->interval(), 500);
    // Qt keeps very coarse timers only to whole seconds, so an interval of 500 ms does not promise
    // two polls a second.
    EXPECT_EQ(impl->pollTimer()->timerType(), Qt::VeryCoarseTimer);
    EXPECT_TRUE(impl->pollTimer()->isActive());
}

// Follows one preference through absence, arrival, removal and return. The watcher has to remember
// the preferred camera while the default entry stands in for it.
TEST_F(CameraDevicesTest, PreferredCameraLeavesAndComesBack)
{
    plug("video0", "USB Camera");
    std::unique_ptr<CameraDevicesWatcher> watcher(CameraDevicesWatcher::createImpl(nullptr));
    // Both signals append to the same list, so comparing it checks their order as well as their
    // number.
    QList<QByteArray> events;
    QObject::connect(watcher.get(), &CameraDevicesWatcher::availableCameraDevicesChanged,
                     [&] { events.append("available"); });
    QObject::connect(watcher.get(), &CameraDevicesWatcher::currentCameraDeviceChanged,
                     [&] { events.append("current"); });

    // Preferring an absent camera takes the default entry.
    watcher->setPreferredCameraDevice(camera("video4", "Studio Camera"));
    EXPECT_TRUE(watcher->currentCameraDevice().isDefault());
    // The default entry was current before the call too, so there is no change to announce.
    EXPECT_TRUE(events.isEmpty());

    // Plugged in: taken at the next poll, the list announced first.
    plug("video4", "Studio Camera");
    ASSERT_TRUE(waitForPoll([&] { return watcher->currentCameraDevice() == camera("video4", "Studio Camera"); }));
    EXPECT_EQ(events, (QList<QByteArray>{"available", "current"}));
    events.clear();

    // The same preference again changes nothing.
    watcher->setPreferredCameraDevice(camera("video4", "Studio Camera"));
    EXPECT_TRUE(events.isEmpty());

    // Unplugged: the default entry; back: taken again.
    unplug("video4");
    ASSERT_TRUE(waitForPoll([&] { return watcher->currentCameraDevice().isDefault(); }));
    EXPECT_EQ(events, (QList<QByteArray>{"available", "current"}));
    plug("video4", "Studio Camera");
    ASSERT_TRUE(waitForPoll([&] { return watcher->currentCameraDevice() == camera("video4", "Studio Camera"); }));

    // A list change that keeps the current camera announces only the list.
    events.clear();
    plug("video6", "Other Camera");
    ASSERT_TRUE(waitForPoll([&] { return !events.isEmpty(); }));
    // Leaves time for a stray "current" event to arrive before the list is compared.
    testkit::processEventsFor(50);
    EXPECT_EQ(events, QList<QByteArray>{"available"});
}

// Checks the fallback from id to name: with video2 gone, the camera of the same name at video0 is
// taken instead of the default entry.
TEST_F(CameraDevicesTest, SameNamedCameraStandsInForTheGoneOne)
{
    plug("video0", "Twin Camera");
    plug("video2", "Twin Camera");
    std::unique_ptr<CameraDevicesWatcher> watcher(CameraDevicesWatcher::createImpl(nullptr));
    watcher->setPreferredCameraDevice(camera("video2", "Twin Camera"));
    // Both cameras share a name, so the id has to decide here; a match by name alone could just as
    // well give video0.
    EXPECT_EQ(watcher->currentCameraDevice(), camera("video2", "Twin Camera"));
    unplug("video2");
    ASSERT_TRUE(waitForPoll([&] { return watcher->currentCameraDevice() == camera("video0", "Twin Camera"); }));
    // Preferring a camera that is absent under its id but present by name takes that one.
    watcher->setPreferredCameraDevice(camera("video9", "Twin Camera"));
    // No poll is waited for, because the setter chooses at once from the list already known.
    EXPECT_EQ(watcher->currentCameraDevice(), camera("video0", "Twin Camera"));
}

TEST_F(CameraDevicesTest, MenuListsCamerasChecksByIdAndFollowsChangesWhileOpen)
{
    plug("video0", "USB Camera");
    std::unique_ptr<CameraDevicesWatcher> watcher(CameraDevicesWatcher::createImpl(nullptr));
    watcher->setPreferredCameraDevice(camera("video0", "USB Camera"));
    QWidget host;
    CameraDevicesBar bar(watcher.get(), &host);
    EXPECT_EQ(bar.deviceLabel()->text(), QStringLiteral("USB Camera"));
    EXPECT_EQ(bar.deviceLabel()->toolTip(), QStringLiteral("/dev/video0"));
    // Renders a checked action with a trailing "*", so one string comparison covers both text and
    // check mark.
    auto texts = [](const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *action : actions)
            out.append(action->text() + (action->isChecked() ? "*" : ""));
        return out;
    };
    auto *menu = new CameraDevicesMenu(watcher.get(), &bar);
    // Searches again on each call, so the rows seen are the menu's present ones. Direct children
    // only, which leaves out actions that belong to nested objects.
    auto actions = [menu] { return menu->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly); };
    QStringList rows;
    for (const QString &text : texts(actions())) {
        // Actions without text, as separators usually are, would upset the exact comparison below.
        if (!text.isEmpty())
            rows.append(text);
    }
    EXPECT_EQ(rows, (QStringList{"Use System Setting", "USB Camera*"}));

    plug("video2", "Second Camera");
    // The exact text also means the new row is unchecked, since a checked one would read "Second
    // Camera*".
    ASSERT_TRUE(waitForPoll([&] { return texts(actions()).contains(QStringLiteral("Second Camera")); }));
    unplug("video2");
    ASSERT_TRUE(waitForPoll([&] { return !texts(actions()).contains(QStringLiteral("Second Camera")); }));

    // Choosing the system setting hands the empty default device to the watcher.
    QAction *system = nullptr;
    for (QAction *action : actions()) {
        if (action->text() == QStringLiteral("Use System Setting"))
            system = action;
    }
    ASSERT_NE(system, nullptr);
    // The trigger runs its directly connected slots before it returns, so the watcher and the
    // bar's label can be checked without waiting.
    system->trigger();
    EXPECT_TRUE(watcher->currentCameraDevice().isDefault());
    EXPECT_EQ(bar.deviceLabel()->text(), QStringLiteral("Use System Setting"));
    // The menu is a child of bar. Deleting it first is fine, since Qt takes a deleted child off
    // its parent's list.
    delete menu;
}

// Ties the camera listener to visibility: there is none before the window is shown, one while it
// is visible and none after it is hidden.
TEST_F(CameraDevicesTest, PanelPreviewsOnlyWhileShownAndPaintsBlackWithoutFrames)
{
    plug("video0", "USB Camera");
    QWidget window;
    SelectCameraWidget *panel = SelectCameraWidget::createImpl(&window);
    auto *impl = static_cast<SelectCameraWidgetImpl *>(panel);
    QSignalSpy changed(panel, &SelectCameraWidget::currentCameraChanged);
    EXPECT_EQ(impl->cameraListener(), nullptr);
    window.resize(320, 240);
    window.show();
    // The show event reaches the child panel within show(), so the listener exists without running
    // the event loop.
    ASSERT_NE(impl->cameraListener(), nullptr);
    EXPECT_EQ(impl->cameraListener()->config().frameSize(), QSize(1280, 720));
    EXPECT_TRUE(impl->cameraListener()->config().preprocessImageHint());

    impl->viewport()->resize(60, 40);
    // Grabbing renders the widget into an image, and at a pixel ratio of 1 the point (30, 20) is
    // the centre of the 60 x 40 viewport.
    const QImage black = impl->viewport()->grab().toImage();
    EXPECT_EQ(black.pixelColor(30, 20), QColor(Qt::black));
    // With this attribute Qt does not erase the background first, so the viewport has to paint
    // each of its pixels itself, even without a frame.
    EXPECT_TRUE(impl->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));

    panel->setCurrentCamera(camera("video0", "USB Camera"));
    // A choice made by code is announced just like one made by the user, and the running listener
    // moves to the new camera.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(impl->cameraListener()->config().camera(), camera("video0", "USB Camera"));
    window.hide();
    EXPECT_EQ(impl->cameraListener(), nullptr);
}

// The placeholder text follows the camera list: present while the list has no camera, gone after
// one is plugged in and back once it is unplugged.
TEST_F(CameraDevicesTest, APanelWithoutCamerasSaysSoInItsPreviewUntilOneIsPlugged)
{
    QWidget window;
    SelectCameraWidget *panel = SelectCameraWidget::createImpl(&window);
    auto *impl = static_cast<SelectCameraWidgetImpl *>(panel);
    window.resize(320, 240);
    window.show();
    CameraViewportWidget *viewport = impl->viewport();
    EXPECT_EQ(viewport->placeholderText(),
              QStringLiteral("No camera found. Connect one; it shows here as soon as it is found."));
    viewport->resize(300, 120);
    const QImage said = viewport->grab().toImage();
    // Counts the pixels that are not black; on a black background these can only come from the
    // text.
    int lit = 0;
    for (int y = 0; y < said.height(); ++y) {
        for (int x = 0; x < said.width(); ++x)
            lit += said.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "the text is drawn on the black";
    // The corner stays black, so the text is drawn over the background and does not replace it.
    EXPECT_EQ(said.pixelColor(0, 0), QColor(Qt::black));

    plug("video0", "USB Camera");
    // No camera is chosen in this test; finding one is enough to clear the text.
    ASSERT_TRUE(waitForPoll([&] { return viewport->placeholderText().isEmpty(); }));
    const QImage black = viewport->grab().toImage();
    EXPECT_EQ(black.pixelColor(150, 60), QColor(Qt::black));
    unplug("video0");
    ASSERT_TRUE(waitForPoll([&] { return !viewport->placeholderText().isEmpty(); }));
}

// Covers the crop and the caching of the converted picture. At a pixel ratio of 1 the crop takes
// columns 50 to 149 and halves them, so the green band at columns 90 to 109 lands on about 20 to
// 29, with red to its left and blue to its right.
TEST(CameraViewportTest, FrameIsCroppedToTheWidgetAndConvertedOncePerFrame)
{
    // A 200 x 100 frame: a red left half and a blue right half with a green middle band.
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            source.setPixelColor(x, y, Qt::blue);
        // Drawn after the blue half, because the band overlaps it from column 100 to 109.
        for (int x = 90; x < 110; ++x)
            source.setPixelColor(x, y, Qt::green);
    }
    QWidget host;
    CameraViewportWidget viewport(&host);
    viewport.resize(50, 50); // square: the middle 100 x 100 of the frame
    viewport.setVideoFrame(av_media_kit::VideoFrame(av_media_kit::VideoFrameData::createFrom(source), 0, true));
    // Setting a frame only stores it; the picture is made when the widget is next painted.
    EXPECT_TRUE(viewport.picture().isNull());
    const QImage shown = viewport.grab().toImage();
    ASSERT_FALSE(viewport.picture().isNull());
    EXPECT_EQ(viewport.picture().size(), QSize(50, 50) * viewport.devicePixelRatioF());
    // The cache key changes whenever a new image is made, so an equal key after a second grab
    // shows that the picture was reused.
    const qint64 key = viewport.picture().cacheKey();
    viewport.grab();
    EXPECT_EQ(viewport.picture().cacheKey(), key);
    // The crop keeps the centre: green in the middle, red and blue at the edges, no border.
    auto near = [](QColor a, QColor b) {
        // Allows each channel a difference below 40 for conversion and scaling. Red, green and
        // blue still cannot be confused, as they differ by 255 in two channels.
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
               && std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(shown.pixelColor(shown.width() / 2, shown.height() / 2), Qt::green));
    EXPECT_TRUE(near(shown.pixelColor(1, 25), Qt::red));
    EXPECT_TRUE(near(shown.pixelColor(shown.width() - 2, 25), Qt::blue));
    // A new frame drops the picture.
    viewport.setVideoFrame(av_media_kit::VideoFrame(av_media_kit::VideoFrameData::createFrom(source), 1, false));
    EXPECT_TRUE(viewport.picture().isNull());
}

TEST(DeviceTestSoundTest, SixteenBitMonoAt44100HzOfAboutTwoSeconds)
{
    QFile file(Resources::testSoundResourceName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The canonical header has 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
    // the head of the data chunk.
    ASSERT_GE(wav.size(), 44);
    QDataStream in(wav);
    // RIFF stores numbers in little-endian order, while QDataStream reads big-endian by default.
    in.setByteOrder(QDataStream::LittleEndian);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    quint16 format, channels, bits;
    quint32 rate;
    // Skips the 12 bytes of RIFF and WAVE and the 8 bytes of the format chunk's id and size, which
    // leads to the format tag at offset 20.
    in.skipRawData(20);
    in >> format >> channels >> rate;
    // Skips the byte rate (4) and the block alignment (2), from offset 28 to the bits per sample
    // at 34.
    in.skipRawData(6);
    in >> bits;
    // Format 1 is uncompressed PCM.
    EXPECT_EQ(format, 1);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16);
    // Mono 16-bit sound takes 88,200 bytes a second, so 2.1 seconds are 185,220 bytes after the
    // header.
    const double seconds = (wav.size() - 44) / (44100.0 * 2);
    EXPECT_NEAR(seconds, 2.1, 0.1);
}

TEST(VolumeSliderTest, VolumesClampAndRound)
{
    QWidget host;
    VolumeSlider slider(&host);
    EXPECT_EQ(slider.volumeInFormattedPercent(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(slider.volume(), 1.0);
    struct Case
    {
        double set;
        int value;
        double read;
        const char *text;
    };
    // Each row gives the volume set, the slider's percent, the volume read back and the text.
    // 0.455 rounds up to 46 and 0.454 down to 45; negative values and NaN end at 0, infinity at
    // 200.
    const Case cases[] = {{2.5, 200, 2.0, "200%"},  {-0.3, 0, 0.0, "0%"},    {0.456, 46, 0.46, "46%"},
                          {0.455, 46, 0.46, "46%"}, {0.454, 45, 0.45, "45%"}, {1.0, 100, 1.0, "100%"},
                          {qQNaN(), 0, 0.0, "0%"},  {qInf(), 200, 2.0, "200%"}};
    for (const Case &c : cases) {
        // Adds the volume being set to a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.set);
        slider.setVolume(c.set);
        EXPECT_EQ(slider.slider()->value(), c.value);
        EXPECT_DOUBLE_EQ(slider.volume(), c.read);
        EXPECT_EQ(slider.volumeInFormattedPercent(), QString::fromLatin1(c.text));
    }
}

} // namespace
