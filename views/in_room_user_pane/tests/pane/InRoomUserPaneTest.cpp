// The member pane over real widgets: tiles for the members who pass the filter, kept current
// with membership, presence and intercom changes, and only for the visible part of the grid.

#include "Engine.h"
#include "InRoomUserPane.h"
#include "InRoomUserWidget.h"
#include "MenuMaker.h"
#include "Model.h"
#include "PresenceStatus.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserIntercomSummary.h"
#include "UserPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/InRoomUserPaneImpl.h"
#include "impl/InRoomUsersScrollArea.h"
#include "impl/InRoomUsersWidget.h"
#include "impl/InRoomUsersWidgetLayout.h"
#include "impl/InRoomUsersWidgetLayoutItem.h"
#include "application_config/Config.h"
#include "misc/HostPort.h"
#include "widgets/base/MouseClickWatcher.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/ViewProfilesFixture.h"

#include <QContextMenuEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace in_room_user_pane_impl;
namespace csp = client_server_protocol;

// The cast relies on the pane coming from InRoomUserPane::createImpl(), as it does in the tests
// here.
InRoomUsersWidget *contentOf(InRoomUserPane *pane)
{
    return static_cast<InRoomUserPaneImpl *>(pane)->scrollArea()->inRoomUsersWidget();
}

// User ids that have a grid item, in display order.
QList<qint64> itemUserIds(InRoomUserPane *pane)
{
    // The layout is null when the room is unknown; the list then stays empty instead of failing.
    QList<qint64> ids;
    if (InRoomUsersWidgetLayout *grid = contentOf(pane)->inRoomUsersWidgetLayout())
        for (int i = 0; i < grid->count(); ++i)
            ids.append(static_cast<InRoomUsersWidgetLayoutItem *>(grid->itemAt(i))->userId());
    return ids;
}

// Reads the tiles from the widget tree, not from the grid items, so that the two can be compared:
// a tile left behind after its item has gone would show up here.
QSet<qint64> tileUserIds(InRoomUserPane *pane)
{
    QSet<qint64> ids;
    for (const InRoomUserWidget *tile : contentOf(pane)->findChildren<InRoomUserWidget *>())
        ids.insert(tile->userId());
    return ids;
}

// For checks where display order does not matter. Duplicates collapse, so a check for a doubled
// item has to count in the list itself.
QSet<qint64> asSet(const QList<qint64> &ids)
{
    return QSet<qint64>(ids.begin(), ids.end());
}

// Records which menu was asked for.
class RecordingMenuMaker : public MenuMaker
{
public:
    // Only the two context menu requests below leave an entry in calls; the other popups do
    // nothing.
    RecordingMenuMaker()
        : MenuMaker(nullptr)
    {
    }

    void popupMainContextMenu() override {}
    void popupUserContextMenu(qint64) override {}
    void popupUserMenuPane(qint64) override {}
    void popupRoomContextMenu(qint64 roomId) override { calls.append(QStringLiteral("room %1").arg(roomId)); }
    void popupRoomMenuPane(qint64) override {}
    void popupUserInRoomContextMenu(qint64 userId, qint64 roomId) override
    {
        calls.append(QStringLiteral("user %1 in %2").arg(userId).arg(roomId));
    }
    void popupUserInRoomMenuPane(qint64, qint64) override {}

    QStringList calls;
};

// Runs the pane on a local client profile. Users, rooms and relations are put in through the
// profile's engines, and presence and intercom through the user pool, so the tests decide each
// change and its order without a server.
class InRoomUserPaneTest : public testkit::ConfigFixture
{
protected:
    static constexpr qint64 Ann = 1;
    static constexpr qint64 Bob = 2;
    static constexpr qint64 Cid = 3;
    static constexpr qint64 Dan = 4;
    static constexpr qint64 Eve = 5;
    static constexpr qint64 Design = 10;
    static constexpr qint64 Other = 11;

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
        createUsers(Ann, Eve);
        // The user created under the profile's own name, "ann", becomes my user. Filters and
        // display order treat that user specially, so no test may start before the id is known.
        ASSERT_TRUE(testkit::waitUntil([&] { return ann->model()->myUserId() == Ann; }));
    }

    void TearDown() override
    {
        // The host goes first because its pane uses the profile's view context. Work still running
        // in the global thread pool must end before the configuration is torn down.
        host.reset();
        ann.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // Both ends are included, so createUsers(6, 6) makes one user. Id 1 gets the name "ann" to
    // match the profile; the others are named after their id, such as "user2".
    void createUsers(qint64 first, qint64 last)
    {
        for (qint64 id = first; id <= last; ++id)
            ann->engine()->userEngine()->createUser(User(id, id == Ann ? QStringLiteral("ann") : QStringLiteral("user%1").arg(id), QStringLiteral("hash"),
                                                         UserStatus::Active, false, UserProperties(), 1000, 1000));
    }

    // Creates the room together with its relations in one call, so a pane opened afterwards finds
    // all the members at once.
    void createRoom(qint64 roomId, const QList<qint64> &members)
    {
        QList<UserToRoomRelation> relations;
        for (qint64 id : members)
            relations.append(UserToRoomRelation(id, roomId, UserToRoomRelationProperties()));
        ann->engine()->roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet(relations));
    }

    // The host widget owns the pane, so the returned pointer is valid until the host is reset or
    // showPane() is called again. Events are processed once after showing, but tiles may still
    // need a waitUntil().
    InRoomUserPane *showPane(qint64 roomId, QSize size)
    {
        host = std::make_unique<QWidget>();
        InRoomUserPane *pane = InRoomUserPane::createImpl(roomId, ann->viewContext(), host.get());
        pane->resize(size);
        host->resize(size);
        host->show();
        QCoreApplication::processEvents();
        return pane;
    }

    void setPresence(qint64 userId, PresenceStatus::Value value)
    {
        ann->model()->userPool()->getOrCreateCUser(userId)->setPresenceStatus(value);
        // Lets queued handling of the change run, so the caller can check the items right after
        // this returns.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<testkit::ViewClientProfile> ann;
    std::unique_ptr<QWidget> host;
};

// Follows one pane through additions and removals. Each change is also made in a second room,
// which must leave this pane as it is.
TEST_F(InRoomUserPaneTest, EveryMemberGetsATileAndMembershipChangesFollow)
{
    createRoom(Design, {Ann, Bob, Cid});
    createRoom(Other, {Ann, Dan});
    InRoomUserPane *pane = showPane(Design, QSize(300, 400));
    // The items are expected at once, while the tiles are waited for.
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Bob, Cid}));
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane) == QSet<qint64>({Ann, Bob, Cid}); }));
    for (const InRoomUserWidget *tile : contentOf(pane)->findChildren<InRoomUserWidget *>()) {
        EXPECT_TRUE(tile->isVisible());
        EXPECT_EQ(tile->roomId(), Design);
        // Searches direct children only, as the item does when it creates the tile, so a watcher
        // belonging to a nested widget is not taken by mistake.
        const auto *clicks = tile->findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(clicks, nullptr);
        EXPECT_EQ(clicks->mouseOverTargetCursor().shape(), Qt::PointingHandCursor);
    }

    auto *relations = ann->engine()->userToRoomRelationEngine();
    relations->createUserToRoomRelation(UserToRoomRelation(Eve, Design, UserToRoomRelationProperties()));
    relations->createUserToRoomRelation(UserToRoomRelation(Eve, Other, UserToRoomRelationProperties()));
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane).contains(Eve); }));
    // Eve has now joined both rooms, and only the relation to this one may add an item. Counting
    // in the list reveals a duplicate that a set would hide.
    EXPECT_EQ(itemUserIds(pane).count(Eve), 1);

    relations->deleteUserToRoomRelationByUserIdAndRoomId(Bob, Design);
    relations->deleteUserToRoomRelationByUserIdAndRoomId(Dan, Other); // another room: nothing here
    ASSERT_TRUE(testkit::waitUntil([&] { return !tileUserIds(pane).contains(Bob); }));
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Cid, Eve}));
    // The lookup by user follows the removal of an item before it.
    InRoomUsersWidgetLayout *grid = contentOf(pane)->inRoomUsersWidgetLayout();
    for (int i = 0; i < grid->count(); ++i)
        EXPECT_EQ(grid->indexOfItemByUserId(static_cast<InRoomUsersWidgetLayoutItem *>(grid->itemAt(i))->userId()), i);
    // A user without an item gives -1, and takeAt() returns null for an index just outside either
    // end of the list.
    EXPECT_EQ(grid->indexOfItemByUserId(Bob), -1);
    EXPECT_EQ(grid->takeAt(-1), nullptr);
    EXPECT_EQ(grid->takeAt(grid->count()), nullptr);
}

// Takes the same five members through the logged-in, intercom and unrestricted filters, changing
// presence or intercom under an active filter to see items come and go without the filter being
// set again.
TEST_F(InRoomUserPaneTest, FiltersFollowPresenceAndIntercom)
{
    createRoom(Design, {Ann, Bob, Cid, Dan, Eve});
    InRoomUserPane *pane = showPane(Design, QSize(300, 400));
    // Ann is set offline too, so when she passes the logged-in filter it can only be because she
    // is my own user.
    for (qint64 id : {Ann, Bob, Cid, Dan, Eve})
        setPresence(id, PresenceStatus::Offline);

    // Logged in: me whatever my status; the others as they come and go.
    pane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::LoggedIn, {}));
    // The items follow setFilter() directly, with no events processed in between.
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann}));
    setPresence(Bob, PresenceStatus::Available);
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Bob}));
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane) == QSet<qint64>({Ann, Bob}); }));
    setPresence(Bob, PresenceStatus::Offline);
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann}));
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane) == QSet<qint64>({Ann}); }));

    // Intercom on: me, the bypassed users and whoever has intercom on in this room.
    pane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::IntercomOn, FlatSet<qint64>({Dan, Eve})));
    // Everyone is offline at this point, so presence plays no part: Ann passes as my own user, and
    // Dan and Eve pass through the bypass set.
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Dan, Eve}));
    CUser *cid = ann->model()->userPool()->getOrCreateCUser(Cid);
    // The two summaries for Cid differ only in the room id of the last set. Room 11 must not let
    // him into the pane of room 10; the second summary names room 10 and does.
    cid->setUserIntercomSummary(UserIntercomSummary(Cid, {}, {}, {}, FlatSet<long long>({Other})));
    QCoreApplication::processEvents();
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Dan, Eve})) << "intercom in another room";
    cid->setUserIntercomSummary(UserIntercomSummary(Cid, {}, {}, {}, FlatSet<long long>({Design})));
    QCoreApplication::processEvents();
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Cid, Dan, Eve}));
    // Streaming a camera into the room takes the wide block at the head of the grid.
    EXPECT_EQ(itemUserIds(pane).first(), Cid);

    // A new member who fails the filter waits for a change that lets it pass.
    createUsers(6, 6);
    ann->engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(6, Design, UserToRoomRelationProperties()));
    QCoreApplication::processEvents();
    // User 6 is a member now but has no intercom on and is not in the bypass set, so no item
    // appears until the filter changes below.
    EXPECT_FALSE(itemUserIds(pane).contains(6));
    pane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::All, {}));
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({Ann, Bob, Cid, Dan, Eve, 6}));

    // Presence statuses are visible here: a user logging in takes the large square and moves
    // ahead of the offline users, of whom my own user comes first.
    setPresence(Eve, PresenceStatus::Available);
    ASSERT_TRUE(contentOf(pane)->inRoomUsersWidgetLayout()->sizeHint().isValid());
    // Cid (3) leads with the wide cover and Eve (5) follows with the large square. The rest are
    // offline: Ann (1) as my own user, then Bob (2), Dan (4) and user 6 by id.
    EXPECT_EQ(itemUserIds(pane), QList<qint64>({Cid, Eve, Ann, Bob, Dan, 6}));
}

// Compares the existing tiles with the set expected from the item rectangles and the scroll
// position, at the top, at the bottom and after the pane has grown.
TEST_F(InRoomUserPaneTest, OnlyTilesInTheViewportExistAndScrollingMovesThem)
{
    constexpr qint64 Last = 60;
    // Ids 1 to 5 exist from SetUp(), so only 6 to 60 are added.
    createUsers(Eve + 1, Last);
    QList<qint64> members;
    for (qint64 id = Ann; id <= Last; ++id)
        members.append(id);
    createRoom(Design, members);
    InRoomUserPane *pane = showPane(Design, QSize(200, 300));
    auto *area = static_cast<InRoomUserPaneImpl *>(pane)->scrollArea();
    InRoomUsersWidgetLayout *grid = contentOf(pane)->inRoomUsersWidgetLayout();
    ASSERT_TRUE(testkit::waitUntil([&] { return !tileUserIds(pane).isEmpty(); }));

    // Works out the expected tiles in content coordinates, where the viewport starts at the scroll
    // value. Each rectangle is widened by one pixel on every side: with the viewport starting at
    // 100, a tile whose last pixel row is 99 still counts as visible.
    const auto visibleUserIds = [&] {
        QSet<qint64> ids;
        const QRect viewport(QPoint(0, area->verticalScrollBar()->value()), area->viewport()->size());
        for (int i = 0; i < grid->count(); ++i)
            if (grid->itemAt(i)->geometry().adjusted(-1, -1, 1, 1).intersects(viewport))
                ids.insert(static_cast<InRoomUsersWidgetLayoutItem *>(grid->itemAt(i))->userId());
        return ids;
    };
    // Taken before scrolling and compared with the rectangles afterwards: scrolling may create and
    // delete tiles but must not move an item.
    QList<QRect> before;
    for (int i = 0; i < grid->count(); ++i)
        before.append(grid->itemAt(i)->geometry());
    // Without content taller than the viewport there would be nothing to scroll, and the checks
    // below would prove nothing.
    EXPECT_GT(contentOf(pane)->height(), area->viewport()->height());
    EXPECT_EQ(tileUserIds(pane), visibleUserIds());
    EXPECT_LT(tileUserIds(pane).size(), grid->count());
    const QSet<qint64> top = tileUserIds(pane);

    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(tileUserIds(pane), visibleUserIds());
    EXPECT_TRUE(tileUserIds(pane).intersect(top).isEmpty()) << "the top rows left the viewport";
    // These tiles were created by the scroll, so this shows that a new tile takes over the
    // rectangle its item already holds.
    for (const InRoomUserWidget *tile : contentOf(pane)->findChildren<InRoomUserWidget *>())
        EXPECT_EQ(tile->geometry(), grid->findItemByUserId(tile->userId())->geometry());
    QList<QRect> after;
    for (int i = 0; i < grid->count(); ++i)
        after.append(grid->itemAt(i)->geometry());
    EXPECT_EQ(after, before);
    EXPECT_EQ(grid->count(), int(Last));

    // A taller viewport shows more rows, so more tiles.
    area->verticalScrollBar()->setValue(0);
    pane->resize(200, 600);
    QCoreApplication::processEvents();
    // The expected set is worked out anew on each try, because the grid may still be adapting to
    // the new size.
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane) == visibleUserIds(); }));
    EXPECT_GT(tileUserIds(pane).size(), top.size());
}

// Swaps in a recording menu maker and sends one right click to a tile and one to the free space,
// expecting exactly one menu request for each.
TEST_F(InRoomUserPaneTest, RightClicksOpenTheTilesMenuOrTheRoomsBetweenTiles)
{
    createRoom(Design, {Ann, Bob});
    RecordingMenuMaker menus;
    MenuMaker *previous = ann->viewContext()->menuMaker();
    ann->viewContext()->init(ann->viewContext()->coreActions(), &menus);
    // Declared after menus, so it runs before menus is destroyed. The view context outlives this
    // test body and would otherwise keep a pointer to a dead object.
    const auto restore = qScopeGuard([&] { ann->viewContext()->init(ann->viewContext()->coreActions(), previous); });
    InRoomUserPane *pane = showPane(Design, QSize(300, 400));
    InRoomUsersWidget *content = contentOf(pane);
    ASSERT_TRUE(testkit::waitUntil([&] { return tileUserIds(pane).contains(Bob); }));
    InRoomUserWidget *bobsTile = nullptr;
    for (InRoomUserWidget *tile : content->findChildren<InRoomUserWidget *>())
        if (tile->userId() == Bob)
            bobsTile = tile;
    ASSERT_NE(bobsTile, nullptr);

    // The position is in the tile's own coordinates. sendEvent() delivers straight to the given
    // widget and returns after handling, so no waiting is needed before the calls are checked.
    QContextMenuEvent onTile(QContextMenuEvent::Mouse, QPoint(5, 5));
    QCoreApplication::sendEvent(bobsTile, &onTile);
    // The bottom right corner is below the two tiles of this grid.
    const QPoint free(content->width() - 2, content->height() - 2);
    // Guards the premise of the second click: if a tile covered this point, the event would not
    // stand for a click between tiles.
    ASSERT_EQ(content->childAt(free), nullptr);
    QContextMenuEvent between(QContextMenuEvent::Mouse, free);
    QCoreApplication::sendEvent(content, &between);
    // Expects "user 2 in 10" and then "room 10". The whole list is compared, so a tile click that
    // also reached the content widget would show up as an additional room entry.
    EXPECT_EQ(menus.calls, QStringList({QStringLiteral("user %1 in %2").arg(Bob).arg(Design),
                                        QStringLiteral("room %1").arg(Design)}));
}

// Without a room there is no grid layout at all, so setting a filter has to cope with a null
// layout.
TEST_F(InRoomUserPaneTest, AnUnknownRoomLeavesThePaneEmpty)
{
    testkit::LogCapture log;
    InRoomUserPane *pane = showPane(999, QSize(200, 300));
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=999.")));
    EXPECT_EQ(contentOf(pane)->inRoomUsersWidgetLayout(), nullptr);
    pane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::LoggedIn, {}));
    EXPECT_TRUE(itemUserIds(pane).isEmpty());
}

// Against the server: membership changed by another client reaches the open pane.
class InRoomUserPaneServerTest : public testkit::ViewProfilesFixture
{
};

// Opens the pane for alice and changes the membership over a separate connection, so the pane can
// only learn of it through what the server sends to alice's profile.
TEST_F(InRoomUserPaneServerTest, MembersAddedOrRemovedOnTheServerAppearOrGo)
{
    const QString alice = QStringLiteral("alice");
    const qint64 design = roomId(alice, QStringLiteral("Design"));
    ASSERT_GT(design, 0);
    UserEngine *users = profile(alice)->engine()->userEngine();
    const qint64 aliceId = users->findUserByUserName(alice).userId();
    const qint64 bobId = users->findUserByUserName(QStringLiteral("bob")).userId();
    const qint64 carolId = users->findUserByUserName(QStringLiteral("carol")).userId();
    ASSERT_GT(carolId, 0);

    // Local to the test, so the host and its pane are gone before the fixture takes down the
    // profile they use.
    QWidget host;
    InRoomUserPane *pane = InRoomUserPane::createImpl(design, context(alice), &host);
    host.resize(320, 420);
    pane->resize(320, 420);
    host.show();
    // Alice and bob are the starting members; carol exists as a user but has no tile until she is
    // added.
    ASSERT_TRUE(eventually([&] { return tileUserIds(pane) == QSet<qint64>({aliceId, bobId}); }));

    // A second login as alice with its own connection; the profile behind the pane sends neither
    // request.
    auto writer = server->loggedInClient(alice);
    ASSERT_TRUE(writer);
    writer->send(csp::AddUserToPublicRoomRequest(csp::Request::nextRequestId(), carolId, design));
    EXPECT_TRUE(eventually([&] { return tileUserIds(pane) == QSet<qint64>({aliceId, bobId, carolId}); }));

    writer->send(csp::RemoveUserFromPublicRoomRequest(csp::Request::nextRequestId(), bobId, design));
    EXPECT_TRUE(eventually([&] { return tileUserIds(pane) == QSet<qint64>({aliceId, carolId}); }));
    // The tiles alone would not reveal an item that stayed behind without one, so the items are
    // checked too.
    EXPECT_EQ(asSet(itemUserIds(pane)), QSet<qint64>({aliceId, carolId}));
}

} // namespace
