/*
 * Checks which account actions a viewer gets for a target user, what they are called, and how the
 * menu, its settings entry and the copied link behave. Each test picks a viewer's context and a
 * target's id, asks for the matching action set, menu or entry, and compares names, texts or
 * visibility. State is changed by sending requests as the administrator, or once by emitting an
 * engine event directly. Such changes arrive asynchronously, so they are awaited with eventually
 * before or while the result is compared. The first test's rows share one evolving user, so their
 * order matters.
 */
#include "UserActionsFixture.h"

#include "ShowPermissionsAction.h"
#include "UserAccountSettingsContextMenu.h"
#include "UserAccountSettingsContextMenuAction.h"
#include "UserActions.h"

#include "EngineEvents.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserStatusRequest.h"
#include "widgets/mmenu/MMenu.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace {

namespace csp = client_server_protocol;

using AccountMenuTest = UserActionsFixture;

// These are object names, not captions, so a check by name holds whatever text an action shows.
// The first test compares whole lists of them and the text test searches by them.
const QString Edit = QStringLiteral("editUserPictureAction");
const QString Name = QStringLiteral("changeUserNameAction");
const QString Password = QStringLiteral("changeUserPasswordAction");
const QString Reset = QStringLiteral("forceUserToChangeItsPasswordAction");
const QString Token = QStringLiteral("webApiAccessTokenAction");
const QString Suspend = QStringLiteral("suspendUserAccountAction");
const QString Resume = QStringLiteral("resumeUserAccountAction");
const QString Enable = QStringLiteral("enableUserAdminRoleAction");
const QString Disable = QStringLiteral("disableUserAdminRoleAction");
const QString Delete = QStringLiteral("deleteUserAction");
const QString Cancel = QStringLiteral("cancelUserDeletionAction");

// Each row first brings alice to the wanted role and status, waits until the viewer's own client
// sees it, then compares the visible action names.
TEST_F(AccountMenuTest, TheMenuOffersWhatTheViewerMayDoToTheTargetAndFollowsChangesLive)
{
    struct Case
    {
        const char *viewer;
        const char *target;
        UserStatus::Value status;
        bool isAdmin;
        QStringList expected;
    };
    // Rows run in order and start from the state the previous one left. Expected names are
    // compared as an ordered list, so a reordered menu fails as surely as a missing entry.
    const Case cases[] = {
        {"admin", "alice", UserStatus::Active, false,
         {Edit, Name, Password, Reset, Token, Suspend, Enable, Delete}},
        {"admin", "alice", UserStatus::Active, true,
         {Edit, Name, Password, Reset, Token, Suspend, Disable, Delete}},
        {"admin", "alice", UserStatus::Suspended, true, {Edit, Name, Password, Reset, Token, Resume, Disable, Delete}},
        {"admin", "alice", UserStatus::Suspended, false, {Edit, Name, Password, Reset, Token, Resume, Enable, Delete}},
        {"admin", "alice", UserStatus::DeletionInProgress, false, {Name, Password, Reset, Token, Enable, Cancel}},
        {"admin", "admin", UserStatus::Active, true, {Edit, Name, Password, Token}},
        {"bob", "bob", UserStatus::Active, false, {Edit, Password, Token}},
        {"bob", "alice", UserStatus::Active, false, {}},
    };
    const qint64 alice = userId(QStringLiteral("alice"));
    for (const Case &c : cases) {
        const QString viewer = QString::fromLatin1(c.viewer);
        const QString target = QString::fromLatin1(c.target);
        SCOPED_TRACE(viewer.toStdString() + " on " + target.toStdString() + " " + UserStatus(c.status).name().toStdString()
                     + (c.isAdmin ? " admin" : ""));
        if (target == QStringLiteral("alice")) {
            // The administrator moves alice along; the open set follows without a rebuild.
            const User now = user(QStringLiteral("admin"), target);
            // Each request goes out only where the administrator's view differs from the row. The
            // first two rows differ in the role alone, so the second one sends no status request.
            if (now.isAdmin() != c.isAdmin)
                sendAs(QStringLiteral("admin"), csp::SetUserAdminRoleRequest(csp::Request::nextRequestId(), alice, c.isAdmin));
            if (now.status() != UserStatus(c.status)) {
                // A deletion goes back to Active by way of Suspended.
                if (now.status() == UserStatus::DeletionInProgress && c.status == UserStatus::Active) {
                    // The last row needs this detour: the fifth row leaves alice in
                    // DeletionInProgress, the two after it concern other targets, and the last
                    // wants Active. She therefore goes from DeletionInProgress to Suspended and
                    // then to Active.
                    sendAs(QStringLiteral("admin"), csp::SetUserStatusRequest(csp::Request::nextRequestId(), alice,
                                                                              UserStatus(UserStatus::Suspended)));
                    // The second status request is held back until the administrator's client has
                    // seen Suspended, so the two steps cannot overlap.
                    ASSERT_TRUE(eventually([&] {
                        return user(QStringLiteral("admin"), target).status() == UserStatus::Suspended;
                    }));
                }
                sendAs(QStringLiteral("admin"),
                       csp::SetUserStatusRequest(csp::Request::nextRequestId(), alice, UserStatus(c.status)));
            }
            // The wait is on the viewer's copy, not the administrator's. In the last row bob is
            // the viewer, and his client may learn of the change later than the one that asked for
            // it.
            ASSERT_TRUE(eventually([&] {
                const User seen = user(viewer, target);
                return seen.isAdmin() == c.isAdmin && seen.status() == UserStatus(c.status);
            }));
        }
        // The same user and context give the same set, so the first five rows all look at one
        // object that has to update itself.
        UserActions *set = UserActions::instance(user(viewer, target).userId(), context(viewer));
        const QList<QAction *> actions = set->userAccountSettingsActions();
        // The list has a fixed length whatever is visible: the eleven names above and the action
        // that saves the picture. Actions are hidden, not removed, which is why the list can be
        // fetched once and polled.
        ASSERT_EQ(actions.size(), 12);
        EXPECT_TRUE(eventually([&] { return visibleNames(actions) == c.expected; }))
            << visibleNames(actions).join(QLatin1Char(',')).toStdString();
        // Visibility and enabled state must agree, so that an action missing from the menu cannot
        // be triggered by other means either.
        for (QAction *action : actions)
            EXPECT_EQ(action->isEnabled(), action->isVisible()) << action->objectName().toStdString();
    }
}

// A set is keyed by both user and context: changing either one gives another object. It ends when
// its user is deleted.
TEST_F(AccountMenuTest, TheSetIsOnePerUserAndContextAndGoesWithTheUser)
{
    const qint64 alice = userId(QStringLiteral("alice"));
    // QPointer turns null when the object is destroyed, so the deletion below can be observed
    // without touching a dangling pointer.
    QPointer<UserActions> set = UserActions::instance(alice, context(QStringLiteral("admin")));
    EXPECT_EQ(UserActions::instance(alice, context(QStringLiteral("admin"))), set.data());
    EXPECT_NE(UserActions::instance(alice, context(QStringLiteral("bob"))), set.data());
    EXPECT_NE(UserActions::instance(userId(QStringLiteral("bob")), context(QStringLiteral("admin"))), set.data());
    EXPECT_EQ(set->openUserProfileAction()->text(), QStringLiteral("User Profile"));
    EXPECT_EQ(UserActions::instance(userId(QStringLiteral("admin")), context(QStringLiteral("admin")))
                  ->openUserProfileAction()->text(),
              QStringLiteral("My User Profile"));

    // The event is emitted straight on the administrator's engine. No deletion request is sent, so
    // this tests only how the client side reacts to the event.
    emit profile(QStringLiteral("admin"))->engine()->engineEvent(UserDeletedEngineEvent(alice, {}, {}));
    EXPECT_TRUE(eventually([&] { return set.isNull(); }));
    // Asking again after the deletion must still give a usable set and not the destroyed one.
    EXPECT_NE(UserActions::instance(alice, context(QStringLiteral("admin"))), nullptr);
}

TEST_F(AccountMenuTest, ActionsOnOnesOwnUserCarryTextsOfTheirOwn)
{
    struct Case
    {
        QString action;
        QString onSelf;
        QString onOther;
    };
    // Not every text differs between the two columns: the token and reset entries read the same on
    // both.
    const Case cases[] = {
        {Edit, QStringLiteral("Edit my User Picture"), QStringLiteral("Edit User Picture")},
        {Name, QStringLiteral("Change My Username"), QStringLiteral("Change Username")},
        {Password, QStringLiteral("Change My User Password"), QStringLiteral("Change User Password")},
        {Token, QStringLiteral("Web API Access Token"), QStringLiteral("Web API Access Token")},
        {Reset, QStringLiteral("Reset User Password"), QStringLiteral("Reset User Password")},
    };
    // Looks through hidden actions too. Reset is not offered to the administrator on their own
    // account, yet its text is still compared here. The viewer is the administrator in both
    // columns.
    const auto textOf = [&](const char *target, const QString &name) {
        for (QAction *action :
             UserActions::instance(userId(QString::fromLatin1(target)), context(QStringLiteral("admin")))->userAccountSettingsActions()) {
            if (action->objectName() == name)
                return action->text();
        }
        // An unknown name gives an empty text, which equals no expected one, so a renamed action
        // fails the comparison.
        return QString();
    };
    for (const Case &c : cases) {
        EXPECT_EQ(textOf("admin", c.action), c.onSelf);
        EXPECT_EQ(textOf("alice", c.action), c.onOther);
    }
}

TEST_F(AccountMenuTest, TheSettingsEntryShowsOnOwnUserOrForAdministrators)
{
    struct Case
    {
        const char *viewer;
        const char *target;
        bool isVisible;
    };
    const Case cases[] = {
        {"bob", "bob", true},
        {"bob", "alice", false},
        {"admin", "alice", true},
        {"admin", "admin", true},
    };
    for (const Case &c : cases) {
        const QString viewer = QString::fromLatin1(c.viewer);
        // The entry has no parent and lives on the stack, so each row gets a fresh one. Its
        // visibility is read without waiting and must therefore be settled by the constructor.
        UserAccountSettingsContextMenuAction action(userId(QString::fromLatin1(c.target)), context(viewer), nullptr);
        EXPECT_EQ(action.isVisible(), c.isVisible) << c.viewer << " on " << c.target;
        EXPECT_EQ(action.text(), QStringLiteral("User Account Settings"));
    }

    // Bob made an administrator sees it on alice at once.
    const qint64 bob = userId(QStringLiteral("bob"));
    // Built before the role request, while bob is still an ordinary user and the entry is hidden,
    // so it can only appear by following the change.
    UserAccountSettingsContextMenuAction onAlice(userId(QStringLiteral("alice")), context(QStringLiteral("bob")), nullptr);
    sendAs(QStringLiteral("admin"), csp::SetUserAdminRoleRequest(csp::Request::nextRequestId(), bob, true));
    EXPECT_TRUE(eventually([&] { return onAlice.isVisible(); }));
}

TEST_F(AccountMenuTest, TheMenuHoldsTheDisplayNameAndTheVisibleActions)
{
    driver(QStringLiteral("admin"));
    const qint64 alice = userId(QStringLiteral("alice"));
    testkit::processEventsFor(1);
    // The menu is created without a parent, so the test owns it and deletes it itself.
    auto *menu = new UserAccountSettingsContextMenu(alice, context(QStringLiteral("admin")));
    QStringList labels;
    // Reading the text property by name covers labels and buttons alike without knowing the row
    // classes. Widgets without that property add an empty string.
    for (QWidget *row : menu->findChildren<QWidget *>())
        labels << row->property("text").toString();
    EXPECT_TRUE(labels.contains(user(QStringLiteral("admin"), QStringLiteral("alice")).displayName()))
        << labels.join(QLatin1Char('|')).toStdString();
    // The last entry opens the user's individual global permissions.
    ASSERT_FALSE(menu->actions().isEmpty());
    auto *permissions = qobject_cast<ShowPermissionsAction *>(menu->actions().last());
    ASSERT_NE(permissions, nullptr);
    EXPECT_EQ(permissions->userId(), alice);
    // Global permissions belong to no room, and the action carries -1 in place of a room id.
    EXPECT_EQ(permissions->roomId(), -1);
    delete menu;

    // Capturing starts just before the second menu is built, so the message has to come from that
    // construction. An id without a user must be logged and still leave a menu that can be
    // deleted.
    testkit::LogCapture log;
    auto *unknown = new UserAccountSettingsContextMenu(999999, context(QStringLiteral("admin")));
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=999999.")));
    delete unknown;
}

TEST_F(AccountMenuTest, CopyingTheLinkPutsTheInAppAddressOnTheClipboard)
{
    driver(QStringLiteral("bob"));
    const qint64 alice = userId(QStringLiteral("alice"));
    QAction *copy = UserActions::instance(alice, context(QStringLiteral("bob")))->copyUserLinkAction();
    testkit::processEventsFor(1);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(copy->text(), QStringLiteral("Copy link to user"));
    copy->trigger();
    // The address ends in the numeric id, so id 7 would end in user/7. It is read directly after
    // the trigger, which means copying has to finish within that call.
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("ombrix:///user/%1").arg(alice));
}

} // namespace
