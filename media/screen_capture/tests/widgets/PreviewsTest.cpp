/*
 * Exercises the preview widgets from the inside out: how one frame is fitted and painted, how a
 * grid keeps its single selection, when its previews capture, and how a lone preview differs from
 * a grid cell. The grid tests build on the same three targets, click or select through the public
 * calls, and read the outcome both from the widgets and from the signal spy. Capturing is tied to
 * visibility, so showing the grid is what starts the generators, and whatever depends on a frame
 * or an error has to wait in the event loop. Colours are read from grabbed images of the widgets.
 */
#include "ScreenCaptureTargetPreviewWidget.h"
#include "ScreenCaptureTargetsPreviewWidget.h"
#include "impl/FrameView.h"
#include "impl/PreviewWidget.h"
#include "impl/PreviewsWidget.h"
#include "impl/ScreenshotGeneratorBase.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/MLabel.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace screen_capture_impl;

namespace {

// Builds equal targets on each call, so tests can compare against a fresh list by index: 0 is the
// primary screen, 1 the 40 x 30 rectangle, 2 the 50 x 20 one.
QList<ScreenCaptureTarget> gridTargets()
{
    return {ScreenCaptureTarget(QGuiApplication::primaryScreen()), ScreenCaptureTarget(QRect(0, 0, 40, 30)),
            ScreenCaptureTarget(QRect(10, 10, 50, 20))};
}

// Unpacks the first argument of each recorded signal, oldest first, so a whole history can be
// compared with one list.
QList<ScreenCaptureTarget> emitted(const QSignalSpy &spy)
{
    QList<ScreenCaptureTarget> list;
    for (const QList<QVariant> &args : spy)
        list.append(args.at(0).value<ScreenCaptureTarget>());
    return list;
}

PreviewWidgetBase *previewAt(PreviewsWidget *grid, int index)
{
    return grid->previews().at(index);
}

// The colours along the top edge, away from the corners the pen's caps decide.
QSet<QRgb> cornerColours(QWidget *widget)
{
    // Reads seven pixels of the topmost row. As they go into a set, comparing with a set of one
    // colour also proves that all the samples agree.
    const QImage image = widget->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 3; x < 10; ++x)
        colours.insert(image.pixelColor(x, 0).rgb());
    return colours;
}

} // namespace

TEST(FrameView, BlackWithoutImageAndFittedWithItsAspect)
{
    FrameView empty;
    empty.resize(240, 160);
    const QImage blank = empty.grab().toImage();
    EXPECT_EQ(blank.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(blank.pixel(239, 159), qRgb(0, 0, 0));
    EXPECT_EQ(empty.sizeHint(), QSize(240, 160));
    EXPECT_EQ(empty.minimumSizeHint(), QSize(0, 0));

    struct Case
    {
        const char *name;
        QSize image;
        double ratio;
        QRect drawn; // in the 240 x 160 view
    };
    // The smaller of the two scales wins and the rest is split evenly. For 1920 x 1080 that is 240
    // / 1920 = 0.125, giving 240 x 135 with 25 rows left over, so the image starts at row 12. The
    // portrait is limited by its height: 160 / 1920 gives 90 x 160, starting at column 75. The
    // image's pixel ratio must not change the result.
    const Case cases[] = {
        {"1920 x 1080 screen", {1920, 1080}, 1.0, QRect(0, 12, 240, 135)},
        {"the same at ratio 2", {1920, 1080}, 2.0, QRect(0, 12, 240, 135)},
        {"portrait", {1080, 1920}, 1.0, QRect(75, 0, 90, 160)},
        {"square", {100, 100}, 1.0, QRect(40, 0, 160, 160)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameView view;
        view.resize(240, 160);
        // A background other than red, so that the bars beside the image cannot be mistaken for
        // it.
        view.setPalette(QPalette(Qt::white));
        view.setAutoFillBackground(true);
        QImage image(c.image, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        image.setDevicePixelRatio(c.ratio);
        view.setFrameImage(image);
        // On a high-density screen the grab has more pixels than the view has units. Dropping the
        // ratio and scaling to the view's size gives one pixel per unit; the default fast scaling
        // picks existing pixels, so it blends no new colours along the edges.
        QImage shot = view.grab().toImage();
        shot.setDevicePixelRatio(1.0);
        shot = shot.scaled(view.size());
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 240; ++x) {
                const bool inside = c.drawn.contains(x, y);
                // Compares in both directions: red missing inside the rectangle fails, and so does
                // red outside it.
                ASSERT_EQ(shot.pixel(x, y) == qRgb(255, 0, 0), inside) << x << "," << y;
            }
    }
}

TEST(PreviewsWidget, SelectionByClicksAndByTarget)
{
    auto *grid = PreviewsWidget::create(gridTargets(), nullptr);
    // Owns the grid through its base class, while the raw pointer stays in use for the calls
    // below.
    std::unique_ptr<QWidget> owner(grid);
    EXPECT_EQ(grid->objectName(), "PreviewsWidget");
    ASSERT_EQ(grid->captureTargets(), gridTargets());
    QSignalSpy selected(grid, &ScreenCaptureTargetsPreviewWidget::captureTargetSelected);
    grid->show();

    testkit::leftClick(previewAt(grid, 1));
    testkit::leftClick(previewAt(grid, 1)); // already selected: nothing
    EXPECT_EQ(emitted(selected), (QList<ScreenCaptureTarget>{gridTargets()[1]}));
    EXPECT_EQ(grid->selectedCaptureTarget(), gridTargets()[1]);

    testkit::leftClick(previewAt(grid, 2));
    EXPECT_FALSE(previewAt(grid, 1)->isSelected());
    EXPECT_TRUE(previewAt(grid, 2)->isSelected());
    EXPECT_EQ(emitted(selected).last(), gridTargets()[2]);

    // A target not in the grid leaves the selection.
    selected.clear();
    grid->selectCaptureTarget(ScreenCaptureTarget(QRect(1, 1, 1, 1)));
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(grid->selectedCaptureTarget(), gridTargets()[2]);
    grid->selectCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 40, 30)));
    EXPECT_EQ(emitted(selected), (QList<ScreenCaptureTarget>{gridTargets()[1]}));

    selected.clear();
    // Clearing twice must emit once: the first call reports a Null target, the second finds
    // nothing selected.
    grid->clearSelectedTarget();
    grid->clearSelectedTarget();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(emitted(selected).at(0).type(), ScreenCaptureTarget::Null);
    EXPECT_EQ(grid->selectedCaptureTarget().type(), ScreenCaptureTarget::Null);
}

TEST(PreviewsWidget, TypeListKeepsCapturableOrderAndPassesSettings)
{
    std::unique_ptr<ScreenCaptureTargetsPreviewWidget> grid(ScreenCaptureTargetsPreviewWidget::createImpl(
        QList<ScreenCaptureTarget::Type>{ScreenCaptureTarget::Window, ScreenCaptureTarget::Screen}, nullptr));
    QList<ScreenCaptureTarget> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens.append(ScreenCaptureTarget(screen));
    EXPECT_EQ(grid->captureTargets(), screens); // no X server here: no windows

    auto *previews = static_cast<PreviewsWidget *>(grid.get());
    // Set before the grid is shown; the loop below checks that the settings reached each preview.
    grid->setPreviewSizeInDip(QSize(120, 80));
    grid->setTargetTitlesEnabled(false);
    grid->show();
    for (PreviewWidgetBase *preview : previews->previews()) {
        auto *widget = static_cast<PreviewWidget *>(preview);
        EXPECT_EQ(widget->frameView()->sizeHint(), QSize(120, 80));
        EXPECT_EQ(widget->objectName(), "PreviewWidget");
        ASSERT_NE(widget->findChild<MLabel *>(), nullptr);
        // The label still exists with titles switched off, and is only hidden. The check means
        // something because the grid itself has been shown, as an unshown parent would make any
        // child invisible.
        EXPECT_FALSE(widget->findChild<MLabel *>()->isVisible());
    }
}

TEST(PreviewsWidget, CapturesOnlyWhileShown)
{
    std::unique_ptr<PreviewsWidget> grid(PreviewsWidget::create(gridTargets(), nullptr));
    auto *preview = static_cast<PreviewWidget *>(previewAt(grid.get(), 1));
    // Creating the grid starts nothing; show() and hide() switch the state at once, so only the
    // first frame needs a wait.
    EXPECT_EQ(preview->generator()->state(), ScreenshotGeneratorBase::Stopped);
    grid->show();
    EXPECT_EQ(preview->generator()->state(), ScreenshotGeneratorBase::Running);
    ASSERT_TRUE(testkit::waitUntil([&] { return !preview->frameView()->frameImage().isNull(); }));
    // Frames are in device pixels: at a ratio of 2 the 40 x 30 rectangle gives an 80 x 60 image.
    EXPECT_EQ(preview->frameView()->frameImage().size(), QSize(40, 30) * grid->devicePixelRatio());
    grid->hide();
    EXPECT_EQ(preview->generator()->state(), ScreenshotGeneratorBase::Stopped);
}

TEST(PreviewsWidget, FailingPreviewIsDropped)
{
    // A width of 0 leaves nothing to grab, yet the target is accepted into the grid and can be
    // selected; the failure comes only when capturing starts.
    const ScreenCaptureTarget broken(QRect(5, 5, 0, 10));
    std::unique_ptr<PreviewsWidget> grid(
        PreviewsWidget::create(QList<ScreenCaptureTarget>{gridTargets()[0], broken, gridTargets()[1]}, nullptr));
    QSignalSpy selected(grid.get(), &ScreenCaptureTargetsPreviewWidget::captureTargetSelected);
    // Selected on purpose, so that dropping the preview also has to clear the selection, which is
    // the second signal expected below.
    grid->selectCaptureTarget(broken);
    ASSERT_EQ(selected.size(), 1);
    // Taken while the preview still exists: it turns null on deletion, and index 1 belongs to
    // another target afterwards.
    QPointer<PreviewWidgetBase> failing = previewAt(grid.get(), 1);
    // Has to be in place before show(), which starts the capture that logs the error.
    testkit::LogCapture log;
    grid->show();
    ASSERT_TRUE(testkit::waitUntil([&] { return failing.isNull(); }));
    EXPECT_TRUE(log.contains("Error occured in \"PreviewWidget\": 1, \"Invalid screen rect to grab\""));
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(emitted(selected).at(1).type(), ScreenCaptureTarget::Null);
    EXPECT_EQ(grid->captureTargets(), (QList<ScreenCaptureTarget>{gridTargets()[0], gridTargets()[1]}));
}

TEST(PreviewWidget, SelectionFrameAndStandalone)
{
    std::unique_ptr<PreviewsWidget> grid(PreviewsWidget::create(gridTargets(), nullptr));
    grid->show();
    PreviewWidgetBase *cell = previewAt(grid.get(), 1);
    const MPalette *palette = MPalette::instance(cell);
    EXPECT_EQ(cornerColours(cell), (QSet<QRgb>{palette->frame().rgb()}));
    cell->setSelected(true);
    EXPECT_EQ(cornerColours(cell), (QSet<QRgb>{palette->accent().rgb()}));

    std::unique_ptr<ScreenCaptureTargetPreviewWidget> single(
        ScreenCaptureTargetPreviewWidget::createImpl(ScreenCaptureTarget(QRect(0, 0, 40, 30)), nullptr));
    auto *standalone = static_cast<PreviewWidgetBase *>(single.get());
    EXPECT_TRUE(standalone->isStandalone());
    // A standalone preview has no click watcher, so the click below gives no signal.
    EXPECT_EQ(standalone->findChild<MouseClickWatcher *>(), nullptr);
    QSignalSpy clicks(standalone, &PreviewWidgetBase::clicked);
    single->show();
    testkit::leftClick(single.get());
    EXPECT_TRUE(clicks.isEmpty());
    // Being selected must not bring up a frame either: neither the accent nor the normal frame
    // colour may appear on the edge.
    standalone->setSelected(true);
    EXPECT_FALSE(cornerColours(single.get()).contains(palette->accent().rgb()));
    EXPECT_FALSE(cornerColours(single.get()).contains(palette->frame().rgb()));

    // A moved rectangle is followed; other kinds of target are not replaced.
    single->updateDesktopSubRectCaptureTarget(ScreenCaptureTarget(QRect(5, 6, 7, 8)));
    EXPECT_EQ(single->captureTarget(), ScreenCaptureTarget(QRect(5, 6, 7, 8)));
    // The kind must match on both sides: a rectangle preview ignores a screen, and the screen
    // preview below ignores a rectangle.
    single->updateDesktopSubRectCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_EQ(single->captureTarget(), ScreenCaptureTarget(QRect(5, 6, 7, 8)));
    std::unique_ptr<ScreenCaptureTargetPreviewWidget> screen(
        ScreenCaptureTargetPreviewWidget::createImpl(ScreenCaptureTarget(QGuiApplication::primaryScreen()), nullptr));
    screen->updateDesktopSubRectCaptureTarget(ScreenCaptureTarget(QRect(5, 6, 7, 8)));
    EXPECT_EQ(screen->captureTarget().type(), ScreenCaptureTarget::Screen);
}
