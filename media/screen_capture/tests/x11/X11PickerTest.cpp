/*
 * Runs the preview grid and the picker dialog against real windows on an X11 display and checks
 * which targets they offer. Both tests open windows through TestWindows and compare target lists
 * by window id. The second test plays one session with the dialog: popup, selection, loss of the
 * selected window, cancel. Each step builds on the one before, so their order matters.
 */
#include "ScreenCaptureTargetPickerDialog.h"
#include "ScreenCaptureTargetsPreviewWidget.h"
#include "impl/PreviewWidgetBase.h"
#include "impl/PreviewsWidget.h"
#include "impl/ScreenCaptureTargetPickerDialogImpl.h"
#include "widgets/button/MButton.h"

#include "testkit/EventLoopWait.h"
#include "testkit/WidgetClick.h"

#include "TestWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace screen_capture_impl;

namespace {

// Reduces a target list to its window ids in list order. Screens are skipped, so they can't be
// mistaken for a window when a test looks up an id.
QList<unsigned long long> windowIds(const QList<ScreenCaptureTarget> &targets)
{
    QList<unsigned long long> ids;
    for (const ScreenCaptureTarget &target : targets) {
        if (target.type() == ScreenCaptureTarget::Window)
            ids.append(target.windowId());
    }
    return ids;
}

} // namespace

TEST(X11CapturePreviews, ScreensFirstThenWindowsWithoutTheProgramsCaptureWindows)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId own = windows.create(QRect(10, 10, 80, 60), "own window");

    QWidget listed;
    listed.setWindowTitle("listed widget");
    listed.setGeometry(200, 200, 120, 80);
    listed.show();
    QWidget excluded;
    excluded.setWindowTitle("excluded widget");
    excluded.setProperty("excludedFromCapturableWindowsList", true);
    excluded.setGeometry(400, 200, 120, 80);
    excluded.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&listed));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&excluded));

    // The types are passed with Window first, so the screen-first order checked below can't come
    // from the order of this list.
    std::unique_ptr<ScreenCaptureTargetsPreviewWidget> grid(ScreenCaptureTargetsPreviewWidget::createImpl(
        QList<ScreenCaptureTarget::Type>{ScreenCaptureTarget::Window, ScreenCaptureTarget::Screen}, nullptr));
    const QList<ScreenCaptureTarget> targets = grid->captureTargets();
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.first().type(), ScreenCaptureTarget::Screen);
    // Starting at 1 leaves room for exactly one screen, so the test expects a display with a
    // single screen.
    for (qsizetype i = 1; i < targets.size(); ++i)
        EXPECT_EQ(targets[i].type(), ScreenCaptureTarget::Window) << i;
    const QList<unsigned long long> ids = windowIds(targets);
    EXPECT_TRUE(ids.contains(own));
    EXPECT_TRUE(ids.contains(listed.winId()));
    EXPECT_FALSE(ids.contains(excluded.winId()));
    // The excluded one is offered as a target otherwise: only the previews leave it out.
    EXPECT_TRUE(windowIds(ScreenCaptureTarget::capturableTargets()).contains(excluded.winId()));
}

TEST(X11CapturePicker, OkDisabledAgainWhenTheSelectedWindowCloses)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId window = windows.create(QRect(30, 40, 100, 70), "short-lived");
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    // A QPointer turns null when the dialog is deleted, which is how the end of the test sees that
    // cancelling closed it.
    QPointer<ScreenCaptureTargetPickerDialogImpl> dialog
        = static_cast<ScreenCaptureTargetPickerDialogImpl *>(ScreenCaptureTargetPickerDialog::create(&owner));
    ASSERT_TRUE(dialog);
    // The spy is connected before the popup so that it counts every pick of the whole session.
    QSignalSpy picked(dialog.data(), &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked);
    dialog->popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    // The dialog never offers itself.
    auto *previews = dialog->findChild<PreviewsWidget *>();
    ASSERT_NE(previews, nullptr);
    EXPECT_FALSE(windowIds(previews->captureTargets()).contains(dialog->winId()));

    PreviewWidgetBase *preview = nullptr;
    // Screens and other windows may have previews too, so the test's window is found by its id.
    for (PreviewWidgetBase *each : previews->previews()) {
        if (each->captureTarget().windowId() == window)
            preview = each;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    testkit::leftClick(preview);
    EXPECT_TRUE(dialog->okButton()->isEnabled());

    // The closing window takes its preview with it. The QPointer lets the wait below notice this
    // without touching a deleted widget.
    QPointer<PreviewWidgetBase> gone = preview;
    windows.destroy(window);
    ASSERT_TRUE(testkit::waitUntil([&] { return gone.isNull(); }));
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    testkit::leftClick(dialog->okButton()); // disabled: nothing happens
    // Gives a click that was wrongly accepted time to take effect; the dialog must still exist
    // afterwards.
    testkit::processEventsFor(50);
    ASSERT_FALSE(dialog.isNull());
    testkit::leftClick(dialog->cancelButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    // Neither the click on the disabled OK button nor the cancel may have reported a target.
    EXPECT_TRUE(picked.isEmpty());
}
