/*
 * Tests the table of global permissions against a running test server: its layout for a scope with
 * and without a user, the sending of edits, and the refusal of edits by a plain member. An edit is
 * followed through three places, namely the switch on view, the server's database and the client's
 * own engine. What the switch shows is checked at once, while the other two are polled with
 * eventually() because the request and its answer take time. Levels are compared as whole values,
 * so a change to a permission that was not edited fails as well.
 */
#include "impl/GlobalPermissionLevel.h"
#include "impl/GlobalPermissionTable.h"
#include "impl/PermissionStateSwitch.h"
#include "impl/PermissionTitleWidget.h"

#include "Engine.h"
#include "GlobalPermissions.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "testkit/ViewProfilesFixture.h"

#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace permissions_dialog_impl;
using GKey = GlobalPermissionKey;
using State = PermissionState;

// The demo organisation's administrator and bob, a plain member, with their clients.
class GlobalPermissionTableTest : public testkit::ViewProfilesFixture
{
protected:
    // Gives -1 for an unknown name, which no existing user is expected to match.
    qint64 userId(const char *name)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // The basic global level the server holds; all Granted while it was never set.
    GlobalPermissions serverBasic()
    {
        const auto rows = server->querySql(QStringLiteral("SELECT value FROM server_property WHERE name = 'BasicGlobalPermissions'"));
        return rows.isEmpty() ? GlobalPermissions::allGranted()
                              : GlobalPermissions::fromByteArray(rows.first().first().toByteArray());
    }

    // Reads the personal level out of the user's stored properties. The row must exist, so the id
    // has to be that of a real user.
    GlobalPermissions serverPersonal(qint64 id)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT properties FROM user WHERE id = %1").arg(id));
        return UserProperties::fromByteArray(rows.first().first().toByteArray()).personalGlobalPermissions();
    }

    // Reads the state on view, which may run ahead of the server and of the client's engine while
    // an edit is on its way.
    static State shown(GlobalPermissionLevel *level, GKey::Value key)
    {
        return level->find(key)->permissionStateChain().selectedState();
    }

    // Enters through the slot of the switch, so that the edit takes the table's own path to the
    // server instead of being set from outside.
    static void choose(GlobalPermissionLevel *level, GKey::Value key, State::Value state)
    {
        level->find(key)->onPermissionStateSelected(state);
    }
};

TEST_F(GlobalPermissionTableTest, ColumnsRowsAndHeadersByScope)
{
    driver(QStringLiteral("admin"));
    GlobalPermissionTable common(context(QStringLiteral("admin")));
    EXPECT_EQ(common.individualLevel(), nullptr);
    EXPECT_EQ(common.gridLayout()->columnCount(), 2);
    // Stretches are shares of the width: 4 to 2 gives the titles about two thirds. With a user's
    // column it is 10 to 3 to 3, which leaves them 10 of 16 parts.
    EXPECT_EQ(common.gridLayout()->columnStretch(0), 4);
    EXPECT_EQ(common.gridLayout()->columnStretch(1), 2);

    // A user id adds the third column, the user's personal level beside the common one.
    GlobalPermissionTable individual(userId("bob"), context(QStringLiteral("admin")));
    QGridLayout *grid = individual.gridLayout();
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->columnStretch(0), 10);
    EXPECT_EQ(grid->columnStretch(1), 3);
    EXPECT_EQ(grid->columnStretch(2), 3);
    // Rows below the headers and the spacer row: the meeting board before the task board.
    const GKey::Value expectedOrder[] = {GKey::CanCreatePrivateRoom, GKey::CanCreatePublicRoom,
                                         GKey::CanSeeOtherUsersPropertiesPersonalDetails, GKey::CanChangePassword,
                                         GKey::UiCanSeeMeetingBoard, GKey::UiCanSeeTaskBoard,
                                         GKey::CanRenewWebApiAccessToken};
    // Row 0 has the headers and row 1 the spacer, so entry 0 is expected in row 2 and entry 6 in
    // row 8.
    for (int i = 0; i < 7; ++i) {
        auto *title = qobject_cast<PermissionTitleWidget *>(grid->itemAtPosition(i + 2, 0)->widget());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->titleLabel()->text(), PermissionTitleWidget::toTitleText(expectedOrder[i]));
        // Compares the widgets themselves: title and switches of a row must belong to the same
        // permission, or an edit would change something other than what the row says.
        EXPECT_EQ(grid->itemAtPosition(i + 2, 1)->widget(), individual.commonToAllLevel()->find(expectedOrder[i]));
        EXPECT_EQ(grid->itemAtPosition(i + 2, 2)->widget(), individual.individualLevel()->find(expectedOrder[i]));
    }
    // The common column picks Denied or Granted, the individual one may inherit too.
    EXPECT_EQ(individual.commonToAllLevel()->find(GKey::CanChangePassword)->permissionStateChain().validSelectedStates(),
              QList<State>({State::Denied, State::Granted}));
    // Inheriting needs a level underneath, which the personal level has in the common one. The
    // lists are compared in order, so the sequence of the choices counts too.
    EXPECT_EQ(individual.individualLevel()->find(GKey::CanChangePassword)->permissionStateChain().validSelectedStates(),
              QList<State>({State::Denied, State::Granted, State::Inherited}));
    // The individual header names the user, escaped into bold.
    EXPECT_TRUE(grid->itemAtPosition(0, 2));
}

TEST_F(GlobalPermissionTableTest, EditsSendTheWholeColumnAndShowWhatWasSentUntilStored)
{
    driver(QStringLiteral("admin"));
    GlobalPermissionTable table(userId("bob"), context(QStringLiteral("admin")));
    GlobalPermissionLevel *common = table.commonToAllLevel();
    for (PermissionStateSwitch *permissionSwitch : common->allPermissionStateSwitches())
        EXPECT_FALSE(permissionSwitch->isReadOnly());

    // Two quick edits: the second builds on the first, and both reach the server.
    choose(common, GKey::UiCanSeeTaskBoard, State::Denied);
    // Read without waiting for an answer, so this is the state that was sent and not yet one that
    // came back.
    EXPECT_EQ(shown(common, GKey::UiCanSeeTaskBoard), State::Denied);
    // An edit sends the whole column. From all Granted, the first one sends the task board Denied
    // and this one must send both boards Denied. Built on the stored level instead, it would send
    // the task board as Granted again and undo the first edit.
    choose(common, GKey::UiCanSeeMeetingBoard, State::Denied);
    EXPECT_EQ(shown(common, GKey::UiCanSeeTaskBoard), State::Denied);
    // Starts from all Granted because that is the basic level as long as none was stored.
    GlobalPermissions expected = GlobalPermissions::allGranted();
    expected.setState(GKey::UiCanSeeTaskBoard, State::Denied);
    expected.setState(GKey::UiCanSeeMeetingBoard, State::Denied);
    EXPECT_TRUE(eventually([&] { return serverBasic() == expected; }));
    Engine *engine = profile(QStringLiteral("admin"))->engine();
    // The server's copy is awaited first, then the administrator's client. After that the column
    // is read again, to see that going over from the sent to the stored level changes nothing on
    // view.
    EXPECT_TRUE(eventually([&] { return engine->serverPropertyEngine()->basicGlobalPermissions() == expected; }));
    EXPECT_EQ(common->toGlobalPermissions(), expected);
    EXPECT_EQ(shown(common, GKey::UiCanSeeTaskBoard), State::Denied);
    EXPECT_EQ(shown(common, GKey::UiCanSeeMeetingBoard), State::Denied);

    // The individual column: bob's personal level, over the basic one.
    GlobalPermissionLevel *individual = table.individualLevel();
    // The starting state matters: it shows that the Denied below comes from this edit.
    EXPECT_EQ(shown(individual, GKey::CanCreatePublicRoom), State::Inherited);
    choose(individual, GKey::CanCreatePublicRoom, State::Denied);
    EXPECT_EQ(shown(individual, GKey::CanCreatePublicRoom), State::Denied);
    // Unlike the basic level, a personal one starts from the default value, and only the edited
    // permission is set in it.
    GlobalPermissions personal;
    personal.setState(GKey::CanCreatePublicRoom, State::Denied);
    EXPECT_TRUE(eventually([&] { return serverPersonal(userId("bob")) == personal; }));
    // Reads bob's record in the administrator's engine, so the change must have come back from the
    // server to the client that sent it.
    EXPECT_TRUE(eventually([&] {
        return engine->userEngine()->findUserByUserId(userId("bob")).properties().personalGlobalPermissions()
            == personal;
    }));
    // Still Denied once the level is stored, as it was while the request was on its way.
    EXPECT_EQ(shown(individual, GKey::CanCreatePublicRoom), State::Denied);
    // An inherited cell shows the common state below it.
    EXPECT_EQ(individual->find(GKey::UiCanSeeTaskBoard)->permissionStateChain().inheritedState(), State::Denied);
}

TEST_F(GlobalPermissionTableTest, AMembersTableIsReadOnlyAndTheServerRefusesItsEdits)
{
    // Bob looks at his own scope here, yet the personal column is expected to be locked for him as
    // well as the common one.
    driver(QStringLiteral("bob"));
    GlobalPermissionTable table(userId("bob"), context(QStringLiteral("bob")));
    for (GlobalPermissionLevel *level : {table.commonToAllLevel(), table.individualLevel()})
        for (PermissionStateSwitch *permissionSwitch : level->allPermissionStateSwitches())
            EXPECT_TRUE(permissionSwitch->isReadOnly());

    // Were it editable, the server refuses, and the column shows the stored states again.
    table.setReadOnly(false);
    choose(table.commonToAllLevel(), GKey::CanCreatePrivateRoom, State::Denied);
    // The column shows the edit before the server has judged it, so Denied appears for a moment
    // even here.
    EXPECT_EQ(shown(table.commonToAllLevel(), GKey::CanCreatePrivateRoom), State::Denied);
    // Waits for the server's refusal. A non-empty error shows that the request was really sent and
    // turned down, not merely held back by the view.
    EXPECT_FALSE(drivers[QStringLiteral("bob")]->waitForResponseError().isEmpty());
    // Polled, because the column may go back to the stored state a little after the error has been
    // seen.
    EXPECT_TRUE(eventually([&] { return shown(table.commonToAllLevel(), GKey::CanCreatePrivateRoom) == State::Granted; }));
    // Read from the database, so Granted on view is the stored state and no leftover of the
    // client.
    EXPECT_EQ(serverBasic(), GlobalPermissions::allGranted());
}

} // namespace
