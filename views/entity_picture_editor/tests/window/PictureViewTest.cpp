/*
 * Tests the picture view alone on a real model, with no editor window or controller around it.
 * Pointer, pinch and drop events are sent straight to the view, and the results are read back from
 * its geometry and from the model. Two units meet here: positions are in view pixels, while the
 * crop is in pixels of the edited picture. SetUp() fixes the view's size, and with it the ratio
 * between the two on which the expected numbers rest.
 */
#include "../fixtures/ModelEventRecorder.h"

#include "impl/PictureView.h"
#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "testkit/EventLoopWait.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGestureEvent>
#include <QMimeData>
#include <QPinchGesture>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace entity_picture_editor_impl;

namespace {

QImage picture(QSize size, QRgb colour = qRgb(200, 120, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A picture view on a model that holds a 1000 x 500 picture; with the view 308 pixels
// square the crop frame is (4, 4, 300, 300) and the picture is shown at 0.6.
class PictureViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The picture is in the model before the view is made, so the view starts with a crop
        // already placed on it.
        model.pictureModel()->resetOriginalPicture(picture(QSize(1000, 500)));
        view = std::make_unique<PictureView>(&model, nullptr);
        view->resize(308, 308);
        view->show();
        // The numbers in the tests hold only at this size. A margin of 4 on each side leaves 308 -
        // 8 = 300 for the frame, and 300 / 500 gives the scale 0.6.
        ASSERT_TRUE(testkit::waitUntil([&] { return view->size() == QSize(308, 308); }));
    }

    // In pixels of the edited picture, not of the view: 300 view pixels at 0.6 are 500 here.
    QRect crop() const { return model.pictureModel()->editedPictureCropArea(); }
    AdjustmentModel *adjustment(AdjustmentType type) const
    {
        return model.adjustmentsModel()->getAdjustmentModel(type);
    }

    // Accepts temporaries as well as named events. The event is handled before this returns, so a
    // caller with a named event can then read whether it was accepted.
    template<typename Event>
    void send(Event &&event)
    {
        QApplication::sendEvent(view.get(), &event);
    }

    void hover(QEvent::Type type, QPoint at)
    {
        send(QHoverEvent(type, QPointF(at), view->mapToGlobal(QPointF(at)), QPointF(at)));
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        send(QMouseEvent(type, QPointF(at), QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier));
    }

    // Over the view the pointer moves as hover moves; outside it as mouse moves.
    void moveTo(QPoint at)
    {
        // For example, (-100, 150) lies outside the 308 x 308 view, so it goes out as a mouse move
        // with the left button held.
        if (view->rect().contains(at))
            hover(QEvent::HoverMove, at);
        else
            mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }

    // Presses at `from`, moves to `over` and on to `to`, and releases there.
    void drag(QPoint from, QPoint over, QPoint to)
    {
        // The drag comes in two moves, so the view has to add up its steps instead of handling one
        // single jump.
        hover(QEvent::HoverEnter, from);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        moveTo(over);
        moveTo(to);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Builds the gesture by hand, without touch input. `flags` names the part that has changed,
    // and the view must accept the gesture whether or not a value moves.
    void pinch(double lastAngle, double angle, double scaleFactor, QPinchGesture::ChangeFlags flags)
    {
        QPinchGesture gesture;
        gesture.setLastRotationAngle(lastAngle);
        gesture.setRotationAngle(angle);
        gesture.setScaleFactor(scaleFactor);
        gesture.setChangeFlags(flags);
        gesture.setTotalChangeFlags(flags);
        QGestureEvent event({&gesture});
        send(event);
        EXPECT_TRUE(event.isAccepted(&gesture));
    }

    // Drags the files over the view and drops them; answers whether the view took the drag.
    bool drop(const QList<QUrl> &urls)
    {
        // Both events refer to this object, so it has to outlive them.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        send(enter);
        // The drop is sent even if the view has refused the drag, so a refused file must not get
        // in this way either.
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        send(event);
        // A drop may start a load, and its outcome must be in the model before the caller checks
        // it.
        EXPECT_TRUE(testkit::waitUntil([&] { return !model.pictureLoader()->isLoading(); }));
        return enter.isAccepted();
    }

    // Declared before the view, so that it is destroyed after it; the view holds a pointer to this
    // model.
    Model model{nullptr};
    std::unique_ptr<PictureView> view;
};

} // namespace

TEST_F(PictureViewTest, TheCropFrameCoversTheWidePictureFromItsLeftEdge)
{
    EXPECT_EQ(view->cropAreaRect(), QRect(4, 4, 300, 300));
    EXPECT_EQ(view->calculateEditedPicturePixelSize(), QSizeF(1000, 500));
    EXPECT_EQ(crop(), QRect(0, 0, 500, 500));
    // 1000 x 500 at 0.6 is 600 x 300, so half of the width reaches past the frame on the right.
    EXPECT_EQ(view->pictureDisplayRect(), QRectF(4, 4, 600, 300));
}

TEST_F(PictureViewTest, DraggingStopsWhereThePictureStopsCoveringTheFrame)
{
    // To the right from the start: the left edge cannot pass the frame's left edge.
    drag(QPoint(100, 150), QPoint(200, 150), QPoint(250, 150));
    EXPECT_EQ(crop(), QRect(0, 0, 500, 500));

    // 400 pixels to the left, the last part outside the view: stops at the right edge.
    drag(QPoint(300, 150), QPoint(100, 150), QPoint(-100, 150));
    // 400 view pixels would be about 667 crop pixels, but a crop 500 wide in a picture 1000 wide
    // can start at 500 at most.
    EXPECT_EQ(crop(), QRect(500, 0, 500, 500));
    // The left edge is the frame's 4 less 500 x 0.6 = 300, which gives -296.
    EXPECT_EQ(view->pictureDisplayRect(), QRectF(-296, 4, 600, 300));

    // Back to the right by steps of whole crop pixels (30 view pixels are 50 crop pixels).
    drag(QPoint(100, 150), QPoint(160, 150), QPoint(190, 150));
    // The two steps of 60 and 30 view pixels are 100 and 50 crop pixels, so the crop goes from 500
    // back to 350.
    EXPECT_EQ(crop(), QRect(350, 0, 500, 500));
}

TEST_F(PictureViewTest, TheFrameShrinksWithASmallView)
{
    view->resize(200, 100);
    ASSERT_TRUE(testkit::waitUntil([&] { return view->size() == QSize(200, 100); }));
    // The shorter side decides: 100 - 8 = 92. The frame is centred across the width, at (200 - 92)
    // / 2 = 54.
    EXPECT_EQ(view->cropAreaRect(), QRect(54, 4, 92, 92));
    // Still the picture's height: 92 view pixels at 92 / 500.
    EXPECT_EQ(crop().size(), QSize(500, 500));
    view->resize(6, 6);
    EXPECT_EQ(view->size(), QSize(80, 80)) << "the view keeps its minimum size";
}

TEST_F(PictureViewTest, ZoomKeepsWhatIsUnderTheFrameCentre)
{
    adjustment(AdjustmentType::Zoom)->setValue(200);
    EXPECT_EQ(view->calculateEditedPicturePixelSize(), QSizeF(2000, 1000));
    // The frame's centre showed original pixel (250, 250); at 200 % that is (500, 500),
    // again the centre of a 500 x 500 crop.
    EXPECT_EQ(crop(), QRect(250, 250, 500, 500));

    adjustment(AdjustmentType::Zoom)->setValue(100);
    // Going back, the centre (500, 500) halves to (250, 250), which puts the crop at (0, 0) again,
    // with no drift from the round trip.
    EXPECT_EQ(crop(), QRect(0, 0, 500, 500));
}

TEST_F(PictureViewTest, RotationPredictsTheBoundingBox)
{
    adjustment(AdjustmentType::Rotation)->setValue(90);
    // The size is read straight after the value is set, with nothing transformed in between: the
    // view works it out from the picture's size and the angle.
    EXPECT_EQ(view->calculateEditedPicturePixelSize(), QSizeF(500, 1000));
    adjustment(AdjustmentType::Rotation)->setValue(45);
    // (1000 + 500) / sqrt(2) = 1060.66 in both directions.
    EXPECT_EQ(view->calculateEditedPicturePixelSize(), QSizeF(1061, 1061));
    const QRect area = crop();
    EXPECT_EQ(area.size(), QSize(500, 500));
    // The crop must fit into the rounded bounding box, though at 45 degrees that box has corners
    // the picture does not cover.
    EXPECT_TRUE(QRect(0, 0, 1061, 1061).contains(area));
}

TEST_F(PictureViewTest, PinchesTurnAndZoom)
{
    AdjustmentModel *rotation = adjustment(AdjustmentType::Rotation);
    AdjustmentModel *zoom = adjustment(AdjustmentType::Zoom);
    pinch(10.0, 12.3, 1.0, QPinchGesture::RotationAngleChanged);
    // Only the difference between the two angles counts, not the 12.3 itself. Parts of a degree go
    // away from zero: 2.3 gives 3, and the -0.8 below gives -1, so 3 - 1 = 2.
    EXPECT_EQ(rotation->value(), 3) << "2.3 degrees turn by 3";
    pinch(12.3, 11.5, 1.0, QPinchGesture::RotationAngleChanged);
    EXPECT_EQ(rotation->value(), 2) << "turning back";

    zoom->setValue(150);
    pinch(0, 0, 1.1, QPinchGesture::ScaleFactorChanged);
    // The factor multiplies the current value: 150 x 1.1 = 165. The next pinch would give 495 and
    // is held at 250.
    EXPECT_EQ(zoom->value(), 165);
    pinch(0, 0, 3.0, QPinchGesture::ScaleFactorChanged);
    EXPECT_EQ(zoom->value(), 250) << "held in the zoom's range";
    EXPECT_EQ(rotation->value(), 2) << "a scale change alone does not turn";
}

TEST_F(PictureViewTest, DropsOfPictureFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("dropped.png");
    ASSERT_TRUE(picture(QSize(30, 20), qRgb(0, 0, 255)).save(png));
    const QString text = dir.filePath("notes.txt");
    const QString corrupt = dir.filePath("broken.png");
    // Both files get the same bytes. The text file is refused as a drag, while the .png is taken
    // and fails only when it is loaded.
    for (const QString &path : {text, corrupt}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    // Attached after SetUp() has set the first picture, so it counts only what the drops cause.
    ModelEventRecorder events(&model);

    EXPECT_FALSE(drop({QUrl::fromLocalFile(text), QUrl::fromLocalFile(png)})) << "only the first file counts";
    EXPECT_TRUE(drop({QUrl::fromLocalFile(corrupt)}));
    // Covers both drops above: neither the refused file nor the one that failed to load may
    // announce a new picture.
    EXPECT_EQ(events.count(ModelEventType::OriginalPictureChanged), 0);
    EXPECT_EQ(model.pictureModel()->originalPicture().size(), QSize(1000, 500));
    EXPECT_FALSE(model.pictureModel()->isModified());

    EXPECT_TRUE(drop({QUrl::fromLocalFile(png)}));
    EXPECT_EQ(model.pictureModel()->originalPicture().size(), QSize(30, 20));
    EXPECT_EQ(model.pictureModel()->originalPicture().pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_TRUE(model.pictureModel()->isModified());
    // The height of 20 limits the square crop. A centred one would start at x = 5, so this also
    // shows where a new picture begins.
    EXPECT_EQ(crop(), QRect(0, 0, 20, 20)) << "a new picture starts at its top-left";
}

TEST_F(PictureViewTest, TheContextMenuOffersPasteOnlyForAPicture)
{
    // Opens the menu, collects its texts and deletes it at once, because a menu left behind would
    // break the count of one on the next call.
    const auto menuTexts = [&] {
        view->showContextMenu();
        const QList<MMenu *> menus = view->findChildren<MMenu *>();
        EXPECT_EQ(menus.size(), 1);
        QStringList texts;
        for (QAction *action : menus.last()->findChildren<MAction *>())
            texts.append(action->text());
        delete menus.last();
        return texts;
    };
    QApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(menuTexts().contains(QStringLiteral("Paste")));
    QApplication::clipboard()->setImage(picture(QSize(4, 4)));
    const QStringList texts = menuTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Copy")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Paste")));

    view->pasteImageFromClipBoard();
    // Pasting may finish later, like a file load, so the test waits for the loader before it reads
    // the 4 x 4 picture.
    ASSERT_TRUE(testkit::waitUntil([&] { return !model.pictureLoader()->isLoading(); }));
    EXPECT_EQ(model.pictureModel()->originalPicture().size(), QSize(4, 4));
}
