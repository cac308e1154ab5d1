/*
 * Runs the complete editor window against a recording host: a test opens it with a stored or a
 * null picture, changes models, presses keys or clicks buttons, and then checks models, widgets
 * and the list of pictures handed to the host. Transformations run on the global thread pool and
 * their results arrive through the event loop, so checks of a transformed picture come after
 * settle(). The fixture replaces two process-wide hooks, the camera root and the open-file dialog,
 * and resets them once the editor is gone. Closing may destroy the editor and the host object with
 * it, so tests that outlive the window keep their own share of the update list.
 */
#include "../fixtures/RecordingNeeds.h"
#include "../fixtures/SelectionFrame.h"

#include "EntityPictureEditor.h"
#include "impl/ActionsView.h"
#include "impl/CentralWidget.h"
#include "impl/CurrentViewToolbar.h"
#include "impl/EntityPictureEditorImpl.h"
#include "impl/FilterWidget.h"
#include "impl/FiltersView.h"
#include "impl/PictureView.h"
#include "impl/PicturesController.h"
#include "impl/UserPictureDeleteConfirmDialog.h"
#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FilterModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "impl/linux/V4L2CameraList.h"
#include "testkit/EventLoopWait.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/impl/MMenuParts.h"
#include "widgets/toast/Toast.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace entity_picture_editor_impl;

namespace {

// Every pixel has the same colour, so a test can read the expected value wherever the crop or the
// zoom has moved. The default is twice as wide as high, which leaves the crop room to move
// sideways.
QImage picture(QSize size = QSize(1000, 500), QRgb colour = qRgb(200, 120, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// SetUp() fills this by position from the dialog's arguments. All three fields are strings, so
// changing their order would still compile and would mix them up.
struct OpenFileDialogCall
{
    QString caption;
    QString folder;
    QString filter;
};

// The editor as the hosts make it: the host a child of the window, the window shown.
// The machine has no camera, and the open-file dialog answers with `nextPath`.
class EditorWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The camera list is about to be pointed at this directory, so it has to exist. It stays
        // empty, which is what makes the machine one without a camera.
        ASSERT_TRUE(noCameras.isValid());
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(noCameras.path());
        // The lambda reads `nextPath` when the dialog is asked for, not now, so a test can set it
        // after open(). While it is unset the answer is an empty path, which counts as cancelling.
        // It captures the fixture, so it must be taken out again before the fixture dies.
        ActionsView::setOpenFileDialog([this](const QString &caption, const QString &folder, const QString &filter) {
            dialogCalls.append({caption, folder, filter});
            return nextPath;
        });
    }

    // The editor goes first and settle() lets its remaining work run out while the replaced hooks
    // are still in place. If a test has already closed the window for good, the QPointer is null
    // and the delete does nothing.
    void TearDown() override
    {
        delete editor;
        settle();
        ActionsView::setOpenFileDialog(nullptr);
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(QString());
    }

    // Brings up the window with `stored` as the host's picture and `allowed` as the right to
    // change it. On return the first edited picture and the previews have been computed.
    void open(const QImage &stored, bool allowed = true)
    {
        needs = new RecordingNeeds(stored, allowed);
        editor = EntityPictureEditor::createInstance(needs, nullptr);
        // The editor needs the host object in order to be made, so the parent can only be set
        // afterwards. From here on the editor's destruction destroys `needs` too, and the pointer
        // must not be used after that.
        needs->setParent(editor);
        editor->resize(940, 540);
        editor->show();
        settle();
    }

    // Runs until no transformation is left and every result has reached the model (a
    // result may start new work, so twice in a row with nothing running).
    static void settle()
    {
        // The limit of 50 rounds ends the loop even if work keeps starting new work. Normally two
        // quiet rounds in a row end it much earlier.
        int quietRounds = 0;
        for (int round = 0; round < 50 && quietRounds < 2; ++round) {
            // Waiting for the workers comes first, so that what they have posted is already queued
            // when the next lines deliver it.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // The test body runs outside any event loop, where processEvents() leaves
            // deleteLater() requests pending. Asking for them by type is what really destroys
            // closed dialogs and a closed editor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Delivering a result may have started another transformation. In that case a thread
            // is active and the count goes back to 0, so a quiet round before it no longer counts.
            quietRounds = QThreadPool::globalInstance()->activeThreadCount() == 0 ? quietRounds + 1 : 0;
        }
    }

    // The static cast relies on createInstance() returning an EntityPictureEditorImpl. Once the
    // window has been destroyed this yields null, so tests check `editor` before they use the
    // accessors below.
    EntityPictureEditorImpl *impl() const { return static_cast<EntityPictureEditorImpl *>(editor.data()); }
    Model *model() const { return impl()->model(); }
    PictureModel *pictures() const { return model()->pictureModel(); }
    ActionsView *actions() const { return impl()->centralWidget()->actionsView(); }
    AdjustmentModel *adjustment(AdjustmentType type) const
    {
        return model()->adjustmentsModel()->getAdjustmentModel(type);
    }
    QImage preview(FilterId filterId) const
    {
        return model()->filtersModel()->getFilterModelByFilterEnum(filterId)->image();
    }

    // The event goes straight to the editor and is handled before this returns, so no keyboard
    // focus is needed. Work that the key starts may still be running, and the caller settles if it
    // needs the result.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(editor, &event);
    }

    // A failed assertion leaves only this helper: a disabled button is reported, but the calling
    // test goes on without the click.
    void click(MButton *button)
    {
        ASSERT_TRUE(button->isEnabled());
        button->click();
        settle();
    }

    QTemporaryDir noCameras;
    QString nextPath;
    QList<OpenFileDialogCall> dialogCalls;
    // Turns null by itself when the window is destroyed, which is how the closing tests tell a
    // destroyed window from a hidden one.
    QPointer<EntityPictureEditor> editor;
    // Belongs to the editor after open() and is left dangling when the editor goes.
    RecordingNeeds *needs = nullptr;
};

} // namespace

// With a null stored picture only loading from disk is on offer, and both ways of saving hand
// nothing to the host.
TEST_F(EditorWindowTest, AnEntityWithoutAPicture)
{
    open(QImage());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("User Picture Editor"));
    EXPECT_EQ(editor->sizeHint(), QSize(940, 540));
    EXPECT_EQ(needs->parent(), editor.data());
    EXPECT_TRUE(pictures()->originalPicture().isNull());
    EXPECT_TRUE(pictures()->editedPicture().isNull());
    for (FilterId filterId : FilterId::all())
        EXPECT_TRUE(preview(filterId).isNull()) << filterId.value();
    EXPECT_FALSE(actions()->saveButton()->isEnabled());
    EXPECT_FALSE(actions()->deletePictureButton()->isEnabled());
    EXPECT_FALSE(actions()->resetButton()->isEnabled());
    EXPECT_FALSE(actions()->loadPictureFromCameraButton()->isEnabled()) << "no camera on this machine";
    EXPECT_TRUE(actions()->loadPictureFromDiskButton()->isEnabled());

    // Without a picture nothing is saved: removing the stored picture is the delete
    // button's alone.
    impl()->picturesController()->saveEntityPictureAsync();
    // The callback has to run once even when there is nothing to save, because the caller learns
    // only from it that saving is over.
    int done = 0;
    impl()->picturesController()->saveEntityPicture([&] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(needs->updates->isEmpty());
}

// Task ids serve as proof of recomputation here: an unchanged list means that no new
// transformation was started for that picture, which comparing pixels alone could not show.
TEST_F(EditorWindowTest, TheEditedPictureAndThePreviewsFollowTheirOwnChanges)
{
    open(picture());
    EXPECT_EQ(pictures()->editedPicture().size(), QSize(1000, 500));
    EXPECT_EQ(pictures()->editedPicture().pixel(0, 0), qRgb(200, 120, 40));
    // The view has already placed its crop frame on the edited picture, without any action by the
    // user.
    EXPECT_TRUE(pictures()->editedPictureCropArea().isValid());
    for (FilterId filterId : FilterId::all())
        EXPECT_EQ(preview(filterId).size(), QSize(80, 80)) << filterId.value();
    // Pixel (40, 40) lies in the middle of the 80 x 80 preview. The source colour 200, 120, 40
    // becomes one grey level, 104, in all three channels.
    EXPECT_EQ(preview(FilterId::Grayscale).pixel(40, 40), qRgb(104, 104, 104));

    PicturesController *controller = impl()->picturesController();
    // Both lists are copied before the first change, so that they can be compared with the
    // controller's later ones.
    const QList<qint64> previewTasks = controller->filterPictureTaskResults(FilterId::Sepia).taskIds();
    const QList<qint64> editedTasks = controller->editedPictureTaskResults().taskIds();

    // Brightness by the tone bands: 200 -> 255, 120 -> 228, 40 -> 64; previews stay.
    adjustment(AdjustmentType::Brightness)->setValue(100);
    settle();
    EXPECT_EQ(pictures()->editedPicture().pixel(10, 10), qRgb(255, 228, 64));
    EXPECT_NE(controller->editedPictureTaskResults().taskIds(), editedTasks);
    EXPECT_EQ(controller->filterPictureTaskResults(FilterId::Sepia).taskIds(), previewTasks);

    // A filter choice recomputes only the edited picture as well.
    model()->filtersModel()->setCurrentFilter(FilterId::Grayscale);
    settle();
    EXPECT_EQ(controller->filterPictureTaskResults(FilterId::Sepia).taskIds(), previewTasks);

    // The zoom changes both, the previews without the colour adjustments.
    adjustment(AdjustmentType::Zoom)->setValue(150);
    settle();
    EXPECT_NE(controller->filterPictureTaskResults(FilterId::Sepia).taskIds(), previewTasks);
    // 150 % of 1000 x 500 is 1500 x 750: the edited picture really grows, it is not just shown
    // larger.
    EXPECT_EQ(pictures()->editedPicture().size(), QSize(1500, 750));
    // Brightness still stands at 100, which would turn this colour into 255, 228, 64. The
    // unchanged colour shows that previews leave it out.
    EXPECT_EQ(preview(FilterId::NoFilter).pixel(40, 40), qRgb(200, 120, 40));
}

// Sets two values with no event processing between them, so the first result cannot reach the
// model before the second value replaces it.
TEST_F(EditorWindowTest, OnlyTheLastOfQuickChangesReachesThePicture)
{
    open(picture());
    adjustment(AdjustmentType::Brightness)->setValue(100);
    adjustment(AdjustmentType::Brightness)->setValue(-100);
    // This is checked before settle(), while the second transformation is still listed. Two ids
    // would mean that the replaced one is still being tracked.
    EXPECT_EQ(impl()->picturesController()->editedPictureTaskResults().taskIds().size(), 1)
        << "the first transformation was cancelled and forgotten";
    settle();
    // -100: 200 -> 150 and 120 -> 90 (highlights and mid-tones by a quarter), 40 -> 0.
    EXPECT_EQ(pictures()->editedPicture().pixel(10, 10), qRgb(150, 90, 0));
}

// Goes through the key handling of the window: copying takes the edited picture, while pasting
// replaces the original one and counts as a change.
TEST_F(EditorWindowTest, CopyAndPaste)
{
    open(picture(QSize(60, 30)));
    press(Qt::Key_C);
    // Comparing two QImages takes their format into account, so the edited picture is converted to
    // ARGB32 to leave only the pixels to differ.
    EXPECT_EQ(QApplication::clipboard()->image(), pictures()->editedPicture().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 30)) << "uncropped";

    // The text replaces the copied picture on the clipboard, so this paste finds no image and has
    // to leave the model alone.
    QApplication::clipboard()->setText(QStringLiteral("no picture"));
    press(Qt::Key_V);
    settle();
    EXPECT_FALSE(pictures()->isModified());

    // Size and colour both differ from the stored picture, so the checks below cannot pass on the
    // old one.
    QApplication::clipboard()->setImage(picture(QSize(40, 40), qRgb(0, 255, 0)));
    press(Qt::Key_V);
    settle();
    EXPECT_EQ(pictures()->originalPicture().size(), QSize(40, 40));
    EXPECT_TRUE(pictures()->isModified());
    EXPECT_EQ(pictures()->editedPicture().pixel(0, 0), qRgb(0, 255, 0));
}

TEST_F(EditorWindowTest, CopyWithoutAPictureEmptiesTheClipboardImage)
{
    open(QImage());
    // Puts a picture on the clipboard first, so that a null image afterwards can only come from
    // the copy.
    QApplication::clipboard()->setImage(picture(QSize(4, 4)));
    press(Qt::Key_C);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

// Takes the same button through a cancelled dialog, an unreadable file and a good file. The order
// matters, as the first two must leave the picture unmodified for the third to start from.
TEST_F(EditorWindowTest, FilesFromTheOpenDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage stored = picture();
    open(stored);

    // Cancelled: nothing happens.
    click(actions()->loadPictureFromDiskButton());
    ASSERT_EQ(dialogCalls.size(), 1);
    EXPECT_EQ(dialogCalls[0].caption, QStringLiteral("Open Image"));
    EXPECT_EQ(dialogCalls[0].folder, QDir::homePath());
    EXPECT_EQ(dialogCalls[0].filter, QStringLiteral("Image Files (*.png *.jpg *.jpeg *.bmp)"));
    EXPECT_FALSE(pictures()->isModified());

    // A file that is no picture is reported and changes nothing; a save afterwards does
    // not delete the stored picture.
    nextPath = dir.filePath("broken.png");
    {
        // The inner scope closes the file, which writes out its buffered bytes before the editor
        // opens it.
        QFile file(nextPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG but nothing after it");
    }
    click(actions()->loadPictureFromDiskButton());
    // The loader keeps its own state, so the test waits for that to end and then settles once more
    // for whatever the finished load has set off.
    ASSERT_TRUE(testkit::waitUntil([&] { return !model()->pictureLoader()->isLoading(); }));
    settle();
    EXPECT_EQ(editor->findChildren<Toast *>().size(), 1);
    EXPECT_EQ(pictures()->originalPicture(), stored);
    EXPECT_FALSE(pictures()->isModified());
    EXPECT_FALSE(actions()->saveButton()->isEnabled());
    // Calls the controller directly, because the save button is disabled while nothing is
    // modified.
    impl()->picturesController()->saveEntityPictureAsync();
    settle();
    ASSERT_EQ(needs->updates->size(), 1);
    EXPECT_FALSE((*needs->updates)[0].isNull()) << "the stored picture is saved again, not removed";

    // A picture: enables save but not reset, and reset keeps the loaded picture.
    nextPath = dir.filePath("loaded.png");
    ASSERT_TRUE(picture(QSize(50, 70), qRgb(1, 2, 3)).save(nextPath));
    click(actions()->loadPictureFromDiskButton());
    // The size tells the new picture from the stored one, which is 1000 x 500.
    ASSERT_TRUE(testkit::waitUntil([&] { return pictures()->originalPicture().size() == QSize(50, 70); }));
    settle();
    EXPECT_TRUE(pictures()->isModified());
    EXPECT_TRUE(actions()->saveButton()->isEnabled());
    EXPECT_FALSE(actions()->resetButton()->isEnabled());
    // The loaded picture alone does not enable reset. This adjustment does, and without it the
    // click below would fail on a disabled button.
    adjustment(AdjustmentType::Contrast)->setValue(10);
    click(actions()->resetButton());
    EXPECT_EQ(pictures()->originalPicture().size(), QSize(50, 70));
    EXPECT_EQ(adjustment(AdjustmentType::Contrast)->value(), 0);
}

// Three things decide about the buttons: what the model holds as changed, whether the host grants
// the right, and whether it has a stored picture. Each is varied while the same buttons are
// watched.
TEST_F(EditorWindowTest, TheButtonsFollowTheModelAndTheHost)
{
    open(QImage());
    MButton *save = actions()->saveButton();
    MButton *reset = actions()->resetButton();
    MButton *remove = actions()->deletePictureButton();

    impl()->setEntityPicture(QImage());
    EXPECT_FALSE(pictures()->isModified()) << "a null picture from the host is no picture";
    impl()->setEntityPicture(picture(QSize(30, 30)));
    settle();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_FALSE(remove->isEnabled()) << "the host stores no picture";

    // setAllowed() takes effect on the button at once; no settle() is needed between the call and
    // the check.
    needs->setAllowed(false);
    EXPECT_FALSE(save->isEnabled());
    needs->setAllowed(true);
    EXPECT_TRUE(save->isEnabled());

    // Only adjustment, filter and picture events re-evaluate the buttons.
    needs->allowed = false;
    pictures()->setEditedPictureCropArea(QRect(1, 1, 20, 20));
    EXPECT_TRUE(save->isEnabled());
    // The filter event makes the editor ask for the right, so save goes off. Reset goes on, since
    // it depends on the changed filter and not on the right.
    model()->filtersModel()->setCurrentFilter(FilterId::WarmTint);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(reset->isEnabled());
    needs->setAllowed(true);
    EXPECT_TRUE(save->isEnabled());

    // Here the host's own stored picture changes, unlike setEntityPicture() above, which only
    // offers a picture to be saved. That is why delete becomes available and save does not.
    needs->store(picture(QSize(20, 20)));
    settle();
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_FALSE(save->isEnabled()) << "the host's new picture cleared every change";
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_EQ(model()->filtersModel()->currentFilter(), FilterId::NoFilter);
}

// What the host receives is the crop of the edited picture in that picture's own pixels, with the
// filter applied, and not the scaled image shown in the view.
TEST_F(EditorWindowTest, SavingHandsTheCropAtFullResolution)
{
    open(picture());
    model()->filtersModel()->setCurrentFilter(FilterId::Grayscale);
    settle();
    // Taken before the save, so the size handed over is compared with the crop that was in force
    // at the click.
    const QRect crop = pictures()->editedPictureCropArea();
    ASSERT_TRUE(crop.isValid());
    click(actions()->saveButton());
    ASSERT_EQ(needs->updates->size(), 1);
    EXPECT_EQ((*needs->updates)[0].size(), crop.size());
    EXPECT_EQ((*needs->updates)[0].pixel(5, 5), qRgb(104, 104, 104));

    // The right is asked again when the picture is ready.
    impl()->picturesController()->saveEntityPictureAsync();
    // The right is withdrawn after the save has begun but before settle() delivers its result. The
    // count stays at the 1 from the first save.
    needs->allowed = false;
    settle();
    EXPECT_EQ(needs->updates->size(), 1);
}

// Covers the ways a close can end: hidden at once without changes, held open by the question,
// dismissed, and finally destroyed by Don't Save.
TEST_F(EditorWindowTest, ClosingAsksOnlyAboutRealChanges)
{
    open(picture());
    // A second owner of the list: `needs` is destroyed with the editor, but the list must still be
    // readable at the end.
    const std::shared_ptr<QList<QImage> > handed = needs->updates;
    // Moving the crop is no change.
    pictures()->setEditedPictureCropArea(QRect(100, 0, 500, 500));
    editor->close();
    settle();
    EXPECT_FALSE(editor->isVisible());
    // The window is only hidden at this point. The editor object still exists, so impl() can be
    // used and the window can be shown again.
    EXPECT_EQ(impl()->unsavedChangesBox(), nullptr);

    editor->show();
    model()->filtersModel()->setCurrentFilter(FilterId::Sepia);
    // No settle() comes before the close: the filter choice counts as a change at once, even
    // though its picture is still to be computed.
    editor->close();
    settle();
    ASSERT_NE(impl()->unsavedChangesBox(), nullptr);
    EXPECT_TRUE(editor->isVisible());

    // Dismissed without an answer: the window stays as it was and asks again.
    delete impl()->unsavedChangesBox();
    settle();
    // An assertion rather than an expectation, since the next lines dereference the editor.
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(model()->filtersModel()->currentFilter(), FilterId::Sepia);
    editor->close();
    ASSERT_NE(impl()->unsavedChangesBox(), nullptr);

    // After this the editor destroys itself, so impl(), model() and `needs` must not be used any
    // more; only `handed` remains.
    impl()->unsavedChangesBox()->dontSaveAction()->trigger();
    settle();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(handed->isEmpty()) << "Don't Save hands nothing over";
}

// The adjustment's transformation may still be running when the window closes, yet saving must end
// in one update, neither none nor two.
TEST_F(EditorWindowTest, SaveOnCloseHandsExactlyOnePicture)
{
    open(picture());
    const std::shared_ptr<QList<QImage> > handed = needs->updates;
    adjustment(AdjustmentType::Saturation)->setValue(40);
    editor->close();
    ASSERT_NE(impl()->unsavedChangesBox(), nullptr);
    EXPECT_TRUE(impl()->unsavedChangesBox()->saveAction()->isVisible());
    impl()->unsavedChangesBox()->saveAction()->trigger();
    // Saving finishes asynchronously and the window goes away only afterwards. Each try settles
    // first, so that the worker's result and the deferred deletion both get their turn.
    ASSERT_TRUE(testkit::waitUntil([&] {
        settle();
        return editor.isNull();
    }));
    ASSERT_EQ(handed->size(), 1);
    EXPECT_FALSE(handed->first().isNull());
}

// The right is missing from the start, so the question still appears for a changed picture but
// offers no way to save it.
TEST_F(EditorWindowTest, WithoutTheRightClosingOnlyDiscards)
{
    open(picture(), false);
    impl()->setEntityPicture(picture(QSize(30, 30)));
    settle();
    editor->close();
    ASSERT_NE(impl()->unsavedChangesBox(), nullptr);
    EXPECT_FALSE(impl()->unsavedChangesBox()->saveAction()->isVisible());
    EXPECT_TRUE(impl()->unsavedChangesBox()->dontSaveAction()->isVisible());

    // Even an answer given before the right went away hands nothing over.
    int done = 0;
    // Asks for the save directly, as the box offers no save action here. The callback still runs
    // once, so a caller waiting for it is not left hanging.
    impl()->picturesController()->saveEntityPicture([&] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(needs->updates->isEmpty());
}

// Opens the confirmation three times: cancelled, confirmed after the right has been lost, and
// confirmed with the right. Only the last reaches the host.
TEST_F(EditorWindowTest, DeletingTheStoredPictureIsConfirmed)
{
    open(picture());
    MButton *remove = actions()->deletePictureButton();
    // Expects exactly one dialog, so an earlier one must be gone by now; that is why settle()
    // follows each trigger below. The lambda returns a value, which rules out ASSERT macros inside
    // it, so an empty list gives null and the caller asserts.
    const auto confirmation = [&] {
        click(remove);
        const auto dialogs = editor->findChildren<UserPictureDeleteConfirmDialog *>();
        EXPECT_EQ(dialogs.size(), 1);
        return dialogs.isEmpty() ? nullptr : dialogs.first();
    };

    UserPictureDeleteConfirmDialog *dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isCenterAligned());
    EXPECT_EQ(dialog->createHtml(),
              QStringLiteral("<html><body style=\"text-align: center; font-size: 9.5pt;\"><p><b>Delete your "
                             "avatar?</b></p><p>Your avatar will be deleted from client and server.</p><p><b>Are "
                             "you sure?</b></p></body></html>"));
    auto *bar = dialog->findChild<mmenu_impl::MMenuActionBar *>();
    ASSERT_NE(bar, nullptr);
    const QList<ActionWidget *> buttons = bar->actionWidgets();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->action()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(buttons[1]->action()->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(MAction::isDestructive(buttons[1]->action()));
    // Compares positions as well, since the order in the list need not be the order on screen:
    // Cancel stands to the left of Delete.
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());

    dialog->cancelAction()->trigger();
    settle();
    EXPECT_TRUE(needs->updates->isEmpty());

    // The right is asked when Delete is chosen.
    dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    // Withdrawn silently while the dialog is open, so the refusal must come from asking again and
    // not from a disabled button.
    needs->allowed = false;
    dialog->deleteAction()->trigger();
    settle();
    EXPECT_TRUE(needs->updates->isEmpty());

    // Announced this time, because the delete button has to be enabled for the click in
    // confirmation().
    needs->setAllowed(true);
    dialog = confirmation();
    ASSERT_NE(dialog, nullptr);
    dialog->deleteAction()->trigger();
    settle();
    ASSERT_EQ(needs->updates->size(), 1);
    // A null image is how the host is told to remove its stored picture.
    EXPECT_TRUE((*needs->updates)[0].isNull());
}

// Tests both sides of the limit: one pixel below it the left controls are shown, and exactly at it
// the right ones.
TEST_F(EditorWindowTest, TheArrangementSwitchesAtTheThreshold)
{
    open(picture());
    CentralWidget *central = impl()->centralWidget();
    const int threshold = central->minifiedViewThresholdWidth();
    ASSERT_GT(threshold, 300);
    // The limit is derived, not fixed: it is the width at which the picture and the right controls
    // both get their preferred size.
    EXPECT_EQ(threshold, central->pictureView()->sizeHint().width()
                             + central->rightSideControlsWidget()->sizeHint().width());

    editor->resize(threshold - 1, 700);
    // The central widget gets its new width through the event loop, so the test waits for it
    // before looking at which controls are visible.
    ASSERT_TRUE(testkit::waitUntil([&] { return central->width() == threshold - 1; }));
    EXPECT_TRUE(central->leftSideControlsWidget()->isVisible());
    EXPECT_FALSE(central->rightSideControlsWidget()->isVisible());

    editor->resize(threshold, 700);
    ASSERT_TRUE(testkit::waitUntil([&] { return central->width() == threshold; }));
    EXPECT_FALSE(central->leftSideControlsWidget()->isVisible());
    EXPECT_TRUE(central->rightSideControlsWidget()->isVisible());
}

TEST_F(EditorWindowTest, TheNarrowToolbarChoosesBetweenAdjustmentsAndFilters)
{
    open(picture());
    CentralWidget *central = impl()->centralWidget();
    editor->resize(central->minifiedViewThresholdWidth() - 50, 700);
    ASSERT_TRUE(testkit::waitUntil([&] { return central->leftSideControlsWidget()->isVisible(); }));
    // Searches below the left controls only, because the right controls hold a FiltersView of
    // their own.
    auto *toolbar = central->leftSideControlsWidget()->findChild<CurrentViewToolbar *>();
    auto *filters = central->leftSideControlsWidget()->findChild<FiltersView *>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(toolbar->adjustButton()->text(), QStringLiteral("Adjust"));
    EXPECT_EQ(toolbar->filterButton()->text(), QStringLiteral("Filter"));
    // 0 stands for the adjustments and 1 for the filters, as the clicks below show.
    EXPECT_EQ(toolbar->currentView(), 0);
    EXPECT_FALSE(filters->isVisible());

    click(toolbar->filterButton());
    EXPECT_EQ(toolbar->currentView(), 1);
    EXPECT_TRUE(filters->isVisible());

    // A new picture keeps the filters; no picture brings the adjustments back.
    impl()->setEntityPicture(picture(QSize(30, 30)));
    settle();
    EXPECT_EQ(toolbar->currentView(), 1);
    needs->store(QImage());
    settle();
    EXPECT_EQ(toolbar->currentView(), 0);
    EXPECT_FALSE(filters->isVisible());
    EXPECT_FALSE(toolbar->adjustButton()->isEnabled());
}

// Uses real pointer events instead of setCurrentFilter(), so the path from the preview widget to
// the model is covered too.
TEST_F(EditorWindowTest, ClickingAPreviewChoosesItsFilter)
{
    open(picture());
    auto *strip = impl()->centralWidget()->rightSideControlsWidget()->findChild<FiltersView *>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->filtersWidgets().size(), 5);
    FilterWidget *sepia = strip->getFilterViewByFilterId(FilterId::Sepia);
    ASSERT_NE(sepia, nullptr);
    EXPECT_EQ(sepia->size(), QSize(80, 80));

    const QPoint centre = sepia->rect().center();
    const QPointF global = sepia->mapToGlobal(QPointF(centre));
    QHoverEvent enter(QEvent::HoverEnter, QPointF(centre), global, QPointF(centre));
    QApplication::sendEvent(sepia, &enter);
    // On release the left button is the one that changed but is no longer held, so it appears as
    // the event's button and not among the held ones.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(centre), QPointF(centre), global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sepia, &event);
    }
    EXPECT_EQ(model()->filtersModel()->currentFilter(), FilterId::Sepia);
    EXPECT_TRUE(model()->filtersModel()->isModified());
    settle();
    // At a device pixel ratio of 1 the frame is two pixels wide.
    EXPECT_EQ(selectionFrameWidthInDevicePixels(sepia), 2);
    // NoFilter was the choice before the click, so a width of 0 shows that the frame has moved and
    // was not just added.
    EXPECT_EQ(selectionFrameWidthInDevicePixels(strip->getFilterViewByFilterId(FilterId::NoFilter)), 0);
}
