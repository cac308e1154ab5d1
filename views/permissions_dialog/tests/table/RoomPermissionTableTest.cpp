/*
 * Tests the room permission table with three kinds of user: an administrator outside the room, the
 * room's moderator and a plain member. It covers the columns and rows for each scope, who may edit
 * which column, and the way of an edit from a switch to the server and on to other clients. The
 * three levels lie over each other: the basic one for the room type, the room's own, and the
 * user's personal one in that room. Edits show at once, while stored and inherited states are
 * polled, since they follow after the server's answer. The last test leaves the table's own view
 * and checks the final permission that another client works out.
 */
#include "impl/PermissionStateSwitch.h"
#include "impl/PermissionTableColumnHeader.h"
#include "impl/PermissionTitleWidget.h"
#include "impl/RoomPermissionLevel.h"
#include "impl/RoomPermissionTable.h"
#include "impl/RoomPermissionTableHeader.h"

#include "Engine.h"
#include "PermissionUtil.h"
#include "RoomPermissions.h"
#include "RoomProperties.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationProperties.h"
#include "testkit/ViewProfilesFixture.h"

#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace permissions_dialog_impl;
using Key = RoomPermissionKey;
using State = PermissionState;

// "admin" (administrator, no member of "Design"), "alice" (moderator of "Design") and
// "bob" (a plain member of it).
class RoomPermissionTableTest : public testkit::ViewProfilesFixture
{
protected:
    qint64 userId(const char *name)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // The test room must be there, since the first row is taken without a check.
    qint64 designId()
    {
        return server->querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Design'")).first().first().toLongLong();
    }

    // The room's own level is kept in the properties of the room, so the row with this id must
    // exist.
    RoomPermissions serverSpecific(qint64 roomId)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT properties FROM room WHERE id = %1").arg(roomId));
        return RoomProperties::fromByteArray(rows.first().first().toByteArray()).specificRoomPermissions();
    }

    // The personal level belongs to the membership, not to the user: the same user may have
    // another one in each room. The user must therefore be a member of the room, or there is no
    // row to read.
    RoomPermissions serverPersonal(qint64 userId, qint64 roomId)
    {
        const auto rows = server->querySql(
            QStringLiteral("SELECT properties FROM membership WHERE user_id = %1 AND room_id = %2").arg(userId).arg(roomId));
        return UserToRoomRelationProperties::fromByteArray(rows.first().first().toByteArray()).personalRoomPermissions();
    }

    // The state on view, which is the sent one while a request is under way and the stored one
    // afterwards.
    static State shown(RoomPermissionLevel *level, Key::Value key)
    {
        return level->find(key)->permissionStateChain().selectedState();
    }

    // Asks whether every switch has the given value. With false it therefore means that all are
    // editable, not merely that some are. A level without switches gives true for either value.
    static bool allReadOnly(RoomPermissionLevel *level, bool readOnly)
    {
        for (PermissionStateSwitch *permissionSwitch : level->allPermissionStateSwitches()) {
            if (permissionSwitch->isReadOnly() != readOnly)
                return false;
        }
        return true;
    }
};

TEST_F(RoomPermissionTableTest, ColumnsSectionsAndHeadersByScope)
{
    driver(QStringLiteral("alice"));
    ViewContext *alice = context(QStringLiteral("alice"));
    const qint64 design = designId();
    struct Case
    {
        const char *what;
        RoomType type;
        qint64 user;
        qint64 room;
        // Counts the title column too, so each level shown adds one to a base of 1.
        int columns;
        // One stretch for each expected column, starting with the titles.
        QList<int> stretches;
    };
    // A user alone adds nothing here, since a personal level exists only in a room: both "group
    // chats" and "a user without a room" expect 2 columns. A room makes it 3, and a user in that
    // room 4.
    const Case cases[] = {
        {"private chats", RoomType::Private, -1, -1, 2, {4, 2}},
        {"group chats", RoomType::Public, -1, -1, 2, {4, 2}},
        {"a user without a room", RoomType::Public, userId("bob"), -1, 2, {4, 2}},
        {"a room", RoomType::Public, -1, design, 3, {10, 3, 3}},
        {"a user in a room", RoomType::Public, userId("bob"), design, 4, {4, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so each case starts with a fresh table.
        RoomPermissionTable table(c.type, c.user, c.room, alice);
        QGridLayout *grid = table.gridLayout();
        EXPECT_EQ(grid->columnCount(), c.columns);
        for (int column = 0; column < c.stretches.size(); ++column)
            EXPECT_EQ(grid->columnStretch(column), c.stretches[column]);
        // Column 1 is the basic level in every scope, so the same header check serves all cases.
        // The cast also makes sure that the cell holds a header and not some other widget.
        auto *header = qobject_cast<PermissionTableColumnHeader *>(grid->itemAtPosition(0, 1)->widget());
        ASSERT_TRUE(header);
        // Only the room type decides this name; a user or a room in the scope must not change it.
        EXPECT_EQ(header->nameLabel()->text(), c.type == RoomType::Private
                                                   ? QStringLiteral("Common to All Users in All Private Chats")
                                                   : QStringLiteral("Common to All Users in All Group Chats"));
        EXPECT_EQ(header->subscriptLabel()->text(), QStringLiteral("<small>Set by Admin</small>"));
    }

    RoomPermissionTable table(RoomType::Public, userId("bob"), design, alice);
    QGridLayout *grid = table.gridLayout();
    // The room's name is set in bold through markup, so the label's text is compared with its
    // tags.
    EXPECT_EQ(qobject_cast<PermissionTableColumnHeader *>(grid->itemAtPosition(0, 2)->widget())->nameLabel()->text(),
              QStringLiteral("Common to All Users in <b>Design</b>"));
    // Sections and rows top to bottom: a title row spanning the grid, then its rows.
    const QList<int> expected = {-1, 1,  7,  3,  5,  23, 24, 9,  20, -1, 2,  8,  4,  6,  10, 21,
                                 -1, 13, 14, 15, 16, 17, 12, -1, 11, 18, 19, 22, 25};
    // Collects the grid as numbers to compare it in one go: a permission stands for its key value,
    // and -1 for a section title.
    QList<int> rows;
    // Row 0 holds the headers and is passed over.
    for (int row = 1; row < grid->rowCount(); ++row) {
        // Rows with nothing in the first column, such as spacing, are skipped, so spacing may
        // change without breaking the test.
        QLayoutItem *item = grid->itemAtPosition(row, 0);
        if (!item)
            continue;
        // A section title is placed in the grid as a layout and a permission title as a widget,
        // which is how the two are told apart.
        if (item->layout()) {
            rows.append(-1);
            continue;
        }
        auto *title = qobject_cast<PermissionTitleWidget *>(item->widget());
        ASSERT_TRUE(title);
        // The row's key is found by trying each key until its switch is the very widget in column
        // 1. Keys start at 1, and Count itself is included. A switch that matches no key adds
        // nothing, which leaves the list too short and fails the comparison.
        for (int key = 1; key <= Key::Count; ++key) {
            if (grid->itemAtPosition(row, 1)->widget() == table.commonToAllInAnyRoomLevel()->find(Key::Value(key)))
                rows.append(key);
        }
    }
    // Four titles and 25 different keys are expected, in sections of 8, 6, 6 and 5, so a row that
    // is missing, doubled or in the wrong section is noticed.
    EXPECT_EQ(rows, expected);

    // The room's own level restricts only; the personal one grants back unless the basic level denies.
    EXPECT_EQ(table.commonToAllInSpecificPublicRoomLevel()->find(Key::CanSendNudge)->permissionStateChain().validSelectedStates(),
              QList<State>({State::Denied, State::Inherited}));
    EXPECT_EQ(table.individualInSpecificPublicRoomLevel()->find(Key::CanSendNudge)->permissionStateChain().validSelectedStates(),
              QList<State>({State::Denied, State::Granted, State::Inherited}));
}

TEST_F(RoomPermissionTableTest, TheModeratorEditsItsRoomsColumnsAndTheyHoldWhatWasSent)
{
    driver(QStringLiteral("alice"));
    const qint64 design = designId();
    const qint64 bob = userId("bob");
    RoomPermissionTable table(RoomType::Public, bob, design, context(QStringLiteral("alice")));
    // Alice moderates the room but is no administrator, so the basic column stays locked for her
    // while the other two are open.
    EXPECT_TRUE(allReadOnly(table.commonToAllInAnyRoomLevel(), true));
    RoomPermissionLevel *room = table.commonToAllInSpecificPublicRoomLevel();
    RoomPermissionLevel *personal = table.individualInSpecificPublicRoomLevel();
    EXPECT_TRUE(allReadOnly(room, false));
    EXPECT_TRUE(allReadOnly(personal, false));

    // Two quick edits of the room's column: both reach the server, carried as whole columns.
    room->find(Key::CanSendNudge)->onPermissionStateSelected(State::Denied);
    // Sent without waiting for the first answer. The first request carries the nudge Denied, this
    // one must carry the nudge and the screen sharing Denied. Built on the stored level, it would
    // carry the screen sharing alone and wipe out the first edit.
    room->find(Key::CanShareScreen)->onPermissionStateSelected(State::Denied);
    EXPECT_EQ(shown(room, Key::CanSendNudge), State::Denied);
    // Default permissions with the two edits set are the full expected level, so any other
    // permission that was changed along the way fails the comparison.
    RoomPermissions expectedRoom;
    expectedRoom.setState(Key::CanSendNudge, State::Denied);
    expectedRoom.setState(Key::CanShareScreen, State::Denied);
    EXPECT_TRUE(eventually([&] { return serverSpecific(design) == expectedRoom; }));
    // The personal column grants bob the nudge back.
    EXPECT_TRUE(eventually([&] { return personal->find(Key::CanSendNudge)->permissionStateChain().inheritedState() == State::Denied; }));
    // The wait before this line makes sure that the personal column already inherits Denied, so
    // Granted here truly goes against the room's level.
    personal->find(Key::CanSendNudge)->onPermissionStateSelected(State::Granted);
    EXPECT_EQ(shown(personal, Key::CanSendNudge), State::Granted);
    // Only the grant is expected in the membership: the inherited Denied must not be copied into
    // the personal level.
    RoomPermissions expectedPersonal;
    expectedPersonal.setState(Key::CanSendNudge, State::Granted);
    EXPECT_TRUE(eventually([&] { return serverPersonal(bob, design) == expectedPersonal; }));
    Engine *engine = profile(QStringLiteral("alice"))->engine();
    // Waits until alice's own client holds the stored level, after which the column no longer
    // depends on the sent one.
    EXPECT_TRUE(eventually([&] {
        return engine->userToRoomRelationEngine()
                   ->findUserToRoomRelationByUserIdAndRoomId(bob, design)
                   .properties()
                   .personalRoomPermissions()
            == expectedPersonal;
    }));
    // Both columns are read once more, since storing the personal level must not disturb the
    // room's column either.
    EXPECT_EQ(shown(personal, Key::CanSendNudge), State::Granted);
    EXPECT_EQ(shown(room, Key::CanShareScreen), State::Denied);

    // The basic column is the administrators': made editable, the server refuses it and
    // the column shows the stored states again.
    RoomPermissionLevel *basic = table.commonToAllInAnyRoomLevel();
    // Unlocks the switches in this table alone; alice's rights on the server stay as they are, and
    // those are what is tested.
    basic->setReadOnly(false);
    basic->find(Key::CanSendNudge)->onPermissionStateSelected(State::Denied);
    // The sent layer is on view until the refusal arrives.
    EXPECT_EQ(shown(basic, Key::CanSendNudge), State::Denied);
    EXPECT_FALSE(drivers[QStringLiteral("alice")]->waitForResponseError().isEmpty());
    // The error makes the sent layer drop its value and reload the column. The basic level was
    // never changed on the server, so the stored Granted comes back.
    EXPECT_TRUE(eventually([&] { return shown(basic, Key::CanSendNudge) == State::Granted; }));
}

// The three answers for one table differ by user alone: the room and the shown member stay the
// same.
TEST_F(RoomPermissionTableTest, WhoMayEditWhichColumn)
{
    const qint64 design = designId();
    const qint64 bob = userId("bob");
    {
        // The table sits in a block of its own, so it is gone before the next user's table is
        // built.
        driver(QStringLiteral("admin"));
        // No member of the room: only the basic column.
        RoomPermissionTable table(RoomType::Public, bob, design, context(QStringLiteral("admin")));
        EXPECT_TRUE(allReadOnly(table.commonToAllInAnyRoomLevel(), false));
        // Administrator rights don't reach the room's columns by themselves; being a member of the
        // room is needed as well.
        EXPECT_TRUE(allReadOnly(table.commonToAllInSpecificPublicRoomLevel(), true));
        EXPECT_TRUE(allReadOnly(table.individualInSpecificPublicRoomLevel(), true));
    }
    {
        driver(QStringLiteral("bob"));
        RoomPermissionTable table(RoomType::Public, bob, design, context(QStringLiteral("bob")));
        EXPECT_TRUE(allReadOnly(table.commonToAllInAnyRoomLevel(), true));
        EXPECT_TRUE(allReadOnly(table.commonToAllInSpecificPublicRoomLevel(), true));
        // The personal column is about bob himself, and still he may not edit it: he is a plain
        // member.
        EXPECT_TRUE(allReadOnly(table.individualInSpecificPublicRoomLevel(), true));
        // And the server refuses the same requests from him.
        table.commonToAllInSpecificPublicRoomLevel()->setReadOnly(false);
        table.commonToAllInSpecificPublicRoomLevel()->find(Key::CanSendNudge)->onPermissionStateSelected(State::Denied);
        // The error is the server's answer to the edit, so after this line the request has been
        // dealt with and the database can be read without polling.
        EXPECT_FALSE(drivers[QStringLiteral("bob")]->waitForResponseError().isEmpty());
        // Equal to default permissions, which shows that nothing of the refused level was stored.
        EXPECT_EQ(serverSpecific(design), RoomPermissions());
    }
}

// What the administrator sets reaches the members' clients, whose rules follow it: bob
// may no longer post in the group chats, while alice, Design's moderator, still may where
// her room's own level is no concern of hers.
TEST_F(RoomPermissionTableTest, TheClientsRulesFollowTheStoredLevels)
{
    const qint64 design = designId();
    const qint64 bob = userId("bob");
    const qint64 alice = userId("alice");
    // The rules are worked out from the data in bob's client, while the edits below are made in
    // alice's. A change seen here has therefore passed through the server.
    Engine *bobs = profile(QStringLiteral("bob"))->engine();
    // Makes sure of the starting point; if bob could not post beforehand, the Denied awaited below
    // would prove nothing.
    ASSERT_EQ(PermissionUtil::finalPersonalRoomPermissions(bob, design, bobs).canSendTextMessagesInMainThread(),
              State::Granted);

    driver(QStringLiteral("alice"));
    RoomPermissionTable table(RoomType::Public, bob, design, context(QStringLiteral("alice")));
    table.commonToAllInSpecificPublicRoomLevel()
        ->find(Key::CanSendTextMessagesInMainThread)
        ->onPermissionStateSelected(State::Denied);
    // With the basic level at Granted, the room's own Denied is enough to take the right away from
    // a plain member.
    EXPECT_TRUE(eventually([&] {
        return PermissionUtil::finalPersonalRoomPermissions(bob, design, bobs).canSendTextMessagesInMainThread()
            == State::Denied;
    }));
    // Asked of the same engine with alice's id. The wait above has shown that the room's level
    // arrived there, so her Granted is not just an outdated answer.
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(alice, design, bobs).canSendTextMessagesInMainThread(),
              State::Granted);
    // A personal grant gives it back to bob alone.
    EXPECT_TRUE(eventually([&] {
        // Alice's table must have taken over the room's new level first, so that the grant is made
        // over a Denied and not before it.
        return table.individualInSpecificPublicRoomLevel()
                   ->find(Key::CanSendTextMessagesInMainThread)
                   ->permissionStateChain()
                   .inheritedState()
            == State::Denied;
    }));
    table.individualInSpecificPublicRoomLevel()
        ->find(Key::CanSendTextMessagesInMainThread)
        ->onPermissionStateSelected(State::Granted);
    // All three levels now play together for bob: basic Granted, the room's own Denied, personal
    // Granted, which ends in Granted. The personal level wins over the room's.
    EXPECT_TRUE(eventually([&] {
        return PermissionUtil::finalPersonalRoomPermissions(bob, design, bobs).canSendTextMessagesInMainThread()
            == State::Granted;
    }));
}

} // namespace
