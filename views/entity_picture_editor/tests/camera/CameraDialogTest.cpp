/*
 * Runs the camera dialog of a complete editor against a simulated video device. The fixture
 * prepares the device list and the device before the editor exists, because the camera button's
 * state is checked when its row is made. Tests open the dialog through that button, push frames by
 * hand and look at the preview, the shot and the picture model. Much of this crosses the event
 * loop, so such results are awaited with waitUntil. Teardown deletes the editor before it detaches
 * the device.
 */
#include "../fixtures/RecordingNeeds.h"

#include "EntityPictureEditor.h"
#include "impl/ActionsView.h"
#include "impl/CentralWidget.h"
#include "impl/EntityPictureEditorImpl.h"
#include "impl/camera/CameraDialog.h"
#include "impl/camera/CameraView.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

#include "CameraListener.h"
#include "impl/CameraPoolImpl.h"
#include "impl/linux/V4L2CameraList.h"
#include "palette/MPalette.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeV4L2Device.h"
#include "widgets/button/MButton.h"
#include "widgets/combo_box/MComboBox.h"
#include "widgets/overlay_widget/OverlayWidget.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

using namespace entity_picture_editor_impl;
using testkit::FakeV4L2Device;

namespace {

constexpr QSize CameraSize(640, 480);

// One simulated camera, "USB Camera", behind the camera kit's system-call seam, and an
// editor whose stored picture is a grey square.
class CameraDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sysfs.isValid());
        ASSERT_TRUE(QDir(sysfs.path()).mkpath("video0"));
        QFile name(sysfs.path() + "/video0/name");
        ASSERT_TRUE(name.open(QIODevice::WriteOnly));
        name.write("USB Camera\n");
        // Closing flushes the name to disk before the camera list reads it.
        name.close();
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(sysfs.path());
        // The one mode on offer: YUYV at 640 by 480 with 30 frames per second.
        device.setModes({{V4L2_PIX_FMT_YUYV, CameraSize, {30}}});
        V4L2DeviceIo::setInstance(&device);

        QImage stored(40, 40, QImage::Format_ARGB32);
        stored.fill(Qt::gray);
        needs = new RecordingNeeds(stored);
        editor = EntityPictureEditor::createInstance(needs, nullptr);
        // Hands the recorder to the editor, so deleting the editor deletes it too.
        needs->setParent(editor);
        editor->resize(940, 540);
        editor->show();
    }

    void TearDown() override
    {
        delete editor;
        // Every camera closes before the device goes away.
        EXPECT_TRUE(
            testkit::waitUntil([] { return web_cam_kit_impl::CameraPoolImpl::instance()->cameras().isEmpty(); }));
        // The static pointer to the device must go before the fixture, which owns the device, is
        // destroyed.
        V4L2DeviceIo::setInstance(nullptr);
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(QString());
    }

    ActionsView *actions() const
    {
        return static_cast<EntityPictureEditorImpl *>(editor.data())->centralWidget()->actionsView();
    }
    PictureModel *pictures() const
    {
        return static_cast<EntityPictureEditorImpl *>(editor.data())->model()->pictureModel();
    }

    CameraDialog *openDialog()
    {
        actions()->loadPictureFromCameraButton()->click();
        const QList<CameraDialog *> dialogs = editor->findChildren<CameraDialog *>();
        EXPECT_EQ(dialogs.size(), 1);
        // Null instead of an out-of-range access when no dialog opened, so callers can assert on
        // it.
        return dialogs.value(0);
    }

    // One frame of the given brightness.
    void pushFrame(uchar luma)
    {
        // YUYV takes two bytes per pixel, here 640 * 480 * 2 = 614400. Odd offsets hold the colour
        // parts, and 128 is neutral, so the frame is grey.
        QByteArray bytes(CameraSize.width() * CameraSize.height() * 2, char(128));
        // Even offsets are the brightness samples, one per pixel.
        for (int i = 0; i < bytes.size(); i += 2)
            bytes[i] = char(luma);
        device.pushFrame(bytes);
    }

    QTemporaryDir sysfs;
    FakeV4L2Device device;
    QPointer<EntityPictureEditor> editor;
    RecordingNeeds *needs = nullptr;
};

} // namespace

TEST_F(CameraDialogTest, OpensInAnOverlayAndStartsTheFirstCameraByItself)
{
    ASSERT_TRUE(actions()->loadPictureFromCameraButton()->isEnabled());
    CameraDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Camera | User Picture Editor"));
    EXPECT_EQ(dialog->shotButton()->text(), QStringLiteral("Shot"));

    OverlayWidget *overlay = nullptr;
    // The overlay need not be the direct parent, so the whole parent chain is searched.
    for (QWidget *w = dialog->parentWidget(); w && !overlay; w = w->parentWidget())
        overlay = qobject_cast<OverlayWidget *>(w);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->hostedWidget(), dialog);
    EXPECT_EQ(overlay->maximizePolicy(), OverlayWidget::MaximizeIfSizeHintTooWide);
    EXPECT_EQ(overlay->hostedWidgetMargin(), 4);

    // The pool's list: the system default first, then the camera found.
    MComboBox *cameras = dialog->cameraComboBox();
    // Two entries for one simulated camera; the assertion protects the item reads below.
    ASSERT_EQ(cameras->count(), 2);
    EXPECT_EQ(cameras->itemText(0), QStringLiteral("Use System Setting"));
    EXPECT_EQ(cameras->itemText(1), QStringLiteral("USB Camera"));
    EXPECT_EQ(cameras->itemData(1, Qt::UserRole).toString(), QStringLiteral("/dev/video0"));
    EXPECT_EQ(cameras->itemData(1, Qt::UserRole + 1).toString(), QStringLiteral("USB Camera"));

    // The first camera starts one event-loop turn later, with the dialog's own settings.
    EXPECT_EQ(dialog->cameraView()->cameraListener(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->cameraView()->cameraListener() != nullptr; }));
    const CameraListenerConfig &config = dialog->cameraView()->cameraListener()->config();
    EXPECT_TRUE(config.camera().isDefault());
    // The size the dialog asks for; the simulated device offers only 640 by 480 and streams all
    // the same.
    EXPECT_EQ(config.frameSize(), QSize(1280, 960));
    EXPECT_EQ(config.frameRate(), av_media_kit::FrameRate::createFrom(30.0));
    EXPECT_TRUE(config.preprocessImageHint());
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));
}

TEST_F(CameraDialogTest, AShotWaitsForTheFirstFrameAndBecomesThePicture)
{
    // Guarded, because a successful shot deletes the dialog during the test.
    QPointer<CameraDialog> dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy shots(dialog.data(), &CameraDialog::imageShotFromCamera);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));

    // Too early: nothing to shoot, and the stored picture stays.
    EXPECT_FALSE(dialog->shotButton()->isEnabled());
    // Calls the slot directly, since a click on a disabled button would do nothing.
    dialog->onShotButtonClicked();
    // Gives a wrongly accepted shot time to show before its absence is checked.
    testkit::processEventsFor(20);
    EXPECT_FALSE(dialog.isNull());
    EXPECT_TRUE(shots.isEmpty());
    EXPECT_FALSE(pictures()->isModified());

    pushFrame(200);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->shotButton()->isEnabled(); }));
    CameraView *view = dialog->cameraView();
    EXPECT_EQ(view->frameImage().height(), view->height()) << "the preview is scaled to the view's height";
    // Kept before the shot, as the view goes away with the dialog.
    const QImage frame = view->frameImage();

    dialog->shotButton()->click();
    // No waiting here: the signal has to come during the click.
    ASSERT_EQ(shots.size(), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(testkit::waitUntil([&] { return editor->findChildren<OverlayWidget *>().isEmpty(); }))
        << "the overlay went with the dialog";
    // The shot is the preview's frame as scaled for the view, not a separate capture from the
    // device.
    EXPECT_EQ(pictures()->originalPicture(), frame);
    EXPECT_TRUE(pictures()->isModified());
    // The picture has changed in the model, but the recorder has seen no update.
    EXPECT_TRUE(needs->updates->isEmpty());
}

TEST_F(CameraDialogTest, ASwitchedCameraShowsTheLastFrameUntilItDelivers)
{
    CameraDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));
    pushFrame(90);
    ASSERT_TRUE(testkit::waitUntil([&] { return !dialog->cameraView()->frameImage().isNull(); }));
    const QImage last = dialog->cameraView()->frameImage();
    // Followed as an object, not by its address: a new listener may reuse the old one's.
    const QPointer<CameraListener> first = dialog->cameraView()->cameraListener();
    ASSERT_FALSE(first.isNull());

    // Entry 1 is the simulated camera by its own id; entry 0 was the system default, so the switch
    // changes the camera's id even though both lead to the same device.
    dialog->cameraComboBox()->setCurrentIndex(1);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->cameraView()->camera().id() == "/dev/video0"; }));
    EXPECT_TRUE(first.isNull()) << "the first camera's listener is gone";
    EXPECT_NE(dialog->cameraView()->cameraListener(), nullptr);
    // No frame has been pushed since the switch, so the preview can only be the old one, and the
    // shot button stays usable.
    EXPECT_EQ(dialog->cameraView()->frameImage(), last);
    EXPECT_TRUE(dialog->shotButton()->isEnabled());
}

TEST_F(CameraDialogTest, TheStubIsRedrawnForANewSizeAndPalette)
{
    CameraDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    CameraView *view = dialog->cameraView();
    ASSERT_TRUE(testkit::waitUntil([&] { return view->isVisible() && view->width() > 40; }));
    // grab() paints the view at once, and painting is what creates the stub.
    view->grab();
    ASSERT_FALSE(view->stubImage().isNull());
    // Bounding by the view's size changes nothing only when the stub fits in both directions:
    // 100x80 in a view of 120x90 stays 100x80.
    EXPECT_EQ(view->stubImage().size().boundedTo(view->size()), view->stubImage().size());

    view->resize(view->width() - 20, view->height() - 20);
    EXPECT_TRUE(view->stubImage().isNull());
    view->grab();
    EXPECT_FALSE(view->stubImage().isNull());

    MPalette *palette = MPalette::instance(view);
    const bool wasDark = palette->isDark();
    palette->setDarkColors(palette->tone());
    EXPECT_TRUE(view->stubImage().isNull());
    view->grab();
    EXPECT_FALSE(view->stubImage().isNull());
    // Restores light colours when the test found them; dark ones are still in place.
    if (!wasDark)
        palette->setLightColors(palette->tone());
}

TEST_F(CameraDialogTest, ACameraThatWentAwayDisablesTheButton)
{
    // Removed after the editor has enabled the button, so only the click can discover the loss.
    ASSERT_TRUE(QDir(sysfs.path() + "/video0").removeRecursively());
    MButton *camera = actions()->loadPictureFromCameraButton();
    ASSERT_TRUE(camera->isEnabled()) << "checked when the row was made";
    camera->click();
    EXPECT_FALSE(camera->isEnabled());
    EXPECT_TRUE(editor->findChildren<CameraDialog *>().isEmpty());
}
