/*
 * Exercises small helpers that act on a widget from outside, shaking it or dragging its window,
 * and two widgets that paint themselves. The helpers are driven by hand, with direct calls to
 * onService() or events sent straight to the widget, so most steps need no real time or mouse.
 * Where the window system or deferred deletion is involved, waitUntil() polls for the outcome.
 * Painting is checked by rendering into a transparent image and reading single pixels.
 */
#include "palette/MPalette.h"
#include "widgets/color_picker/ColorPickerButton.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"
#include "widgets/misc/WidgetShaker.h"
#include "widgets/misc/WindowDragger.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// shake() hands back no pointer, but the shaker is a direct child of the widget it moves.
// Searching direct children alone keeps shakers of nested widgets out. The result is null if there
// is none.
WidgetShaker *findShaker(QWidget *widget)
{
    return widget->findChild<WidgetShaker *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

TEST(WidgetShaker, JumpsAndReturns)
{
    QWidget parent;
    auto *widget = new QWidget(&parent);
    widget->setGeometry(100, 20, 50, 30);
    // The jump of 4 pixels expected below belongs to 96 dpi, so at another density the test stops
    // here rather than report wrong positions.
    ASSERT_EQ(parent.logicalDpiX(), 96);
    WidgetShaker::shake(widget);
    // The shaker deletes itself when done, so a raw pointer would dangle by the last check.
    QPointer<WidgetShaker> shaker = findShaker(widget);
    ASSERT_TRUE(shaker);
    EXPECT_EQ(shaker->timer()->interval(), 50);
    EXPECT_TRUE(shaker->timer()->isActive());
    QList<int> xs;
    for (int i = 0; i < 12; ++i) {
        if (i == 5)
            widget->resize(70, 40); // a layout may resize it meanwhile
        // Called directly instead of waiting for the 50 ms timer. No event loop runs inside this
        // loop, so the timer cannot add steps of its own.
        shaker->onService();
        xs << widget->x();
    }
    EXPECT_EQ(xs, (QList<int>{104, 96, 104, 96, 104, 96, 104, 96, 104, 96, 104, 100}));
    // The last step puts back the whole saved geometry, size included: the change to 70 by 40 in
    // the middle of the shake is undone.
    EXPECT_EQ(widget->geometry(), QRect(100, 20, 50, 30));
    EXPECT_FALSE(shaker->timer()->isActive());
    EXPECT_TRUE(testkit::waitUntil([&] { return shaker.isNull(); }));
}

TEST(WidgetShaker, StartsOnce)
{
    QWidget widget;
    widget.setGeometry(100, 20, 50, 30);
    auto *shaker = new WidgetShaker(&widget);
    shaker->shakeAndDeleteLater();
    QTimer *timer = shaker->timer();
    shaker->onService();
    // A second start in mid-shake must change nothing. The widget stands at 104 now; had its
    // geometry been saved again, the swing would be around 104 instead of 100, and the next step
    // could not land on 96.
    shaker->shakeAndDeleteLater();
    EXPECT_EQ(shaker->timer(), timer);
    shaker->onService();
    EXPECT_EQ(widget.x(), 96); // the saved geometry was not taken again mid-shake
}

TEST(WindowDragger, MovesTheWindowByTheMouseMovement)
{
    QWidget window;
    window.setGeometry(200, 200, 300, 200);
    auto *handle = new QWidget(&window);
    handle->setGeometry(0, 0, 300, 30);
    auto *button = new QPushButton(handle);
    button->setGeometry(250, 0, 40, 30);
    new WindowDragger(handle);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // A move to the very point of the press has a distance of zero, so the window must stay put.
    QTest::mouseMove(handle, QPoint(10, 10));
    EXPECT_EQ(window.pos(), start);
    // Built by hand so that it reports the left button as held and carries a global position that
    // matches the local one. The distance from the press is (25, 17) - (10, 10) = (15, 7).
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 17), handle->mapToGlobal(QPointF(25, 17)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // A window system may apply a move with some delay, so the position is polled.
    EXPECT_TRUE(testkit::waitUntil([&] { return window.pos() == start + QPoint(15, 7); }));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(25, 17));

    // Events still reach widgets inside the handle.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(WindowDragger, NoMoveWithoutPressAndLeaveEndsDragging)
{
    QWidget window;
    auto *handle = new QWidget(&window);
    handle->resize(100, 30);
    auto *dragger = new WindowDragger(handle);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(dragger->isDragging());
    // No release is sent: leaving the handle is enough to end the drag, so a lost release cannot
    // keep the window stuck to the mouse.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(handle, &leave);
    EXPECT_FALSE(dragger->isDragging());
}

TEST(WindowDragger, WrongWatchedObjectIsLogged)
{
    testkit::LogCapture log;
    QWidget handle;
    QWidget other;
    auto *dragger = new WindowDragger(&handle);
    // Installing the filter on a second widget makes it receive an event for an object other than
    // its handle.
    other.installEventFilter(dragger);
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(&other, &event);
    EXPECT_TRUE(log.contains("Wrong watched object, m_masterWidget expected"));
}

TEST(ToolBarSeparator, OrientationAndColour)
{
    ToolBarSeparatorWidget horizontal(Qt::Horizontal);
    ToolBarSeparatorWidget vertical(Qt::Vertical);
    EXPECT_EQ(horizontal.frameShape(), QFrame::HLine);
    EXPECT_EQ(vertical.frameShape(), QFrame::VLine);
    EXPECT_EQ(horizontal.frameShadow(), QFrame::Plain);
    ToolBarSeparatorWidget sunken(Qt::Vertical, QFrame::Sunken);
    EXPECT_EQ(sunken.frameShadow(), QFrame::Sunken);

    // Drawn in the palette's frame colour whatever the widget palette says.
    QPalette palette = horizontal.palette();
    // A plain QFrame line is normally drawn in WindowText, so any green pixel would mean the
    // widget fell back to the default painting.
    palette.setColor(QPalette::WindowText, Qt::green);
    horizontal.setPalette(palette);
    horizontal.resize(40, 9);
    QImage image(40, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves out the background, so pixels the line does
    // not cover stay transparent.
    horizontal.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor frame = MPalette::instance(&horizontal)->frame();
    bool found = false;
    for (int y = 0; y < 9; ++y) {
        const QColor c = image.pixelColor(20, y);
        EXPECT_NE(c.rgb() & 0xffffff, QColor(Qt::green).rgb() & 0xffffff);
        // The alpha test skips untouched pixels. They read as black and would otherwise match a
        // black frame colour.
        if (c.alpha() > 0 && c.red() == frame.red() && c.green() == frame.green() && c.blue() == frame.blue())
            found = true;
    }
    EXPECT_TRUE(found);
}

TEST(ColorPickerButton, SizeAndSwatchGeometry)
{
    ColorPickerButton button(QColor(0x40, 0x80, 0xc0));
    EXPECT_EQ(button.size(), QSize(20, 20));
    EXPECT_TRUE(button.isCheckable());
    EXPECT_TRUE(button.autoExclusive());
    EXPECT_EQ(button.fillColor(), QColor(0x40, 0x80, 0xc0));

    button.setChecked(true);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Corners untouched, the centre white (the checked dot), the fill between them.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 3).rgb(), QColor(0x40, 0x80, 0xc0).rgb());
}

TEST(ColorPickerButton, AdjustmentAndHover)
{
    ColorPickerButton button(QColor(0x40, 0x80, 0xc0));
    // At -100 no colour is left, so all three channels are equal. Going back to 0 must restore the
    // exact fill, which shows that the original colour is kept and not overwritten.
    button.setSaturation(-100);
    const QColor grey = button.fillColor();
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    button.setSaturation(0);
    // Setting the attribute simulates hovering without moving the real cursor.
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(button.fillColor(), QColor(0x40, 0x80, 0xc0).darker(110));
    button.setDown(true);
    // Hover and press add up: each divides the brightness by 1.1, together by 1.21.
    EXPECT_EQ(button.fillColor(), QColor(0x40, 0x80, 0xc0).darker(110).darker(110));
}

TEST(ColorPickerButton, CheckingOneUnchecksItsSibling)
{
    QWidget parent;
    auto *a = new ColorPickerButton(Qt::red, &parent);
    auto *b = new ColorPickerButton(Qt::blue, &parent);
    a->setChecked(true);
    // Auto-exclusive buttons form a group through their common parent; no button group object is
    // needed.
    b->click();
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
}
