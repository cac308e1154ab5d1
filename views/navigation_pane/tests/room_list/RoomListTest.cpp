/*
 * Feeds rooms, messages, membership changes and settings into a client model and checks what the
 * room list widget makes of them. A test usually fills the model, builds a list, changes something
 * and lets the event loop settle before it looks. Order and visibility are compared as a flat list
 * of strings, in which headers and rooms stand in the order of their items. Offsets and collapsed
 * sections are also read back from the profile's settings, which outlive a single list widget.
 */
#include "../fixtures/NavigationFixture.h"

#include "RoomPool.h"
#include "dpi/DpiInfo.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/item_list_widget/RoomSectionItemWidget.h"
#include "impl/item_list_widget/RoomsPileWidget.h"
#include "impl/item_list_widget/RoomsPileWidgetItems.h"

#include "testkit/WidgetClick.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace navigation_pane_impl;

namespace navigation_test {
namespace {

class RoomListTest : public NavigationFixture
{
protected:
    // The widget has no parent, so the returned pointer is its sole owner. The size is set before
    // showing, and the list is settled before it is returned: rooms added earlier are already laid
    // out, and offsets can be set or compared at once.
    std::unique_ptr<RoomsPileWidget> makeList(int height = 600)
    {
        auto list = std::make_unique<RoomsPileWidget>(context(), nullptr);
        list->resize(300, height);
        list->show();
        settle(list.get());
        return list;
    }

    // Runs the pending refresh, the posted profile updates and layout requests.
    static void settle(RoomsPileWidget *list)
    {
        // Events run before the wait so that a change still in the queue can ask for its refresh
        // first. Otherwise the flag could read as not pending and the wait would end too early.
        testkit::processEventsFor(20);
        testkit::waitUntil([&] { return !list->isRefreshPending(); });
        testkit::processEventsFor(20);
        list->relayoutItems();
    }

    // "Pinned", "12", "12-" for a hidden room, "Group-" for a hidden header.
    static QStringList layout(const RoomsPileWidget *list)
    {
        QStringList entries;
        for (int i = 0; i < list->itemCount(); ++i) {
            auto *item = static_cast<RoomsPileWidgetItemBase *>(list->itemAt(i));
            QString entry;
            if (auto *header = dynamic_cast<RoomSectionItem *>(item))
                entry = header->section().name();
            else
                entry = QString::number(static_cast<RoomItem *>(item)->roomId());
            // An item that is not a header is taken to be a room, so a third kind of item would
            // need its own branch before the static cast above.
            entries << entry + (item->isHidden() ? QStringLiteral("-") : QString());
        }
        return entries;
    }

    // Finds hidden rooms too, for example those of a collapsed section. The result is null for a
    // room without an item; most callers dereference it directly, so the room has to be in the
    // list.
    static RoomItem *roomItem(const RoomsPileWidget *list, qint64 roomId)
    {
        for (int i = 0; i < list->itemCount(); ++i) {
            if (auto *room = dynamic_cast<RoomItem *>(list->itemAt(i)); room && room->roomId() == roomId)
                return room;
        }
        return nullptr;
    }

    NavigationPaneConfig paneConfig() const { return NavigationPaneConfig::getFrom(profile()); }

    // Rooms 1..count, each a group chat; a higher id is more recent.
    void addGroupRooms(int count)
    {
        // Room 1 gets time 1001 and room 3 gets 1003, so three rooms are listed as 3, 2, 1.
        for (int i = 1; i <= count; ++i)
            addPublicRoom(i, QStringLiteral("Room %1").arg(i), 1000 + i);
    }
};

// The four headers have items even without rooms, which is why the other expectations name all
// four, in this order.
TEST_F(RoomListTest, WithoutRoomsEveryHeaderIsHidden)
{
    auto list = makeList();
    EXPECT_EQ(layout(list.get()), QStringList({"Pinned-", "Private-", "Group-", "Archived-"}));
}

TEST_F(RoomListTest, RoomsGoIntoOneSectionEachNewestActivityFirst)
{
    // Expected group order: room 12 leads with its message at 9000, room 11 follows with its
    // creation at 5000, and room 10 comes last with its top-level message at 1500. Counting the
    // comment at 99000 would put room 10 first. Room 13 is both pinned and archived, and archived
    // wins.
    addPublicRoom(10, QStringLiteral("Old"), 1000);
    addPublicRoom(11, QStringLiteral("Newer by creation"), 5000);
    addPublicRoom(12, QStringLiteral("Newest by message"), 2000);
    addPublicRoom(13, QStringLiteral("Pinned and archived"), 1000, relationProperties(true, true));
    addPrivateRoom(20, BobId, 1000, relationProperties(true, false));
    addPrivateRoom(21, CarolId, 3000);
    // A comment is no top-level message and leaves room 10 where it is.
    addMessages({message(500, 12, BobId, QStringLiteral("hi"), 9000),
                 message(501, 10, BobId, QStringLiteral("old"), 1500),
                 message(502, 10, BobId, QStringLiteral("late comment"), 99000, 501)});
    auto list = makeList();
    // Archived is collapsed by default: its rooms are hidden, its header is not.
    EXPECT_EQ(layout(list.get()),
              QStringList({"Pinned", "20", "Private", "21", "Group", "12", "11", "10", "Archived", "13-"}));
}

TEST_F(RoomListTest, ABurstOfMessagesIsOneRefreshThatKeepsTheItemWidgets)
{
    addGroupRooms(3);
    auto list = makeList();
    ASSERT_EQ(layout(list.get()), QStringList({"Pinned-", "Private-", "Group", "3", "2", "1", "Archived-"}));
    // A QPointer turns null when its widget is destroyed, so the comparison at the end fails for a
    // rebuilt widget even if the new one got the same address.
    QPointer<QWidget> widgetOfRoom1 = roomItem(list.get(), 1)->widget();
    ASSERT_TRUE(widgetOfRoom1);

    // Even steps go to room 1 and odd ones to room 2. Their last messages are at 10018 and 10019,
    // so room 2 ends up above room 1, and room 3 with 1003 drops to the end.
    for (int i = 0; i < 20; ++i)
        addMessages({message(1000 + i, 1 + i % 2, BobId, QStringLiteral("m%1").arg(i), 10000 + i)});
    // Nothing moves before control returns to the event loop.
    EXPECT_EQ(layout(list.get()), QStringList({"Pinned-", "Private-", "Group", "3", "2", "1", "Archived-"}));

    EXPECT_TRUE(testkit::waitUntil([&] {
        return layout(list.get()) == QStringList({"Pinned-", "Private-", "Group", "2", "1", "3", "Archived-"});
    }));
    EXPECT_EQ(roomItem(list.get(), 1)->widget(), widgetOfRoom1.data());
}

TEST_F(RoomListTest, MembershipChangesMoveAndRemoveRooms)
{
    addGroupRooms(2);
    auto list = makeList();
    setMyRelation(1, relationProperties(true, false));
    settle(list.get());
    EXPECT_EQ(layout(list.get()), QStringList({"Pinned", "1", "Private-", "Group", "2", "Archived-"}));

    // Room 2 was the last one in Group, so its header has to become hidden along with the removal.
    engine()->roomEngine()->deleteRoomByRoomId(2);
    settle(list.get());
    EXPECT_EQ(layout(list.get()), QStringList({"Pinned", "1", "Private-", "Group-", "Archived-"}));
}

TEST_F(RoomListTest, CollapsedSectionsAndTheScrollOffsetSurviveARestart)
{
    addGroupRooms(30);
    addPrivateRoom(100, BobId);
    auto list = makeList(300);
    auto *header = [&] {
        for (auto *widget : list->viewport()->findChildren<RoomSectionItemWidget *>())
            if (widget->section() == RoomSection::Private)
                return widget;
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires.
        return static_cast<RoomSectionItemWidget *>(nullptr);
    }();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->isChecked());
    // The setting is expected right after the toggle, before any events run; just the hiding of
    // the rooms waits for the refresh.
    header->setChecked(false);
    EXPECT_FALSE(paneConfig().m_isPrivateSectionExpanded);
    settle(list.get());
    EXPECT_TRUE(roomItem(list.get(), 100)->isHidden());
    EXPECT_EQ(roomItem(list.get(), 100)->height(), 0);

    list->setVerticalOffset(500);
    ASSERT_EQ(list->verticalOffset(), 500);
    // Destroying the list is what stores its offset. The explicit reset matters, because plain
    // assignment would build the new list before the old one had saved anything.
    list.reset();
    EXPECT_EQ(paneConfig().m_roomListScrollBarValue, 500);

    list = makeList(300);
    EXPECT_EQ(list->verticalOffset(), 500);
    EXPECT_TRUE(roomItem(list.get(), 100)->isHidden());
}

TEST_F(RoomListTest, HeadersTakeTheirSpacingExceptTheFirst)
{
    addPrivateRoom(100, BobId);
    addPublicRoom(1, QStringLiteral("General"));
    auto list = makeList();
    const DpiInfo dpi(list.get());
    // Pinned (empty) is hidden; the first item of the list is still its header.
    EXPECT_EQ(list->itemAt(0)->height(), 0);
    auto *privateHeader = static_cast<RoomSectionItem *>(list->itemAt(1));
    EXPECT_EQ(privateHeader->height(), dpi.dipToLogicalY(36));
    ASSERT_TRUE(privateHeader->widget());
    // Widget geometry is relative to the viewport and item positions to the whole content, hence
    // the added offset. Of the 36 units of the header item, the top 8 are spacing and the widget
    // begins below them.
    EXPECT_EQ(privateHeader->widget()->geometry().top() + list->verticalOffset(),
              privateHeader->top() + dpi.dipToLogicalY(8));
    EXPECT_EQ(roomItem(list.get(), 100)->height(), dpi.dipToLogicalY(64));
}

TEST_F(RoomListTest, CompactModeRebuildsWithSmallItemsAtTheTop)
{
    addGroupRooms(30);
    auto list = makeList(300);
    list->setVerticalOffset(400);
    NavigationPaneConfig config = paneConfig();
    config.m_isRoomListInCompactMode = true;
    config.saveTo(profile());
    settle(list.get());
    EXPECT_EQ(list->verticalOffset(), 0);
    // The item is looked up after the rebuild, as one fetched earlier might be gone. Its height of
    // 32 is half of the normal 64.
    RoomItem *item = roomItem(list.get(), 30);
    ASSERT_NE(dynamic_cast<CompactRoomItem *>(item), nullptr);
    EXPECT_EQ(item->height(), DpiInfo(list.get()).dipToLogicalY(32));
}

TEST_F(RoomListTest, ASearchShowsMatchingRoomsOnlyAndRestoresTheOffsetAfterwards)
{
    addGroupRooms(30);
    addPublicRoom(40, QStringLiteral("Design Review"), 900);
    addPrivateRoom(100, BobId, 900);
    NavigationPaneConfig config = paneConfig();
    // Archived is collapsed by default, so without this room 50 would match the phrase and still
    // be hidden.
    config.m_isArchivedSectionExpanded = true;
    config.saveTo(profile());
    addPublicRoom(50, QStringLiteral("Archived design"), 900, relationProperties(false, true));
    auto list = makeList(300);
    list->setVerticalOffset(300);

    model()->roomPool()->setRoomsSearchPhrase(QStringLiteral("DESIGN"));
    settle(list.get());
    EXPECT_EQ(list->verticalOffset(), 0);
    QStringList shown;
    for (const QString &entry : layout(list.get()))
        if (!entry.endsWith(QLatin1Char('-')))
            shown << entry;
    EXPECT_EQ(shown, QStringList({"Group", "40", "Archived", "50"}));

    // During a search a collapsed section shows nothing, not even its header.
    config = paneConfig();
    config.m_isArchivedSectionExpanded = false;
    config.saveTo(profile());
    settle(list.get());
    // Room 50 is the sole archived room and the last item, which makes the item before it the
    // Archived header.
    EXPECT_TRUE(list->itemAt(list->itemCount() - 2)->height() == 0);

    model()->roomPool()->setRoomsSearchPhrase(QString());
    settle(list.get());
    EXPECT_EQ(list->verticalOffset(), 300);
    // The stored value is the offset from before the search, not the 0 that was in effect during
    // it.
    EXPECT_EQ(paneConfig().m_roomListScrollBarValue, 300);
}

TEST_F(RoomListTest, SelectingARoomOutOfViewScrollsItInWithAMargin)
{
    addGroupRooms(30);
    auto list = makeList(300);
    ASSERT_EQ(list->verticalOffset(), 0);
    // Room 10 is far below the viewport.
    context()->showRoom(10);
    settle(list.get());
    RoomItem *item = roomItem(list.get(), 10);
    EXPECT_EQ(MainWidgetUiConfig::getFrom(profile()).m_currentRoomId, 10);
    // The bottom edge of the room lies 50 pixels above the bottom of the viewport. Twenty rooms,
    // 30 down to 11, stand above it, so it starts well outside a list 300 high.
    EXPECT_EQ(list->verticalOffset(), item->top() + item->height() - list->viewport()->height() + 50);

    context()->showRoom(30);
    settle(list.get());
    // Above the view: its top 50 pixels below the top, which is the list's start here.
    EXPECT_EQ(list->verticalOffset(), 0);
}

TEST_F(RoomListTest, AListThatOutlivesItsProfileGoesQuietly)
{
    addGroupRooms(3);
    auto list = makeList();
    // The profile goes first, although a list normally stores its offset there when destroyed.
    // Nothing is asserted: the test passes if the second reset returns normally.
    alice.reset();
    list.reset();
}

} // namespace
} // namespace navigation_test
