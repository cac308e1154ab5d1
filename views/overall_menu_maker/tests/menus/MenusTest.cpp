/*
 * Checks which entries the menus, menu bars and menu panes offer, in which order, and when they
 * change or close. The tests turn actions into lists of names and compare these with the expected
 * lists, so a missing, extra or moved entry fails. The fixture logs in as Alice and prepares four
 * rooms that differ in kind and membership; tests then change users, memberships or rooms through
 * the engine and wait for the widgets to react. The log is captured where a lookup is meant to
 * fail.
 */
#include "AppContext.h"
#include "CallBadge.h"
#include "InRoomUserWidget.h"
#include "MenuActionSets.h"
#include "OverallMenuMaker.h"
#include "RoomPool.h"
#include "UserTalkingIndicatorWidget.h"
#include "UserTypingIndicatorWidget.h"
#include "impl/MainContextMenu.h"
#include "impl/MenuPaneToolBar.h"
#include "impl/RoomContextMenu.h"
#include "impl/RoomMenuPane.h"
#include "impl/UserContextMenu.h"
#include "impl/UserInRoomContextMenu.h"
#include "impl/UserInRoomMenuPane.h"
#include "impl/UserMenuPane.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/ActionWidget.h"
#include "dpi/DpiInfo.h"

#include "testkit/LocalRoomsFixture.h"
#include "testkit/LogCapture.h"
#include "typing/TypingStates.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <gtest/gtest.h>

using namespace overall_menu_maker_impl;

namespace {



// Shared actions that carry object names of their own sets, by the entry they stand for.
QHash<const QAction *, QString> &knownEntries()
{
    // The table lives as long as the process and is shared between tests, so SetUp() has to empty
    // it.
    static QHash<const QAction *, QString> entries;
    return entries;
}

// An entry's name: the entry it stands for, else its text; "-" for a separator.
QString entryName(const QAction *action)
{
    // Separators come first because they usually carry neither text nor object name and would
    // otherwise show up as empty strings.
    if (action->isSeparator())
        return QStringLiteral("-");
    // The table takes precedence over the object name, so a registered action is reported under
    // its entry's name even if it has an object name of its own.
    if (const auto known = knownEntries().constFind(action); known != knownEntries().constEnd())
        return known.value();
    return action->objectName().isEmpty() ? action->text() : action->objectName();
}

// Hidden actions are included; visibleNames() is the variant that leaves them out.
QStringList names(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result << entryName(action);
    return result;
}

// The rows of a menu, in their order, without those of its submenus.
QList<QAction *> rows(const QWidget *menu)
{
    QList<QAction *> actions;
    for (const ActionWidget *row : menu->findChildren<ActionWidget *>()) {
        const QObject *owner = row->parent();
        // findChildren() searches recursively and so also returns rows of nested submenus.
        // Climbing to the nearest enclosing MMenu tells them apart: a row in the Help submenu
        // stops at that submenu, which is not the menu asked for, and is skipped.
        while (owner && !qobject_cast<const MMenu *>(owner))
            owner = owner->parent();
        if (owner == menu)
            actions << row->action();
    }
    return actions;
}

// Used for menu bars, where a menu can be present but hidden.
QStringList visibleNames(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        if (action->isVisible())
            result << entryName(action);
    return result;
}

// Gives each test a logged-in Alice, known global actions and one room for each case the menus
// distinguish.
class MenusTest : public testkit::LocalRoomsFixture
{
protected:
    // The ids double as expected values: the title "Sales #1" and the log text "roomId=4" in the
    // tests are built from them.
    static constexpr qint64 Public = 1;
    static constexpr qint64 PrivateWithBob = 2;
    static constexpr qint64 PrivateCrowded = 3;
    static constexpr qint64 NotMine = 4;

    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        // The keys are addresses of actions from the previous test. A new action could be given
        // the same address and would then be reported under the wrong name.
        knownEntries().clear();
        knownEntries().insert(MenuActionSets::createPublicRoomAction(context()), QStringLiteral("createPublicRoomAction"));
        globalActions = new testkit::StandInGlobalActions(alice->appContext());
        alice->appContext()->init(globalActions);
        addPublicRoom(Public, QStringLiteral("Sales"));
        addPrivateRoom(PrivateWithBob, BobId);
        // Besides Alice this private room has two members, Bob and Carol, so no single peer can be
        // determined.
        engine()->roomEngine()->createRoom(Room(PrivateCrowded, RoomType::Private, QString(), RoomProperties(), 1, 1),
                                           UserToRoomRelationSet({UserToRoomRelation(AliceId, PrivateCrowded, {}),
                                                                  UserToRoomRelation(BobId, PrivateCrowded, {}),
                                                                  UserToRoomRelation(CarolId, PrivateCrowded, {})}));
        // Bob is the only member. Alice's relation to this room cannot be found, which is the
        // failure the room menu test provokes.
        engine()->roomEngine()->createRoom(Room(NotMine, RoomType::Public, QStringLiteral("Other"), RoomProperties(), 1, 1),
                                           UserToRoomRelationSet({UserToRoomRelation(BobId, NotMine, {})}));
    }

    // Replaces Alice's whole user record, so the fields a test does not vary are written again
    // with fixed values. The status defaults to active, and setAlice(true) thus makes her an
    // active administrator.
    void setAlice(bool isAdmin, UserStatus status = UserStatus::Active)
    {
        engine()->userEngine()->updateUser(User(AliceId, QStringLiteral("alice"), QStringLiteral("hash"), status, isAdmin,
                                                UserProperties(), 1000, 2000));
    }

    // Set anew in SetUp() for each test; the welcome bar test hands it over directly.
    testkit::StandInGlobalActions *globalActions = nullptr;
};

// Covers three states: no administrator, active administrator and suspended administrator. A new
// menu is built after each change of Alice's record, so this checks construction and not live
// updates.
TEST_F(MenusTest, TheMainContextMenuOffersAdministrationToAdministratorsOnly)
{
    const QStringList common{"createPrivateChatAction", "createPublicRoomAction", "openUserProfileAction",
                             "showApplicationProfilesAction", "showMyUserSessionsAction", "optionsAction"};
    {
        MainContextMenu menu(context(), nullptr);
        EXPECT_EQ(menu.administrationMenu(), nullptr);
        // The submenus count as one row each, under their titles. Six common entries and two more
        // make 8 rows here; for an administrator "Administration" slips in between and makes 9.
        EXPECT_EQ(names(rows(&menu)), common + QStringList({"Help", "setDisplayLanguageAction"}));
        EXPECT_EQ(names(rows(menu.helpMenu())),
                  QStringList({"openUserManual", "showLogAction", "simulateClientCrashAction", "showAboutDialogAction"}));
    }
    setAlice(true);
    {
        MainContextMenu menu(context(), nullptr);
        // Has to be an ASSERT, since the following lines dereference the submenu.
        ASSERT_NE(menu.administrationMenu(), nullptr);
        EXPECT_EQ(names(rows(&menu)), common + QStringList({"Administration", "Help", "setDisplayLanguageAction"}));
        EXPECT_TRUE(menu.administrationMenu()->menuAction()->isVisible());
        EXPECT_EQ(names(rows(menu.administrationMenu())),
                  QStringList({"user_actions_impl::ManageUsersAction", "showPermissionsCommonToAllInGlobalScope", "showServerHealthAction",
                               "showServerCrashReportsAction", "clearCacheInRamOnServerAction",
                               "simulateServerCrashAction", "resetServerIdAction", "directoryServerOptionsAction",
                               "pushNotificationOptionsAction", "smtpServerOptionsAction",
                               "userSelfRegistrationOptionsAction", "webClientOptionsAction"}));
    }
    // An administrator who is not active gets the submenu with its entry hidden.
    setAlice(true, UserStatus::Suspended);
    MainContextMenu menu(context(), nullptr);
    ASSERT_NE(menu.administrationMenu(), nullptr);
    EXPECT_FALSE(menu.administrationMenu()->menuAction()->isVisible());
}

// Checks the two groups of actions for a public room, a private room with a peer and one without,
// then the finished menu and finally a room Alice is not in.
TEST_F(MenusTest, RoomMenusHoldTheEntriesOfTheirKindOfRoom)
{
    struct Case
    {
        qint64 roomId;
        QStringList first;
    };
    const QStringList start{"toggleRoomPinnedAction", "toggleRoomArchivedAction", "toggleRoomNotificationsAction",
                            "sendFilesIntoRoomAction"};
    const Case cases[] = {
        {Public,
         start + QStringList{"editRoomPictureAction", "copyRoomLinkAction", "renamePublicRoomAction",
                             "removeUserFromPublicRoomAction", "addRemovePublicRoomUsersAction",
                             "showPermissionsCommonToAllInSpecificPublicRoom", "showRoomOptionsDialogAction",
                             "clonePublicRoomAction"}},
        {PrivateWithBob,
         start + QStringList{"addRemovePublicRoomUsersAction", "openUserProfileAction",
                             "userAccountSettingsContextMenuAction", "callAction", "sendNudgeAction",
                             "clonePublicRoomAction"}},
        // The peer cannot be told: no peer, call or nudge entries.
        {PrivateCrowded, start + QStringList{"addRemovePublicRoomUsersAction", "clonePublicRoomAction"}},
    };
    for (const Case &c : cases) {
        // Each room gets its own parent for newly created actions, and the names are read while
        // that parent still exists.
        QObject parent;
        const QList<QList<QAction *>> groups = RoomContextMenu::determineActions(c.roomId, context(), &parent);
        // Both groups are accessed by index below, so a wrong size has to end the test here.
        ASSERT_EQ(groups.size(), 2) << c.roomId;
        EXPECT_EQ(names(groups.at(0)), c.first) << c.roomId;
        EXPECT_EQ(names(groups.at(1)), QStringList({"clearChatHistoryAction", "deleteRoomAction"}));
    }

    RoomContextMenu menu(Public, context(), nullptr);
    QStringList texts;
    // The title may sit in either kind of label, so the texts of both are collected. Finding one
    // twice does no harm, because only its presence is checked.
    for (const QLabel *label : menu.findChildren<QLabel *>())
        texts << label->text();
    for (const MLabel *label : menu.findChildren<MLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sales #1"))) << texts.join(QLatin1Char('|')).toStdString();
    // 12 entries of the first group plus 2 of the second; the title is not an action row.
    EXPECT_EQ(names(rows(&menu)).size(), 14);

    // The capture has to start before the menu is constructed, because the message is logged
    // during construction.
    testkit::LogCapture log;
    RoomContextMenu lonely(NotMine, context(), nullptr);
    EXPECT_TRUE(rows(&lonely).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("UserToRoomRelation not found by userId=101 and roomId=4.")));
}

// Compares menus for the own user, another user, a user outside the room and an unknown user.
TEST_F(MenusTest, UserMenusDependOnWhoseTheyAre)
{
    QObject parent;
    const QStringList accountSettings = names(MenuActionSets::userAccountSettingsActions(AliceId, context()));
    // The main menu bar test relies on this same number when it cuts the Tools menu into sections.
    ASSERT_EQ(accountSettings.size(), 12);
    EXPECT_EQ(names(UserContextMenu::determineActions(AliceId, context(), &parent)),
              QStringList({"openUserProfileAction", "copyUserLinkAction"}) + accountSettings
                  + QStringList({"showPermissionsIndividualInGlobalScope", "showMyUserSessionsAction"}));
    // The sessions entry would follow the permissions entry, so looking at the last name is enough
    // to show that Bob's list lacks it.
    EXPECT_EQ(names(UserContextMenu::determineActions(BobId, context(), &parent)).last(),
              QStringLiteral("showPermissionsIndividualInGlobalScope"));

    const QStringList head{"openUserProfileAction", "copyUserLinkAction", "userAccountSettingsContextMenuAction"};
    // Alice in a private room meets neither the public-room condition nor the one for other users,
    // which leaves the three common entries.
    EXPECT_EQ(names(UserInRoomContextMenu::determineActions(AliceId, PrivateWithBob, context(), &parent)), head);
    // Bob in a public room meets both conditions: 3 common entries, 5 for public rooms and 2 for
    // other users.
    EXPECT_EQ(names(UserInRoomContextMenu::determineActions(BobId, Public, context(), &parent)),
              head + QStringList({"enablePublicRoomModeratorAction", "disablePublicRoomModeratorAction",
                                  "removeUserFromPublicRoomAction", "showPermissionsIndividualInSpecificPublicRoom",
                                  "createGoToPrivateChatAction", "sendNudgeAction", "callAction"}));
    // Carol exists but is not a member of this room, so the missing relation alone empties the
    // list.
    EXPECT_TRUE(UserInRoomContextMenu::determineActions(CarolId, Public, context(), &parent).isEmpty());

    testkit::LogCapture log;
    UserContextMenu unknown(999, context(), nullptr);
    EXPECT_TRUE(rows(&unknown).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=999.")));
}

// One bar is kept throughout the test, so the Administration menu has to appear through an update
// of the existing bar.
TEST_F(MenusTest, TheMainMenuBarFollowsTheAdministrationPermissionWithoutARebuild)
{
    std::unique_ptr<QMenuBar> bar(OverallMenuMaker::createMainWidgetMenuBar(context(), nullptr));
    const QList<QAction *> menus = bar->actions();
    // Five menus exist although only four are visible: Administration is already there at index 3,
    // hidden. That is why Help is found at index 4 further down.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(visibleNames(menus), QStringList({"File", "View", "Tools", "Help"}));

    EXPECT_EQ(names(menus.at(0)->menu()->actions()),
              QStringList({"createPrivateChatAction", "createPublicRoomAction", "-", "openUserProfileAction",
                           "showApplicationProfilesAction", "-", "showMyUserSessionsAction", "-",
                           "userLoginLogoutAction", "quitAction"}));
    EXPECT_EQ(names(menus.at(1)->menu()->actions()),
              QStringList({"toggleDarkModeAction", "-", "toggleMainMenuVisibilityAction",
                           "toggleStatusBarVisibilityAction", "-", "singleViewModeAction", "splitViewModeAction",
                           "mobileViewModeAction", "-", "setDisplayLanguageAction"}));
    // The list is checked in three pieces: indexes 0 to 6 are fixed entries, 7 to 18 the 12
    // account settings, and from 19 on a separator and the options entry.
    const QStringList tools = names(menus.at(2)->menu()->actions());
    EXPECT_EQ(tools.mid(0, 7), QStringList({"showMeetingsAction", "showTaskBoardAction", "-", "synchronizeAction",
                                            "clearLocalStorageAction", "clearCacheInRamAction", "-"}));
    EXPECT_EQ(tools.mid(7, 12), names(MenuActionSets::userAccountSettingsActions(AliceId, context())));
    EXPECT_EQ(tools.mid(19), QStringList({"-", "optionsAction"}));
    EXPECT_EQ(names(menus.at(4)->menu()->actions()),
              QStringList({"openUserManual", "-", "showLogAction", "simulateClientCrashAction",
                           "showTestSuitePanelAction", "-", "checkForUpdatesAction", "openSendFeedbackURL",
                           "showAboutDialogAction"}));

    setAlice(true);
    // The change may reach the menu only after events have been processed, so its visibility is
    // waited for.
    EXPECT_TRUE(testkit::waitUntil([&] { return menus.at(3)->isVisible(); }));
    EXPECT_EQ(menus.at(3)->text(), QStringLiteral("Administration"));
}

TEST_F(MenusTest, TheWelcomeBarHoldsApplicationEntriesOnly)
{
    std::unique_ptr<QMenuBar> bar(OverallMenuMaker::createWelcomeWidgetMenuBar(globalActions, nullptr));
    QStringList content;
    // Each menu becomes one string of title and entries, such as "Tools:clearLocalStorageAction".
    // A single comparison then covers titles, entries, separators and their order.
    for (QAction *menu : bar->actions())
        content << menu->text() + QStringLiteral(":") + names(menu->menu()->actions()).join(QLatin1Char(','));
    EXPECT_EQ(content, QStringList({"File:showApplicationProfilesAction,-,quitAction",
                                    "View:toggleMainMenuVisibilityAction,toggleStatusBarVisibilityAction",
                                    "Tools:clearLocalStorageAction",
                                    "Help:openUserManual,-,showLogAction,simulateClientCrashAction"}));
}

// Buttons fill rows of five, so the button at position n sits in row n / 5 and column n % 5. The
// test hides one action and checks that those behind it move up.
TEST_F(MenusTest, ThePaneGridReflowsWhenAnActionHides)
{
    MenuPaneToolBar toolBar(nullptr);
    QList<QAction *> actions;
    for (int i = 0; i < 16; ++i) {
        actions << new QAction(QStringLiteral("a%1").arg(i), &toolBar);
        actions.last()->setObjectName(actions.last()->text());
    }
    toolBar.addActions(actions);
    auto cellOf = [&](int index) {
        // The cast is unchecked and depends on the tool bar using a QGridLayout.
        auto *grid = static_cast<QGridLayout *>(toolBar.layout());
        for (MButton *button : toolBar.visibleButtons()) {
            if (button->action() == actions.at(index)) {
                int row, column, rowSpan, columnSpan;
                grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
                return std::pair{row, column};
            }
        }
        // An action without a visible button has no cell, which (-1, -1) expresses.
        return std::pair{-1, -1};
    };
    // Position 15 gives row 15 / 5 = 3 and column 15 % 5 = 0.
    EXPECT_EQ(cellOf(15), std::pair(3, 0));
    EXPECT_EQ(cellOf(5), std::pair(1, 0));
    actions.at(2)->setVisible(false);
    EXPECT_EQ(toolBar.visibleButtons().size(), 15);
    // With a2 hidden, a3 takes position 2, a5 moves to position 4 and so back into row 0, and a15
    // moves to position 14, which is row 2, column 4.
    EXPECT_EQ(cellOf(3), std::pair(0, 2));
    EXPECT_EQ(cellOf(5), std::pair(0, 4));
    EXPECT_EQ(cellOf(15), std::pair(2, 4));
    EXPECT_EQ(cellOf(2), std::pair(-1, -1));
}

// Checks the last button of the three kinds of pane and what makes each of them disappear.
TEST_F(MenusTest, PanesEndWithMoreAndCloseWhenTheirSubjectGoes)
{
    // The pane has no menu around it and is not deleted by the test; it is expected to delete
    // itself. The QPointer turns null when that happens.
    auto *userPane = new UserMenuPane(BobId, context());
    const QList<MButton *> buttons = userPane->toolBar()->visibleButtons();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last()->action()->text(), QStringLiteral("More") + QChar(0x2026));
    QPointer<UserMenuPane> userGuard(userPane);
    // Bob is only marked as being deleted, not removed, so this exercises the pane's reaction to
    // userUpdated.
    engine()->userEngine()->updateUser(User(BobId, QStringLiteral("bob"), QStringLiteral("hash"),
                                            UserStatus::DeletionInProgress, false, UserProperties(), 1000, 3000));
    EXPECT_TRUE(testkit::waitUntil([&] { return userGuard.isNull(); }));

    auto *inRoomPane = new UserInRoomMenuPane(BobId, Public, context());
    EXPECT_EQ(inRoomPane->toolBar()->visibleButtons().last()->action()->text(), QStringLiteral("More..."));
    QPointer<UserInRoomMenuPane> inRoomGuard(inRoomPane);
    // Only the membership ends here; Bob and the room both remain.
    engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(BobId, Public);
    EXPECT_TRUE(testkit::waitUntil([&] { return inRoomGuard.isNull(); }));

    // A private room whose peer cannot be told shows an empty square; narrow content keeps
    // the square at 140 dip.
    RoomMenuPane crowded(PrivateCrowded, context(), nullptr);
    const QList<QWidget *> parts = crowded.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(parts.isEmpty());
    // The exact class name is compared because a picture widget would also pass as a QWidget. The
    // picture's place is created first and is therefore the first child.
    EXPECT_STREQ(parts.first()->metaObject()->className(), "QWidget");
    // The returned size is not used; the geometry checks below read the widgets after this call.
    crowded.minimumSizeHint();
    EXPECT_EQ(parts.first()->width(), parts.first()->height());
    EXPECT_GE(parts.first()->minimumWidth(), DpiInfo(&crowded).dipToLogicalX(140));

    // The room is watched by popup() and not by the pane, so this case has to go through popup(),
    // and the guard is on the menu.
    QPointer<MMenu> roomMenu = RoomMenuPane::popup(Public, context());
    ASSERT_FALSE(roomMenu.isNull());
    auto *roomPane = roomMenu->findChild<RoomMenuPane *>();
    ASSERT_NE(roomPane, nullptr);
    EXPECT_EQ(roomPane->toolBar()->visibleButtons().last()->action()->text(), QStringLiteral("More..."));
    EXPECT_GE(roomPane->minimumSizeHint().width(), DpiInfo(roomPane).dipToLogicalX(140));
    engine()->roomEngine()->deleteRoomByRoomId(Public);
    EXPECT_TRUE(testkit::waitUntil([&] { return roomMenu.isNull(); }));
}

// Checks that the pane embeds the real in-room tile with its settings and indicators, and that the
// tile stays live.
TEST_F(MenusTest, TheUserInRoomPaneShowsTheUsersTileInTheRoom)
{
    UserInRoomMenuPane pane(BobId, Public, context());
    const QList<QWidget *> parts = pane.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(parts.isEmpty());
    // The tile is constructed before the tool bar and so comes first among the children. The cast
    // gives null for a widget of another class.
    auto *tile = qobject_cast<InRoomUserWidget *>(parts.first());
    ASSERT_NE(tile, nullptr) << parts.first()->metaObject()->className();
    EXPECT_EQ(tile->userId(), BobId);
    EXPECT_EQ(tile->roomId(), Public);
    // These three values are the ones the pane's constructor changes on the tile.
    EXPECT_FALSE(tile->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(tile->userPictureOptions().m_cornerRadiusInDip, 0);
    EXPECT_TRUE(tile->userPictureOptions().m_isUserDisplayNameVisible);
    EXPECT_NE(tile->findChild<UserTalkingIndicatorWidget *>(), nullptr);
    EXPECT_NE(tile->findChild<CallBadge *>(), nullptr);

    // Bob starts typing in the room: the pane's tile shows it.
    auto *typing = tile->findChild<UserTypingIndicatorWidget *>();
    ASSERT_NE(typing, nullptr);
    // The null check before the broadcast shows that the indicator found afterwards comes from
    // Bob's typing.
    EXPECT_EQ(typing->typingIndicator(), nullptr);
    model()->roomPool()->getOrCreateCRoom(Public)->remoteTypingStates()->onIncomingTypingStateBroadcast(BobId, true,
                                                                                                     -1, -1);
    EXPECT_TRUE(testkit::waitUntil([&] { return typing->typingIndicator() != nullptr; }));
    model()->roomPool()->getOrCreateCRoom(Public)->remoteTypingStates()->onIncomingTypingStateBroadcast(BobId, false,
                                                                                                     -1, -1);
    // The indicator has to vanish again once typing ends, so both directions of the update are
    // covered.
    EXPECT_TRUE(testkit::waitUntil([&] { return typing->typingIndicator() == nullptr; }));
}

} // namespace
