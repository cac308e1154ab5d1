/*
 * Checks the unread count pill, the indicator that draws it and the button that shows it. A change
 * of the count or of a drawing parameter leads to a drawing on the global thread pool, whose image
 * reaches the indicator later; the tests therefore wait for the image and compare it with one
 * drawn directly by TagDrawer. PoolGate holds that pool back where the order of drawings matters.
 * The button tests add hiding at zero, size, hover and press colours, and the requests made by
 * left and right clicks. Rooms 4 and 9 exist in each test, without unread messages at first.
 */
#include "../fixtures/Popups.h"
#include "../fixtures/UnreadRooms.h"

#include "TextMessageEngine.h"
#include "UnreadTextMessagesCountButton.h"
#include "UnreadTextMessagesCountIndicator.h"
#include "ViewContext.h"
#include "color/HslFilter.h"
#include "drawers/TagDrawer.h"
#include "impl/MarkTextMessagesAsReadConfirmationBox.h"
#include "widgets/base/MouseClickWatcher.h"

#include "testkit/WidgetClick.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;
using text_message_view_kit_impl::MarkTextMessagesAsReadConfirmationBox;

// The expected pill, drawn here without the kit.
QImage expectedPill(int count, int height = 32, int stroke = 2, int shadow = 2)
{
    // The default arguments equal the indicator's own defaults: setting 2, 2 and 32 on a new
    // indicator causes no redraw below.
    TagDrawer drawer;
    drawer.setText(QString::number(count));
    drawer.setHeight(height);
    drawer.setStrokeSize(stroke);
    drawer.setShadowSize(shadow);
    drawer.m_bgColor = QColor(0xEB6D00);
    return drawer.toImage();
}

// Holds the global pool's only thread until released, so drawings queue up in order.
class PoolGate
{
public:
    // Returns once the blocking task occupies the single thread. Without the wait for m_entered, a
    // drawing could still get the thread before the gate is shut.
    PoolGate()
    {
        m_oldMax = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        // The task uses the gate's semaphores through this, so the gate must outlive it; the
        // destructor sees to that.
        QThreadPool::globalInstance()->start([this] {
            m_entered.release();
            m_open.acquire();
        });
        m_entered.acquire();
    }
    // The order matters. The gate opens first, or waitForDone() would wait for the blocked task
    // forever; the old thread count returns last, so the queued drawings still run one after
    // another.
    ~PoolGate()
    {
        open();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_oldMax);
    }
    void open()
    {
        // Lets a test open the gate early; the destructor's call then does nothing.
        if (!m_isOpen) {
            m_isOpen = true;
            m_open.release();
        }
    }

private:
    // Released by the pool thread once the blocking task runs.
    QSemaphore m_entered;
    // Released by open(); the blocking task sleeps on it until then.
    QSemaphore m_open;
    int m_oldMax = 0;
    bool m_isOpen = false;
};

class UnreadBadgeTest : public kit_test::UnreadRooms
{
protected:
    void SetUp() override
    {
        // The rooms are added to what the base sets up, so it runs first.
        UnreadRooms::SetUp();
        addRoom(4, QStringLiteral("Sales"));
        addRoom(9, QStringLiteral("Support"));
        alice->mainWindow()->show();
    }
};

TEST_F(UnreadBadgeTest, ThePillShowsTheCountInFull)
{
    addUnread(4, 7);
    UnreadTextMessagesCountIndicator indicator(4, model(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return !indicator.image().isNull(); }));
    EXPECT_EQ(indicator.image(), expectedPill(7));

    addUnread(9, 1234);
    // Without a room id the indicator counts across the rooms: 7 + 1234 = 1241, written out
    // without shortening.
    UnreadTextMessagesCountIndicator all(model(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return !all.image().isNull(); }));
    EXPECT_EQ(all.count(), 1241);
    EXPECT_EQ(all.image(), expectedPill(1241));
    EXPECT_GT(all.image().width(), indicator.image().width());
}

TEST_F(UnreadBadgeTest, OnlyTheDrawingOfTheLastCountIsShown)
{
    UnreadTextMessagesCountIndicator indicator(4, model(), nullptr);
    QSignalSpy changed(&indicator, &UnreadTextMessagesCountIndicator::changed);
    {
        // While the gate is shut the count goes 3, 5, 4 but no drawing can finish, so the image
        // stays null and changed() is not emitted. The count itself does not wait for the drawing.
        PoolGate gate;
        addUnread(4, 3);
        ASSERT_TRUE(testkit::waitUntil([&] { return indicator.count() == 3; }));
        addUnread(4, 2);
        ASSERT_TRUE(testkit::waitUntil([&] { return indicator.count() == 5; }));
        // Takes one of the five unread ids, so that the count falls to 4 and the last value is not
        // also the largest.
        const FlatSet<qint64> unread = model()->unreadTextMessagesSummary().unreadTextMessageIdsByRoomId(4);
        alice->engine()->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(
            FlatSet<qint64>(QList<qint64>{unread.values().first()}), AliceId);
        ASSERT_TRUE(testkit::waitUntil([&] { return indicator.count() == 4; }));
        EXPECT_TRUE(indicator.image().isNull());
        EXPECT_EQ(changed.count(), 0);
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return !indicator.image().isNull(); }));
    // The gate's destructor has let the queued drawings finish. The extra time would let a result
    // for 3 or 5 show up as a second signal.
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(indicator.image(), expectedPill(4));
}

TEST_F(UnreadBadgeTest, DrawingParametersRedrawOnlyWhenTheyChange)
{
    addUnread(4, 2);
    UnreadTextMessagesCountIndicator indicator(4, model(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return !indicator.image().isNull(); }));
    // Created after the first drawing, so that its signal is not counted.
    QSignalSpy changed(&indicator, &UnreadTextMessagesCountIndicator::changed);
    indicator.setStrokeSize(2);
    indicator.setShadowSize(2);
    indicator.setImageHeight(32);
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 0);
    indicator.setImageHeight(48);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(indicator.image(), expectedPill(2, 48));
    // Two changes in a row: the test waits for the final picture and does not count signals, since
    // a drawing with just the new stroke may or may not be shown in between.
    indicator.setStrokeSize(3);
    indicator.setShadowSize(4);
    ASSERT_TRUE(testkit::waitUntil([&] { return indicator.image() == expectedPill(2, 48, 3, 4); }));
}

TEST_F(UnreadBadgeTest, TheButtonHidesAtZeroAndFollowsThePillsSize)
{
    // A badge whose first count is 0 hides at once.
    UnreadTextMessagesCountButton button(4, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(button.isHidden());
    EXPECT_EQ(button.size(), QSize(0, 0));
    // One with a count waits for its first drawing at the size of a square.
    addUnread(9, 1);
    UnreadTextMessagesCountButton waiting(9, alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(waiting.sizeHint(), QSize(32, 32));
    EXPECT_EQ(waiting.size(), QSize(32, 32));

    addUnread(4, 12);
    ASSERT_TRUE(testkit::waitUntil([&] { return !button.isHidden(); }));
    // Image pixels equal widget pixels here, which holds at a device pixel ratio of 1.
    EXPECT_EQ(button.size(), expectedPill(12).size());

    // Marking the room read empties the pill at once.
    alice->engine()->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(4, AliceId);
    ASSERT_TRUE(testkit::waitUntil([&] { return button.isHidden(); }));
    // No further wait: the image is already gone when the button hides, so no old number is left
    // to show.
    EXPECT_TRUE(button.indicator()->image().isNull());
    // Clicks on a badge without a pill do nothing.
    QSignalSpy shown(alice->viewContext(), &ViewContext::showFirstUnreadTextMessageInRoomRequested);
    // Called directly, as the badge is hidden now and cannot be clicked.
    button.onClicked();
    button.popupMarkTextMessagesAsReadConfirmationBox();
    testkit::processEventsFor(20);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(kit_test::visibleWidgets<MarkTextMessagesAsReadConfirmationBox>().isEmpty());

    // Without automatic hiding it keeps its visibility.
    addUnread(4, 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return !button.isHidden(); }));
    // Switched while the count is 1; the count then falls to zero and the button stays, with an
    // empty image. Switching back at zero hides it at once, without waiting for another change of
    // the count.
    button.setAutoHideOnZeroCount(false);
    EXPECT_FALSE(button.isHidden());
    alice->engine()->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(4, AliceId);
    ASSERT_TRUE(testkit::waitUntil([&] { return button.indicator()->image().isNull(); }));
    EXPECT_FALSE(button.isHidden());
    button.setAutoHideOnZeroCount(true);
    EXPECT_TRUE(button.isHidden());
}

TEST_F(UnreadBadgeTest, HoverAndPressLightenThePill)
{
    addUnread(4, 5);
    UnreadTextMessagesCountButton button(4, alice->viewContext(), alice->mainWidget());
    ASSERT_TRUE(testkit::waitUntil([&] { return !button.isHidden() && !button.indicator()->image().isNull(); }));
    // A pixel of the orange background of the pill.
    const QImage pill = button.indicator()->image().convertToFormat(QImage::Format_ARGB32);
    QPoint centre(-1, -1);
    // Walks the middle row from the left to the first pixel of the exact background colour and
    // takes its right neighbour, away from the smoothed edge. A match at x = 6 gives 7. The loop
    // stops once centre.x() is no longer -1.
    for (int x = 0; x < pill.width() && centre.x() < 0; ++x) {
        if (pill.pixelColor(x, pill.height() / 2) == QColor(0xEB6D00))
            centre = QPoint(x + 1, pill.height() / 2);
    }
    ASSERT_GE(centre.x(), 0);
    const QColor base = pill.pixelColor(centre);
    ASSERT_EQ(base, QColor(0xEB6D00));
    const QPoint outside(-5, -5);
    // Starts from a known state: the real cursor may happen to be over the button, which would
    // lighten the baseline.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(outside), button.mapToGlobal(QPointF(outside)), QPointF(centre));
    QApplication::sendEvent(&button, &leave);
    ASSERT_FALSE(button.clickWatcher()->isMouseOverTarget());
    EXPECT_EQ(button.grab().toImage().pixelColor(centre), base);

    const HslFilter lighter(0, 0, 15, QColor());
    QHoverEvent enter(QEvent::HoverEnter, QPointF(centre), button.mapToGlobal(QPointF(centre)), QPointF(centre));
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(button.clickWatcher()->isMouseOverTarget());
    EXPECT_EQ(button.grab().toImage().pixelColor(centre), lighter.apply(base));
    // Sent without a release, so the button is still pressed when it is grabbed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), button.mapToGlobal(QPointF(centre)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    ASSERT_TRUE(button.clickWatcher()->isLeftMouseButtonPressed());
    // Press adds to hover: the filter runs again on the already lightened colour.
    EXPECT_EQ(button.grab().toImage().pixelColor(centre), lighter.apply(lighter.apply(base)));
}

TEST_F(UnreadBadgeTest, ALeftClickShowsTheFirstUnreadMessages)
{
    addUnread(9, 2);
    QSignalSpy shown(alice->viewContext(), &ViewContext::showFirstUnreadTextMessageInRoomRequested);
    UnreadTextMessagesCountButton room(9, alice->viewContext(), alice->mainWidget());
    ASSERT_TRUE(testkit::waitUntil([&] { return !room.isHidden() && !room.indicator()->image().isNull(); }));
    testkit::leftClick(&room);
    ASSERT_EQ(shown.count(), 1);
    // takeFirst() also empties the spy, so the next size of 1 counts the second click alone.
    EXPECT_EQ(shown.takeFirst().first().toLongLong(), 9);

    addUnread(4, 1);
    // The badge without a room picks the room itself: 4 here, although room 9 got its unread
    // messages earlier.
    UnreadTextMessagesCountButton all(alice->viewContext(), alice->mainWidget());
    ASSERT_TRUE(testkit::waitUntil([&] { return !all.isHidden() && !all.indicator()->image().isNull(); }));
    testkit::leftClick(&all);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.takeFirst().first().toLongLong(), 4);
}

TEST_F(UnreadBadgeTest, ARightClickAsksToMarkTheBadgesRoomsAsRead)
{
    addUnread(4, 3);
    UnreadTextMessagesCountButton button(4, alice->viewContext(), alice->mainWidget());
    ASSERT_TRUE(testkit::waitUntil([&] { return !button.isHidden() && !button.indicator()->image().isNull(); }));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &event);
    // An ignored context menu event would go on to the parent widget.
    EXPECT_TRUE(event.isAccepted());
    auto *box = kit_test::waitForOneVisible<MarkTextMessagesAsReadConfirmationBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->body()->textLabel()->text().contains(QStringLiteral("<b>Sales</b>")));
    // The test removes the box itself, so that it is not left open when the fixture is torn down.
    delete box;
}

} // namespace
