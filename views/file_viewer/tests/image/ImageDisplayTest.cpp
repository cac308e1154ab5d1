// A picture in its display area: size and transform by zoom and rotation, what is painted,
// fitting, the wheel with its modifiers, panning, pinching, and pictures that are empty.
#include "impl/ImageDisplayAreaWidget.h"
#include "impl/ImageTransformProperties.h"
#include "impl/RasterImageDisplayWidget.h"
#include "impl/SvgImageDisplayWidget.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QFile>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace file_viewer_impl;

namespace {

// The split is at half the width rounded down, so with an odd width the right colour gets the
// extra column.
QImage halves(const QSize &size, const QColor &left, const QColor &right)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, right);
    }
    return image;
}

// A display area of the given size around an in-memory picture, shown.
struct Display
{
    Display(const QImage &image, const QSize &areaSize)
        : properties(nullptr)
        , widget(new RasterImageDisplayWidget(image, &properties, nullptr))
        , area(widget, nullptr)
    {
        // With resizing by the area off, the widget keeps the size that picture and zoom give it,
        // which the tests compare.
        area.setWidgetResizable(false);
        area.resize(areaSize);
        area.show();
        // Lets the show and layout events run, so that the viewport size and the scroll bar ranges
        // are settled before a test uses them.
        testkit::processEventsFor(20);
    }

    // The order of these members matters: the widget takes the address of the properties and the
    // area takes the widget, so each must come after what it needs. Destruction runs the other
    // way, and the properties outlive the area.
    ImageTransformProperties properties;
    RasterImageDisplayWidget *widget;
    ImageDisplayAreaWidget area;
};

// The delta is an angle delta, where 120 is one notch of a common wheel; the pixel delta stays
// empty. sendEvent delivers at once, so the effect can be checked right after the call.
void sendWheel(QWidget *viewport, const QPoint &at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(at), viewport->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

TEST(ImageDisplayTest, RotatedPictureSwapsItsSizeAndFitsTheViewport)
{
    Display display(QImage(4000, 1000, QImage::Format_RGB32), QSize(500, 500));
    // Neither a frame nor scroll bars take room from the viewport, although the picture is larger.
    // The fitted scales below count on the full 500.
    ASSERT_EQ(display.area.viewport()->size(), QSize(500, 500));
    EXPECT_EQ(display.widget->sizeHint(), QSize(4000, 1000));
    display.properties.rotateLeft();
    EXPECT_EQ(display.widget->sizeHint(), QSize(1000, 4000));
    // The tighter side decides: 500 / 4000 = 0.125 against 500 / 1000 = 0.5. At 0.125 the picture
    // measures 125 x 500.
    display.area.fitWidgetToViewport();
    // 1000 x 4000 into 500 x 500.
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 0.125);
    EXPECT_TRUE(display.properties.isAutoScaling());
    EXPECT_EQ(display.widget->size(), QSize(125, 500));
    // A rotation while fitting refits.
    display.properties.rotateRight();
    // The width is now the limiting side, with the same ratio, so the scale alone would not show a
    // refit; the swapped size does.
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 0.125);
    EXPECT_EQ(display.widget->size(), QSize(500, 125));
}

TEST(ImageDisplayTest, TurningFittingOffKeepsTheZoomAndTheNextStepStartsFromIt)
{
    Display display(QImage(4000, 1000, QImage::Format_RGB32), QSize(500, 500));
    // Switching fitting on applies it at once, without a call to fitWidgetToViewport.
    display.area.setStretchingOnEntireViewportEnabled(true);
    ASSERT_DOUBLE_EQ(display.properties.zoomScale(), 0.125);
    display.area.setStretchingOnEntireViewportEnabled(false);
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 0.125);
    EXPECT_FALSE(display.properties.isAutoScaling());
    // No longer fitting: a resize leaves the zoom alone.
    display.area.resize(800, 800);
    // Gives a refit the time to happen if one were still due; it would show as 800 / 4000 = 0.2.
    testkit::processEventsFor(20);
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 0.125);
    // 0.125 is not a zoom step itself, so the next one above it is taken.
    display.properties.zoomIn();
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 0.25);
}

TEST(ImageDisplayTest, WheelZoomsWithCtrlInStepsOfItsModifiers)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        int delta;
        double zoom;
    };
    // Ctrl alone moves the zoom by 0.15 and Shift with it by 0.01. Only the sign of the delta
    // counts: -30, a quarter of a notch, still takes a whole step to 0.99. Without Ctrl the wheel
    // leaves the zoom alone.
    const Case cases[] = {
        {Qt::ControlModifier, 120, 1.15},
        {Qt::ControlModifier, -120, 0.85},
        {Qt::ControlModifier | Qt::ShiftModifier, 120, 1.01},
        {Qt::ControlModifier | Qt::ShiftModifier, -30, 0.99},
        {Qt::NoModifier, 120, 1.0},
    };
    for (const Case &c : cases) {
        // A new display per case starts at zoom 1, so each expected value is the effect of a
        // single event.
        Display display(QImage(400, 400, QImage::Format_RGB32), QSize(500, 500));
        sendWheel(display.area.viewport(), QPoint(100, 100), c.delta, c.modifiers);
        EXPECT_DOUBLE_EQ(display.properties.zoomScale(), c.zoom) << int(c.modifiers) << " " << c.delta;
    }
}

TEST(ImageDisplayTest, ZoomAtAPointKeepsThatPointOfThePictureUnderIt)
{
    Display display(QImage(2000, 2000, QImage::Format_RGB32), QSize(500, 500));
    display.area.horizontalScrollBar()->setValue(400);
    display.area.verticalScrollBar()->setValue(300);
    // The widget sits at the negated scroll values, which is how a viewport point turns into a
    // picture point: 100 + 400 = 500 and 100 + 300 = 400.
    ASSERT_EQ(display.widget->pos(), QPoint(-400, -300));
    sendWheel(display.area.viewport(), QPoint(100, 100), 120, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(display.properties.zoomScale(), 1.15);
    // The picture's point (500, 400) was under (100, 100); at 1.15 it lies at (575, 460).
    EXPECT_EQ(display.area.horizontalScrollBar()->value(), 475);
    // Taking the pointer off the scaled point gives the scroll values: 575 - 100 = 475 across and
    // 460 - 100 = 360 down.
    EXPECT_EQ(display.area.verticalScrollBar()->value(), 360);
}

TEST(ImageDisplayTest, DraggingPansThePictureWithThePointer)
{
    Display display(QImage(2000, 2000, QImage::Format_RGB32), QSize(500, 500));
    QWidget *viewport = display.area.viewport();
    display.area.horizontalScrollBar()->setValue(500);
    display.area.verticalScrollBar()->setValue(500);
    // `buttons` is the state of the held buttons during the event, and the part that differs
    // between a drag and a plain move; the causing button is passed as the left one throughout.
    const auto mouse = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
    // The bars move against the pointer: 50 to the left and 20 up give 550 and 520, then 10 to the
    // left and 10 down give 560 and 510. Two moves show that each counts from the one before, not
    // from the press.
    mouse(QEvent::MouseMove, QPoint(250, 280), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(240, 290), Qt::LeftButton);
    EXPECT_EQ(display.area.horizontalScrollBar()->value(), 560);
    EXPECT_EQ(display.area.verticalScrollBar()->value(), 510);
    // Without the button the pointer only moves.
    mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton);
    // Taken as a drag, the 140 pixels from 240 to 100 would have brought the bar to 700.
    EXPECT_EQ(display.area.horizontalScrollBar()->value(), 560);
}

TEST(ImageDisplayTest, PinchStopsAtTheLargestZoom)
{
    Display display(QImage(400, 400, QImage::Format_RGB32), QSize(500, 500));
    display.properties.setZoomScale(2.0);
    QPinchGesture pinch;
    // The flag says which value of the gesture has changed; here it is the scale, not the rotation
    // or the centre.
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    // From zoom 2 this asks for 100, far beyond the limit of 10.
    pinch.setTotalScaleFactor(50.0);
    // The middle of the viewport, passed in global coordinates.
    pinch.setCenterPoint(display.area.viewport()->mapToGlobal(QPointF(250, 250)));
    QGestureEvent event({&pinch});
    EXPECT_TRUE(display.area.gestureEvent(&event));
    EXPECT_DOUBLE_EQ(display.properties.zoomScale(), 10.0);
    EXPECT_FALSE(display.properties.isAutoScaling());
}

TEST(ImageDisplayTest, PaintsThePictureTurnedAndMirrored)
{
    // Red on the left, blue on the right.
    Display display(halves(QSize(200, 100), Qt::red, Qt::blue), QSize(500, 500));
    // Each call renders the widget afresh, so no paint event has to be waited for after a change.
    // The coordinates are pixels of the grabbed image, which match the widget's at a pixel ratio
    // of 1.
    const auto colourAt = [&](int x, int y) { return display.widget->grab().toImage().pixelColor(x, y); };
    ASSERT_EQ(display.widget->size(), QSize(200, 100));
    // The samples at 20 and 180 lie far from the border between the colours at 100, where smooth
    // scaling could blend them.
    EXPECT_EQ(colourAt(20, 50), QColor(Qt::red));
    EXPECT_EQ(colourAt(180, 50), QColor(Qt::blue));

    display.properties.flipHorizontally();
    EXPECT_EQ(colourAt(20, 50), QColor(Qt::blue));
    EXPECT_EQ(colourAt(180, 50), QColor(Qt::red));
    // Mirrored back, so that the rotation below starts from red on the left.
    display.properties.flipHorizontally();

    // A quarter turn counterclockwise brings the right half to the top.
    display.properties.rotateLeft();
    ASSERT_EQ(display.widget->size(), QSize(100, 200));
    EXPECT_EQ(colourAt(50, 20), QColor(Qt::blue));
    EXPECT_EQ(colourAt(50, 180), QColor(Qt::red));

    // Twice the size at zoom 2.
    display.properties.setZoomScale(2.0);
    ASSERT_EQ(display.widget->size(), QSize(200, 400));
    // The sample points double with the picture: (50, 20) becomes (100, 40) and (50, 180) becomes
    // (100, 360).
    EXPECT_EQ(colourAt(100, 40), QColor(Qt::blue));
    EXPECT_EQ(colourAt(100, 360), QColor(Qt::red));
}

TEST(ImageDisplayTest, EmptyPicturesTakeNoRoomAndFittingLeavesTheZoom)
{
    Display empty(QImage(), QSize(500, 500));
    EXPECT_EQ(empty.widget->sizeHint(), QSize(0, 0));
    EXPECT_EQ(empty.widget->size(), QSize(0, 0));
    EXPECT_TRUE(empty.widget->imageTransform().isIdentity());
    empty.properties.setZoomScale(2.0);
    empty.area.fitWidgetToViewport();
    // An empty picture has no side to divide by, so fitting keeps the zoom that was set and only
    // turns its flag on.
    EXPECT_DOUBLE_EQ(empty.properties.zoomScale(), 2.0);
    EXPECT_TRUE(empty.properties.isAutoScaling());
    EXPECT_TRUE(empty.widget->imageTransform().isIdentity());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.svg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text breaks off inside a tag, so the renderer cannot parse it and stays invalid. The
        // block closes the file, and so flushes it, before the widget reads it.
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    }
    ImageTransformProperties properties(nullptr);
    auto *svg = new SvgImageDisplayWidget(path, &properties, nullptr);
    ImageDisplayAreaWidget area(svg, nullptr);
    area.resize(300, 300);
    EXPECT_EQ(svg->baseImagePixelSize(), QSize(0, 0));
    area.fitWidgetToViewport();
    EXPECT_DOUBLE_EQ(properties.zoomScale(), 1.0);
    // Without a size there would be nothing to grab; a fixed 10 x 10 makes the paint run and shows
    // its white ground.
    svg->setFixedSize(10, 10);
    EXPECT_EQ(svg->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
}

TEST(ImageDisplayTest, SvgDrawingIsRenderedThroughTheTransform)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.svg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Red fills the left 100 units and blue the right 100, the same layout as the raster test
        // uses. The file is closed at the end of the block, before the renderer opens it.
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                   "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                   "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
    }
    ImageTransformProperties properties(nullptr);
    auto *svg = new SvgImageDisplayWidget(path, &properties, nullptr);
    ImageDisplayAreaWidget area(svg, nullptr);
    area.setWidgetResizable(false);
    area.resize(500, 500);
    ASSERT_EQ(svg->size(), QSize(200, 100));
    properties.flipHorizontally();
    const QImage picture = svg->grab().toImage();
    // Unmirrored, x = 20 would be red; blue there shows that the transform reaches the renderer
    // and not just the widget's size.
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(Qt::blue));
    EXPECT_EQ(picture.pixelColor(180, 50), QColor(Qt::red));
}

} // namespace
