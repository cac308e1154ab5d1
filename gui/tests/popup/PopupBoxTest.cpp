/*
 * Checks where popup boxes open, how they go away and how they are painted. popup() puts the box
 * in a scroll area on an overlay over the window, so the placement tests compare the scroll area's
 * geometry, not the box's own. Deletion runs partly through deferred deletes, which the tests
 * flush by hand before they look at their guarded pointers. The effect tests render a widget into
 * an image and read single pixels, and the last tests cover palette watchers and a box without a
 * parent.
 */
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/popup_box/PopupBox.h"
#include "widgets/popup_box/PopupBoxSection.h"
#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class FixedBox : public PopupBox
{
public:
    using PopupBox::PopupBox;
    // Fixed and public, so the expected geometry can be worked out exactly and a test can change
    // the size while the box is open.
    QSize hint{160, 90};
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }
};

class PopupBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(640, 480);
        window.move(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    OverlayWidget *overlay() const { return window.findChild<OverlayWidget *>(); }

    QWidget window;
};

TEST_F(PopupBoxTest, OpensAtTheCursorInsideTheMargins)
{
    QCursor::setPos(window.mapToGlobal(QPoint(200, 150)));
    auto *box = new FixedBox(&window);
    box->popup();
    ASSERT_NE(overlay(), nullptr);
    QWidget *area = box->scrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->parentWidget(), overlay());
    EXPECT_EQ(area->geometry(), QRect(200, 150, 160, 90));
    EXPECT_FALSE(box->autoFillBackground());

    // Near the bottom-right corner the box is moved in by the margin.
    delete box;
    flushDeletes();
    QCursor::setPos(window.mapToGlobal(QPoint(630, 470)));
    box = new FixedBox(&window);
    box->popup();
    // From (630, 470) a box of 160 by 90 would reach past 640 by 480, so its right and bottom
    // edges are held m pixels inside the window.
    const int m = overlay()->hostedWidgetMargin();
    EXPECT_EQ(box->scrollArea()->geometry(), QRect(640 - m - 160, 480 - m - 90, 160, 90));
}

TEST_F(PopupBoxTest, CentreAlignedAndCursorAtTheCornerAreCentred)
{
    auto *box = new FixedBox(&window);
    box->setCenterAligned(true);
    box->popup();
    // This gives (640 - 160) / 2 = 240 and (480 - 90) / 2 = 195.
    EXPECT_EQ(box->scrollArea()->geometry(), QRect((640 - 160) / 2, (480 - 90) / 2, 160, 90));
    delete box;
    flushDeletes();

    // No centring is requested here: the cursor at the window's own (0, 0) is enough to centre the
    // box.
    QCursor::setPos(window.mapToGlobal(QPoint(0, 0)));
    box = new FixedBox(&window);
    box->popup();
    EXPECT_EQ(box->scrollArea()->geometry(), QRect((640 - 160) / 2, (480 - 90) / 2, 160, 90));
}

TEST_F(PopupBoxTest, DeletingTheBoxRemovesTheOverlayOnTheNextTurn)
{
    QPointer<PopupBox> box = new FixedBox(&window);
    box->popup();
    QPointer<OverlayWidget> layer = overlay();
    delete box;
    // The overlay outlives the box until the DeferredDelete events are sent.
    EXPECT_FALSE(layer.isNull());
    flushDeletes();
    EXPECT_TRUE(layer.isNull());
}

TEST_F(PopupBoxTest, ClickOnTheDimmedAreaOrEscapeDeletesTheBox)
{
    for (bool byKey : {false, true}) {
        // The box covers x 50 to 209 and y 50 to 139, so the click at (600, 440) lands on the
        // overlay beside it.
        QCursor::setPos(window.mapToGlobal(QPoint(50, 50)));
        QPointer<PopupBox> box = new FixedBox(&window);
        box->popup();
        QPointer<OverlayWidget> layer = overlay();
        if (byKey)
            QTest::keyClick(layer, Qt::Key_Escape);
        else
            testkit::leftClick(layer, QPoint(600, 440));
        flushDeletes();
        EXPECT_TRUE(layer.isNull());
        EXPECT_TRUE(box.isNull());
    }
}

TEST_F(PopupBoxTest, ResizeToContentsFollowsTheSizeHint)
{
    auto *box = new FixedBox(&window);
    box->setCenterAligned(true);
    box->setResizeToContents(true);
    box->popup();
    box->hint = QSize(200, 120);
    box->updateGeometry(); // a layout request reaches the overlay through the scroll area
    EXPECT_TRUE(testkit::waitUntil([&] { return box->scrollArea()->size() == QSize(200, 120); }));
}

TEST(PopupBoxNoWindowTest, WithoutParentOrActiveWindowNothingIsShown)
{
    testkit::LogCapture log;
    // An active window left by another test would give the box a place to open, and the case would
    // not be reached.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QPointer<PopupBox> box = new PopupBox(nullptr);
    box->popup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(log.contains("No activeWindow found"));
}

// A solid target to see what the effect keeps and cuts.
class Solid : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};

QImage renderWithEffect(QWidget *target)
{
    QWidget holder;
    holder.resize(target->size() + QSize(20, 20));
    target->setParent(&holder);
    target->move(10, 10);
    QImage image(holder.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the holder's background, so pixels cut by the effect stay
    // transparent.
    holder.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Without this the holder would delete the target as its child on return, although the caller
    // owns it, in one test on the stack.
    target->setParent(nullptr);
    return image.copy(10, 10, target->width(), target->height());
}

TEST(RoundedBoxGraphicsEffectTest, CutsTheCornersAndKeepsTheMiddle)
{
    auto *target = new Solid;
    target->resize(100, 60);
    // The constructor attaches the effect to its target; no setGraphicsEffect() call is needed.
    new RoundedBoxGraphicsEffect(target);
    const QImage image = renderWithEffect(target);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);   // corner cut (10 dip radius)
    EXPECT_EQ(image.pixelColor(99, 59).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 0), QColor(Qt::red)); // edges stay: no outline by default
    delete target;
}

TEST(RoundedBoxGraphicsEffectTest, SectionsHaveAnOutline)
{
    PopupBoxSection section(nullptr);
    section.resize(100, 60);
    auto *effect = dynamic_cast<RoundedBoxGraphicsEffect *>(section.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->borderRadiusInDip(), 6);
    EXPECT_EQ(effect->borderWidth(), 1.5);
    const bool dark = MPalette::instance(&section)->isDark();
    // The expected colour follows the palette, so the test holds for light and dark themes.
    EXPECT_EQ(effect->borderColor(), dark ? QColor(255, 255, 255, 96) : QColor(0, 0, 0, 128));
    const QImage image = renderWithEffect(&section);
    const QColor background = PopupBoxSection::backgroundColor(&section);
    EXPECT_EQ(image.pixelColor(50, 30).rgb(), background.rgb());
    EXPECT_NE(image.pixelColor(50, 0).rgb(), background.rgb()); // the outline on the top edge
}

} // namespace

namespace {

TEST(PopupBoxPaletteTest, BoxAndSectionsFollowTheirPalette)
{
    PopupBox box(nullptr);
    PopupBoxSection section(&box);
    // The search stays at direct children, because the section is a child of the box and its
    // watcher would otherwise satisfy the first check.
    EXPECT_NE(box.findChild<MPaletteWatcher *>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_NE(section.findChild<MPaletteWatcher *>(QString(), Qt::FindDirectChildrenOnly), nullptr);
}

} // namespace

namespace {

TEST(PopupBoxActiveWindowTest, BoxWithoutParentOpensOverTheActiveWindow)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // Activation arrives through the event loop, and popup() needs an active window to open over.
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &window; }));
    QPointer<FixedBox> box = new FixedBox(nullptr);
    box->setCenterAligned(true);
    box->popup();
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->window(), &window);
    EXPECT_EQ(box->scrollArea()->geometry(), QRect((400 - 160) / 2, (300 - 90) / 2, 160, 90));
}

} // namespace
