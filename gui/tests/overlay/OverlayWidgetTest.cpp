/*
 * Exercises an overlay that covers a host window and places one hosted widget in it: geometry,
 * closing, focus and the floating close button. The fixture shows a 600 x 400 host, so the
 * expected rectangles follow from that size, the margin and the panel's size hints. Closing works
 * through deferred deletion, so a test triggers it, flushes the posted deletes and then reads a
 * QPointer to see what is gone.
 */
#include "dpi/DpiInfo.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/overlay_widget/OverlayWidgetCloseButton.h"

#include "testkit/EventLoopWait.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A panel whose size hints a test can change at any time. Writing a field notifies nobody, so a
// test that changes one after hosting must also trigger a new placement.
class SizedPanel : public QWidget
{
public:
    QSize hint{200, 100};
    QSize minimumHint{80, 40};
    bool heightFollowsWidth = false;
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minimumHint; }
    bool hasHeightForWidth() const override { return heightFollowsWidth; }
    // Keeps the area near 40000 pixels: a width of 200 gives 200, a width of 560 gives 71 by
    // integer division. -1 is QWidget's answer for "no preference".
    int heightForWidth(int width) const override { return heightFollowsWidth ? 40000 / width : -1; }
};

// A key-counting host window.
class Host : public QWidget
{
public:
    int keys = 0;
    int presses = 0;

protected:
    // Qt passes a key or mouse event that a child ignores on to its parent, so these counters rise
    // when the overlay lets one through.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

class OverlayWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(600, 400);
        host.show();
        // A fatal failure here makes gtest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // deleteLater() posts a DeferredDelete event, which processEvents() may leave waiting for an
    // outer loop. Sending just this type carries out the deletions now, without running other
    // events.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Host host;
};

TEST_F(OverlayWidgetTest, CoversTheHostAndFollowsItsSize)
{
    auto *overlay = new OverlayWidget(&host);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 600, 400));
    EXPECT_EQ(overlay->objectName(), "OverlayWidget");
    // The default margin depends on the display scale, so tests with fixed rectangles set 20
    // themselves.
    EXPECT_EQ(overlay->hostedWidgetMargin(), DpiInfo(overlay).dipToLogicalX(20));
    host.resize(500, 300);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 500, 300));
}

TEST_F(OverlayWidgetTest, PlacesTheHostedWidgetByPositionAndMargin)
{
    auto *overlay = new OverlayWidget(&host);
    overlay->setHostedWidgetMargin(20);
    SizedPanel *panel = nullptr;
    struct Case
    {
        QPoint requested;
        QRect expected;
    };
    // With margin 20, a 200 x 100 panel can have x from 20 to 380 (600 - 20 - 200) and y from 20
    // to 280 (400 - 20 - 100). The point (0, 0) asks for centring: (600 - 200) / 2 = 200 and (400
    // - 100) / 2 = 150.
    const Case cases[] = {
        {{0, 0}, {200, 150, 200, 100}},   // centred
        {{50, 60}, {50, 60, 200, 100}},   // as asked
        {{5, 3}, {20, 20, 200, 100}},     // pushed inside the margin
        {{500, 350}, {380, 280, 200, 100}}, // right and bottom limits
    };
    for (const Case &c : cases) {
        overlay->setHostedWidget(nullptr);
        panel = new SizedPanel;
        overlay->setHostedWidget(panel, c.requested);
        EXPECT_EQ(panel->geometry(), c.expected) << c.requested.x() << "," << c.requested.y();
        EXPECT_EQ(panel->parentWidget(), overlay);
        // SizedPanel does not set this attribute itself; hosting does, so closing the panel also
        // destroys it.
        EXPECT_TRUE(panel->testAttribute(Qt::WA_DeleteOnClose));
    }
    // No room left: the right and bottom limits win, even below the margin.
    overlay->setMaximizePolicy(OverlayWidget::NeverMaximize);
    // The policy has to change first: 200 + 2 * 350 = 900 exceeds 600, so the default policy would
    // maximize the panel. The margins leave less than no room, and the size ends at 0 x 0.
    overlay->setHostedWidgetMargin(350);
    EXPECT_EQ(panel->geometry(), QRect(600 - 350, 400 - 350, 0, 0));
}

TEST_F(OverlayWidgetTest, MaximizePoliciesCompareWidthsOnly)
{
    auto *overlay = new OverlayWidget(&host);
    overlay->setHostedWidgetMargin(20);
    auto *panel = new SizedPanel;
    // The height of 2000 is far over the host's 400 but plays no part in the choice. For the
    // minimum hint the sum is 100 + 40 = 140, which fits in 600, so the second policy does not
    // maximize.
    panel->hint = QSize(570, 2000);
    panel->minimumHint = QSize(100, 30);
    overlay->setHostedWidget(panel);
    // Hint 570 + 40 > 600: maximized over everything, margin included.
    EXPECT_TRUE(overlay->isHostedWidgetMaximized());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 600, 400));

    overlay->setMaximizePolicy(OverlayWidget::MaximizeIfMinimumSizeHintTooWide);
    EXPECT_FALSE(overlay->isHostedWidgetMaximized());
    EXPECT_EQ(panel->geometry(), QRect(20, 20, 560, 360)); // width and height cut to the room inside the margins

    overlay->setMaximizePolicy(OverlayWidget::NeverMaximize);
    panel->hint = QSize(900, 50);
    panel->heightFollowsWidth = true;
    // Setting the margin again makes the overlay read the new hints. The width 900 is cut to 560,
    // and the height is then heightForWidth(560) = 71, not the hinted 50.
    overlay->setHostedWidgetMargin(20);
    EXPECT_EQ(panel->size(), QSize(560, std::min(360, 40000 / 560)));

    overlay->setMaximizePolicy(OverlayWidget::AlwaysMaximize);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 600, 400));
}

TEST_F(OverlayWidgetTest, SamePolicyDoesNotReplaceButSameMarginDoes)
{
    auto *overlay = new OverlayWidget(&host);
    auto *panel = new SizedPanel;
    overlay->setHostedWidget(panel, QPoint(40, 40));
    // The stray position is a probe: it survives if no placement runs and returns to the
    // remembered request (40, 40) if one does.
    panel->move(1, 1); // moved from outside
    overlay->setMaximizePolicy(overlay->maximizePolicy());
    EXPECT_EQ(panel->pos(), QPoint(1, 1));
    overlay->setHostedWidgetMargin(overlay->hostedWidgetMargin());
    EXPECT_EQ(panel->pos(), QPoint(40, 40));
}

TEST_F(OverlayWidgetTest, EscapeAndBackCloseAndNoKeyReachesTheHost)
{
    for (int key : {Qt::Key_Escape, Qt::Key_Back}) {
        QPointer<OverlayWidget> overlay = new OverlayWidget(&host);
        QPointer<QWidget> panel = new SizedPanel;
        overlay->setHostedWidget(panel);
        QTest::keyClick(overlay, static_cast<Qt::Key>(key));
        flushDeletes();
        EXPECT_TRUE(overlay.isNull());
        EXPECT_TRUE(panel.isNull());
    }
    QPointer<OverlayWidget> overlay = new OverlayWidget(&host);
    // With closing off the overlay still swallows both keys. The host's counter runs over the
    // whole test, so the final 0 covers the closing keys above as well.
    overlay->setCloseOnKeyInput(false);
    QTest::keyClick(overlay, Qt::Key_Escape);
    QTest::keyClick(overlay, Qt::Key_A);
    flushDeletes();
    EXPECT_FALSE(overlay.isNull());
    EXPECT_EQ(host.keys, 0);
}

TEST_F(OverlayWidgetTest, ClickOnTheDimmedAreaClosesOnlyWhenEnabled)
{
    QPointer<OverlayWidget> overlay = new OverlayWidget(&host);
    auto *panel = new SizedPanel;
    overlay->setHostedWidget(panel, QPoint(50, 50));
    // The point (500, 350) lies outside the panel, which starts at (50, 50) and is 200 x 100.
    // Clicks are aimed at the overlay itself, even for (60, 60), so it has to judge by position.
    testkit::leftClick(overlay, QPoint(500, 350));
    flushDeletes();
    ASSERT_FALSE(overlay.isNull()); // flag off
    EXPECT_EQ(host.presses, 0);    // the press never reached the host

    overlay->setCloseOnClickOnDimmedArea(true);
    testkit::leftClick(overlay, QPoint(60, 60)); // inside the panel's area
    flushDeletes();
    ASSERT_FALSE(overlay.isNull());
    testkit::leftClick(overlay, QPoint(500, 350));
    flushDeletes();
    EXPECT_TRUE(overlay.isNull());
}

TEST_F(OverlayWidgetTest, DestroyingTheHostedWidgetEndsTheOverlayOnTheNextTurn)
{
    QPointer<OverlayWidget> overlay = new OverlayWidget(&host);
    auto *panel = new SizedPanel;
    overlay->setHostedWidget(panel);
    delete panel;
    // The overlay must outlive the panel's destructor and only schedule its own end.
    EXPECT_FALSE(overlay.isNull());
    flushDeletes();
    EXPECT_TRUE(overlay.isNull());

    // Closing the hosted widget deletes it (delete on close) and the overlay after it.
    overlay = new OverlayWidget(&host);
    QPointer<QWidget> second = new SizedPanel;
    overlay->setHostedWidget(second);
    second->close();
    flushDeletes();
    // The panel's deletion is itself deferred and the overlay's follows from it, so a second flush
    // picks up what the first may leave.
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(overlay.isNull());
}

TEST_F(OverlayWidgetTest, ReplacingTheHostedWidgetDeletesTheOldOneAtOnce)
{
    QPointer<OverlayWidget> overlay = new OverlayWidget(&host);
    QPointer<QWidget> first = new SizedPanel;
    overlay->setHostedWidget(first);
    overlay->setHostedWidget(new SizedPanel);
    // Checked before any flush: the old panel is deleted directly. The flush after it would carry
    // out a deletion wrongly scheduled for the overlay.
    EXPECT_TRUE(first.isNull());
    flushDeletes();
    EXPECT_FALSE(overlay.isNull()); // the replaced widget's end is not the overlay's
}

TEST_F(OverlayWidgetTest, TabCyclesInsideTheHostedWidget)
{
    // A widget gets the keyboard focus only in an active window, hence the activation here and the
    // wait below.
    host.activateWindow();
    auto *overlay = new OverlayWidget(&host);
    auto *panel = new SizedPanel;
    auto *first = new QLineEdit(panel);
    auto *second = new QLineEdit(panel);
    second->move(0, 40);
    overlay->setHostedWidget(panel);
    first->setFocus();
    ASSERT_TRUE(testkit::waitUntil([&] { return first->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    // With just two fields, Tab from the last must return to the first and Backtab from the first
    // must reach the last, instead of leaving for the overlay or the host.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus()); // wrapped
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(OverlayWidgetTest, AFieldFocusedBeforeTheWindowShowsKeepsTheFocus)
{
    // An overlay built while its window is hidden, whose panel focuses its second field.
    Host window;
    window.resize(600, 400);
    auto *overlay = new OverlayWidget(&window);
    auto *panel = new SizedPanel;
    new QLineEdit(panel);
    auto *second = new QLineEdit(panel);
    second->move(0, 40);
    overlay->setHostedWidget(panel);
    // In a hidden window setFocus() only records the wish, and Qt applies it on activation.
    // Showing the overlay must not replace that record with itself or the first field.
    second->setFocus();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace

namespace {

TEST_F(OverlayWidgetTest, ShowNeatlyAddsARoundCloseButtonInTheCorner)
{
    QPointer<QWidget> panel = new SizedPanel;
    QPointer<OverlayWidget> overlay = OverlayWidget::showNeatly(panel, &host);
    EXPECT_EQ(panel->geometry(), QRect(200, 150, 200, 100));
    auto *button = overlay->findChild<OverlayWidgetCloseButton *>();
    ASSERT_NE(button, nullptr);
    const QSize s = button->minimumSizeHint();
    // The gap is half the mean side, used from the top and from the right: a 48 x 48 button would
    // get 24 and sit at x = 600 - 48 - 24 = 528.
    const int gap = (s.width() + s.height()) / 4;
    EXPECT_EQ(button->geometry(), QRect(600 - button->width() - gap, gap, s.width(), s.height()));
    host.resize(500, 300);
    EXPECT_EQ(button->x(), 500 - button->width() - gap);

    overlay->setCloseButtonVisible(false);
    EXPECT_FALSE(button->isVisible());
    overlay->setCloseButtonVisible(true);
    button->click();
    flushDeletes();
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(panel.isNull());

    // Without showNeatly there is no button to show.
    auto *plain = new OverlayWidget(&host);
    plain->setCloseButtonVisible(true);
    EXPECT_EQ(plain->findChild<OverlayWidgetCloseButton *>(), nullptr);
}

TEST(OverlayWidgetFloatingButtonStyleTest, GlyphAndDiscBrightenWithHoverAndPress)
{
    auto *style = OverlayWidgetFloatingButtonStyle::global();
    MButton button;
    EXPECT_EQ(style->bgColor(&button), QColor(0x80, 0x80, 0x80, 96));
    EXPECT_EQ(style->textColor(&button).alpha(), 191);
    // Set by hand to stand for a hovering mouse, as the button is never shown. It stays set below,
    // so the pressed state must win over hover. Both alphas rise by 32 a step: 96, 128, 160 for
    // the disc and 191, 223, 255 for the glyph.
    button.setAttribute(Qt::WA_UnderMouse);
    EXPECT_EQ(style->bgColor(&button).alpha(), 128);
    EXPECT_EQ(style->textColor(&button).alpha(), 223);
    button.setDown(true);
    EXPECT_EQ(style->bgColor(&button).alpha(), 160);
    EXPECT_EQ(style->textColor(&button), QColor(255, 255, 255, 255));
    EXPECT_EQ(style->iconSizeInDip(), QSize(32, 32));
}

} // namespace
