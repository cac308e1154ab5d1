/*
 * Follows a capture target picker dialog through its life: built hidden, given its previews by
 * popup(), ended by one pick or by closing, and then deleted without help from the test. The tests
 * that need a dialog start from PickerFixture, which shows an owner window, creates the dialog for
 * it and spies on the picked signal. Since the dialog can vanish in the middle of a test, the
 * fixture holds it in a QPointer that turns null at that moment. The placement rule is checked
 * apart, through a static function that needs only plain rectangles.
 */
#include "ScreenCaptureTargetPickerDialog.h"
#include "impl/PreviewWidgetBase.h"
#include "internationalization/TrCommon.h"
#include "impl/PreviewsWidget.h"
#include "impl/ScreenCaptureTargetPickerDialogImpl.h"
#include "widgets/button/MButton.h"
#include "widgets/common/MScrollArea.h"

#include "testkit/EventLoopWait.h"
#include "testkit/WidgetClick.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace screen_capture_impl;

namespace {

struct PickerFixture
{
    PickerFixture()
        : owner(std::make_unique<QWidget>())
    {
        owner->setGeometry(50, 40, 400, 300);
        owner->show();
        dialog = static_cast<ScreenCaptureTargetPickerDialogImpl *>(ScreenCaptureTargetPickerDialog::create(owner.get()));
        picked = std::make_unique<QSignalSpy>(dialog.data(), &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked);
    }

    ~PickerFixture()
    {
        // Needed when a test leaves early, because the dialog has no parent that would delete it.
        // Once the dialog has deleted itself the pointer is null and this does nothing.
        delete dialog.data();
    }

    // Null until popup() has run; the grid belongs to the dialog and must not be used after it.
    PreviewsWidget *previews() const { return dialog->findChild<PreviewsWidget *>(); }

    // Runs the event loop until the QPointer turns null, as the deletion may come later than the
    // call that closed the dialog.
    bool deleted() { return testkit::waitUntil([&] { return dialog.isNull(); }); }

    std::unique_ptr<QWidget> owner;
    QPointer<ScreenCaptureTargetPickerDialogImpl> dialog;
    std::unique_ptr<QSignalSpy> picked;
};

} // namespace

TEST(ScreenCaptureTargetPicker, BuiltHiddenAndExcludedFromCapture)
{
    PickerFixture f;
    ASSERT_TRUE(f.dialog);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_TRUE(f.dialog->isWindow());
    EXPECT_EQ(f.dialog->parent(), nullptr);
    EXPECT_TRUE(f.dialog->property("excludedFromCapturableWindowsList").toBool());
    EXPECT_EQ(f.dialog->windowTitle(), "Select capture target");
    EXPECT_EQ(f.dialog->sizeHint(), QSize(800, 600));
    EXPECT_EQ(f.dialog->minimumSize(), QSize(300, 260));
    EXPECT_FALSE(f.dialog->okButton()->isEnabled());
    EXPECT_EQ(f.dialog->okButton()->text(), TrCommon::ok());
    EXPECT_EQ(f.dialog->cancelButton()->text(), TrCommon::cancel());
    EXPECT_EQ(f.previews(), nullptr);
}

TEST(ScreenCaptureTargetPicker, OkEnabledByAClickAndPicksOnce)
{
    PickerFixture f;
    f.dialog->popup();
    ASSERT_TRUE(f.dialog->isVisible());
    ASSERT_NE(f.previews(), nullptr);
    const QRect available = f.owner->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(f.dialog->geometry())) << f.dialog->geometry().x();
    EXPECT_FALSE(f.dialog->okButton()->isEnabled());

    PreviewWidgetBase *screen = f.previews()->previews().at(0);
    testkit::leftClick(screen);
    EXPECT_TRUE(f.dialog->okButton()->isEnabled());
    testkit::leftClick(f.dialog->okButton());
    ASSERT_EQ(f.picked->size(), 1);
    EXPECT_EQ(f.picked->at(0).at(0).value<ScreenCaptureTarget>(),
              ScreenCaptureTarget(QGuiApplication::screens().at(0)));
    // The count is read again after the deletion, to show that closing adds no second pick.
    EXPECT_TRUE(f.deleted());
    EXPECT_EQ(f.picked->size(), 1);
}

TEST(ScreenCaptureTargetPicker, ClosedWithoutAPick)
{
    struct Case
    {
        const char *name;
        std::function<void(PickerFixture &)> close;
    };
    const Case cases[] = {
        {"cancel", [](PickerFixture &f) { testkit::leftClick(f.dialog->cancelButton()); }},
        {"window closed", [](PickerFixture &f) { f.dialog->close(); }},
        {"owner destroyed", [](PickerFixture &f) { f.owner.reset(); }},
        {"owner destroyed before popup", [](PickerFixture &f) { f.owner.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PickerFixture f;
        // The name works as a switch here, so renaming that case means changing this string too;
        // otherwise the dialog would be opened first.
        if (std::string(c.name) != "owner destroyed before popup") {
            f.dialog->popup();
            // With a target selected and OK enabled, an empty spy at the end shows that closing
            // drops even a valid selection.
            testkit::leftClick(f.previews()->previews().at(0));
            ASSERT_TRUE(f.dialog->okButton()->isEnabled());
        }
        c.close(f);
        EXPECT_TRUE(f.deleted());
        EXPECT_TRUE(f.picked->isEmpty());
    }
}

TEST(ScreenCaptureTargetPicker, PlacedInsideTheAvailableArea)
{
    struct Case
    {
        const char *name;
        QRect owner;
        QMargins frame;
        QRect available;
        QRect client;
    };
    // The outer size includes the frame, while the expected rectangle is the client area. With
    // margins 5, 30, 5, 5 the frame is centred at 560,240, so the client starts at 565,270 and
    // measures 790 x 565.
    const QSize outer(800, 600);
    const Case cases[] = {
        {"centred on the owner", {100, 100, 1000, 800}, {}, {0, 0, 1920, 1080}, {200, 200, 800, 600}},
        {"owner at the top right corner", {1800, 0, 100, 100}, {}, {0, 0, 1920, 1080}, {1120, 0, 800, 600}},
        {"frame margins taken off", {0, 0, 1920, 1080}, {5, 30, 5, 5}, {0, 0, 1920, 1080}, {565, 270, 790, 565}},
        {"screen smaller than the dialog", {0, 0, 640, 480}, {2, 20, 2, 2}, {0, 0, 640, 480}, {2, 20, 636, 458}},
        {"owner left of a second screen's area", {1900, 500, 100, 100}, {}, {1920, 0, 1280, 1024},
         {1920, 250, 800, 600}},
        {"owner near the bottom", {300, 1000, 200, 60}, {0, 25, 0, 0}, {0, 0, 1920, 1050}, {0, 475, 800, 575}},
    };
    // Expected values centre the frame on the owner, then shift it inside. Near the bottom, the
    // centre 400,1030 gives a top of 730; 1050 - 600 limits it to 450, and the top margin of 25
    // makes the client start at 475.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenCaptureTargetPickerDialogImpl::placeInside(c.owner, outer, c.frame, c.available), c.client);
    }
}
