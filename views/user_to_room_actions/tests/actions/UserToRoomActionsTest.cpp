/*
 * Exercises the actions for pinning, archiving, muting, moderating, adding to and leaving rooms,
 * with several user profiles working against one test server. A test looks up ids through a
 * profile's engine, creates an action through that profile's factory and lets events run so that
 * the action settles its state. It then triggers the action, answers the box if one opens, and
 * waits until the stored relation shows the change. Effects on other users are read back through a
 * second profile. Actions mostly belong to a local owner object, so they end with the test.
 */
#include "UserToRoomActions.h"
#include "impl/AddRemovePublicRoomUsersDialog.h"
#include "impl/AddUserToPublicRoomAction.h"
#include "impl/RemoveUserFromPublicRoomAction.h"
#include "impl/Resources.h"
#include "impl/RoomRelationToggleAction.h"

#include "FindUserWidget.h"
#include "InteractiveConfirmationBox.h"
#include "Model.h"
#include "ShowFoundUserProfileAction.h"
#include "User.h"
#include "UserEngine.h"
#include "UserProperties.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "room/RenamePublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include <QLabel>
#include <QPointer>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace {

namespace csp = client_server_protocol;
using namespace user_to_room_actions_impl;

// Key under which the driver finds the members dialog, together with the room id. It is matched as
// a string, so it has to change along with the name the dialog is opened under.
const QString MembersDialogName = QStringLiteral("static void user_to_room_actions_impl::AddRemovePublicRoomUsersDialog");
// Bob's display name: his nickname, with markup in it.
const QString BobsNickname = QStringLiteral("<b>Bob</b> & co");

// Renders the HTML the way a label would, so that comparisons see what the user reads. An escaped
// nickname comes back with its tags and ampersand visible, while an unescaped one would lose the
// tags, which lets a comparison with BobsNickname tell the two apart.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Fixture that gives Bob a nickname full of markup before each test body and offers lookups by
// user name, so the tests can speak of people and rooms instead of ids.
class UserToRoomActionsTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statement below already needs the server.
        ViewProfilesFixture::SetUp();
        UserProperties properties;
        properties.setNickname(BobsNickname);
        // The properties are stored in serialized form, so they go into the statement as a
        // hexadecimal blob literal. The modification time moves up by one with them, which leaves
        // the row newer than it was. If the update fails, the fatal assertion keeps the test body
        // from running.
        ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET properties = X'%1', last_modified_utc_ms = "
                                                  "last_modified_utc_ms + 1 WHERE name = 'bob'")
                                       .arg(QString::fromLatin1(properties.toByteArray().toHex()))));
    }

    // Asks Alice's profile whoever the test is about, so the name has to be one that her profile
    // holds.
    qint64 userId(const QString &userName)
    {
        return profile(QStringLiteral("alice"))->engine()->userEngine()->findUserByUserName(userName).userId();
    }

    // Reads the member's relation as the viewer's own profile has it, so the two names may differ:
    // viewer alice with member bob gives Bob's membership as seen from Alice's side. A relation
    // that is gone comes back null, which the removal tests wait for.
    UserToRoomRelation relation(const QString &viewer, const QString &member, qint64 roomId)
    {
        return profile(viewer)->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(
            userId(member), roomId);
    }

    UserToRoomActions *actions(const QString &user) { return UserToRoomActions::instance(context(user)); }

    // Opens the action's box and returns it with its plain text.
    std::pair<InteractiveConfirmationBox *, QString> boxOf(const QString &user, QAction *action)
    {
        testkit::ViewActionDriver &driver = this->driver(user);
        // Lets the action settle its enabled state first. Triggering a disabled QAction does
        // nothing, and the wait for the box would then fail without showing why.
        testkit::processEventsFor(1);
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
        InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
        // A fatal assertion cannot be used in a function that returns a value, so a missing box is
        // recorded here and handed back as null. Callers have to assert on the pointer before they
        // touch the box.
        EXPECT_NE(box, nullptr);
        if (!box)
            return {nullptr, QString()};
        // The conversion to plain text below only matches what the user sees if the label really
        // treats its text as HTML.
        EXPECT_EQ(box->body()->textLabel()->textFormat(), Qt::RichText);
        return {box, plainText(box->body()->textLabel()->text())};
    }
};

TEST_F(UserToRoomActionsTest, OneFactoryPerProfile)
{
    UserToRoomActions *set = actions(QStringLiteral("alice"));
    EXPECT_EQ(actions(QStringLiteral("alice")), set);
    EXPECT_NE(actions(QStringLiteral("bob")), set);
    EXPECT_EQ(set->objectName(), QStringLiteral("static UserToRoomActions* UserToRoomActions"));
    QObject owner;
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    QAction *pin = set->createToggleRoomPinnedAction(design, &owner);
    EXPECT_EQ(pin->parent(), &owner);
    // Nothing is cached per room: the same room and the same owner still give a second, separate
    // action.
    EXPECT_NE(set->createToggleRoomPinnedAction(design, &owner), pin);
}

TEST_F(UserToRoomActionsTest, TogglesFollowMyStoredRelationAndChangeOnlyMine)
{
    // One row per toggle. "Clear" is the state with the flag off, so clearText is the entry that
    // offers to set it: "Pin Room" while the room is not pinned. The two functions read the flag
    // from the request the action would send and from the stored relation.
    struct Case
    {
        const char *what;
        std::function<QAction *(UserToRoomActions *, qint64, QObject *)> create;
        QString clearText, setText;
        SvgIcon Resources::*clearIcon;
        SvgIcon Resources::*setIcon;
        std::function<bool(const csp::Request &)> requestedFlag;
        std::function<bool(const UserToRoomRelationProperties &)> storedFlag;
    };
    // Pointers to members let one loop body drive all three toggles. The request functions cast
    // without a check, so the request type in a row has to be the one that the row's factory
    // method puts into its action.
    const Case cases[] = {
        {"pin", &UserToRoomActions::createToggleRoomPinnedAction, QStringLiteral("Pin Room"),
         QStringLiteral("Unpin Room"), &Resources::pinRoom, &Resources::unpinRoom,
         [](const csp::Request &r) { return static_cast<const csp::SetRoomPinnedRequest &>(r).isRoomPinned(); },
         [](const UserToRoomRelationProperties &p) { return p.isPinned(); }},
        {"archive", &UserToRoomActions::createToggleRoomArchivedAction, QStringLiteral("Archive Room"),
         QStringLiteral("Unarchive Room"), &Resources::archiveRoom, &Resources::unarchiveRoom,
         [](const csp::Request &r) { return static_cast<const csp::SetRoomArchivedRequest &>(r).isRoomArchived(); },
         [](const UserToRoomRelationProperties &p) { return p.isArchived(); }},
        {"mute", &UserToRoomActions::createToggleRoomNotificationsAction, QStringLiteral("Mute Notifications"),
         QStringLiteral("Unmute Notifications"), &Resources::muteNotifications, &Resources::unmuteNotifications,
         [](const csp::Request &r) {
             return static_cast<const csp::SetRoomNotificationsMutedRequest &>(r).isRoomNotificationsMuted();
         },
         [](const UserToRoomRelationProperties &p) { return p.isNotificationsMuted(); }},
    };
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    // The result is not needed here; Alice's profile is the one the loop reads to see Bob's
    // changes from another member's side.
    profile(QStringLiteral("alice"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QObject owner;
        // The factory returns a plain QAction; the cast gives access to the pending request and
        // the icon, and yields null if the action is of another type.
        auto *toggle = qobject_cast<RoomRelationToggleAction *>(c.create(actions(QStringLiteral("bob")), design, &owner));
        ASSERT_NE(toggle, nullptr);
        testkit::processEventsFor(1);
        EXPECT_TRUE(toggle->isVisible());
        EXPECT_EQ(toggle->text(), c.clearText);
        EXPECT_EQ(toggle->svgIcon(), Resources::global()->*c.clearIcon);
        ASSERT_NE(toggle->request(), nullptr);
        // The request carries the value to be set, not the present one. With the flag off it asks
        // for true, and after the round trip the same action holds a request for false.
        EXPECT_TRUE(c.requestedFlag(*toggle->request()));

        toggle->trigger();
        // The same action turns over once the change came back.
        ASSERT_TRUE(eventually([&] { return toggle->text() == c.setText; }));
        EXPECT_EQ(toggle->svgIcon(), Resources::global()->*c.setIcon);
        EXPECT_FALSE(c.requestedFlag(*toggle->request()));
        EXPECT_TRUE(c.storedFlag(relation(QStringLiteral("bob"), QStringLiteral("bob"), design).properties()));
        // Alice's membership stays as it was, in both profiles.
        EXPECT_TRUE(eventually([&] {
            return c.storedFlag(relation(QStringLiteral("alice"), QStringLiteral("bob"), design).properties());
        }));
        // Alice has a relation of her own to the same room, so a flag stored per room instead of
        // per member would show up here.
        EXPECT_FALSE(c.storedFlag(relation(QStringLiteral("alice"), QStringLiteral("alice"), design).properties()));

        testkit::processEventsFor(10);
        clocks->advance(2100); // past the network's guard against repeated requests
        // The second trigger sends the opposite request, which proves the way back from set to
        // clear on the same action object.
        toggle->trigger();
        EXPECT_TRUE(eventually([&] { return toggle->text() == c.clearText; }));
    }
}

TEST_F(UserToRoomActionsTest, WithoutAMembershipTheTogglesAreHidden)
{
    // Operations is no room of Bob's.
    testkit::LogCapture log;
    // The id has to come from the administrator's profile, since Bob's does not hold the room.
    const qint64 operations = roomId(QStringLiteral("admin"), QStringLiteral("Operations"));
    QObject owner;
    QAction *pin = actions(QStringLiteral("bob"))->createToggleRoomPinnedAction(operations, &owner);
    testkit::processEventsFor(1);
    EXPECT_FALSE(pin->isVisible());
    EXPECT_FALSE(pin->isEnabled());
    // With no relation to read, the text is that of the cleared flag.
    EXPECT_EQ(pin->text(), QStringLiteral("Pin Room"));
}

// Walks the moderator role round the room. Alice starts as the only moderator, so nobody can be
// demoted; Bob is promoted, after which either of them can be; Alice then demotes herself, and her
// action on Bob disappears. The four actions are created once and have to follow these changes by
// themselves.
TEST_F(UserToRoomActionsTest, ModeratorActionsAreOfferedWhereTheChangeIsPossible)
{
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    const qint64 alice = userId(QStringLiteral("alice"));
    const qint64 bob = userId(QStringLiteral("bob"));
    QObject owner;
    UserToRoomActions *set = actions(QStringLiteral("alice"));
    // The factory takes the user first, the room second.
    QAction *makeBob = set->createEnablePublicRoomModeratorAction(bob, design, &owner);
    QAction *makeAlice = set->createEnablePublicRoomModeratorAction(alice, design, &owner);
    QAction *unmakeAlice = set->createDisablePublicRoomModeratorAction(alice, design, &owner);
    QAction *unmakeBob = set->createDisablePublicRoomModeratorAction(bob, design, &owner);
    // The visibility checks below hold only after events have run.
    testkit::processEventsFor(1);
    EXPECT_EQ(makeBob->text(), QStringLiteral("Make a room moderator"));
    EXPECT_EQ(unmakeAlice->text(), QStringLiteral("Disable \"Room Moderator\" Role"));
    EXPECT_TRUE(makeBob->isVisible());
    EXPECT_FALSE(makeAlice->isVisible());   // already moderator
    EXPECT_FALSE(unmakeAlice->isVisible()); // the room's last moderator
    EXPECT_FALSE(unmakeBob->isVisible());   // no moderator

    auto [box, text] = boxOf(QStringLiteral("alice"), makeBob);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Make a room moderator"));
    EXPECT_EQ(text, QStringLiteral("User ") + BobsNickname + QStringLiteral(" will become a moderator for the room "
                                                                              "Design.\n\nAre you sure?"));
    // isVisibleTo asks whether the check box would show along with the box, so the answer does not
    // depend on the box being on screen already.
    EXPECT_FALSE(box->body()->preConfirmationCheckBox()->isVisibleTo(box));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_TRUE(eventually([&] { return relation(QStringLiteral("bob"), QStringLiteral("bob"), design).properties().isModerator(); }));
    // With two moderators in the room neither is the last one, so both disable actions appear.
    // These are Alice's actions, so the change to Bob's relation has to reach her profile first.
    EXPECT_TRUE(eventually([&] { return unmakeAlice->isVisible() && unmakeBob->isVisible(); }));
    EXPECT_FALSE(makeBob->isVisible());

    // Bob's name goes into the box literally, markup and all.
    auto [unmakeBobBox, unmakeBobText] = boxOf(QStringLiteral("alice"), unmakeBob);
    ASSERT_NE(unmakeBobBox, nullptr);
    EXPECT_EQ(unmakeBobText, BobsNickname + QStringLiteral(" will be unable to moderate the room \"Design\".\n\nAre you sure?"));
    // Cancelling leaves Bob a moderator, as the next steps need. The wait for an empty list makes
    // sure that the box found next is the one for Alice and not this one.
    unmakeBobBox->cancelAction()->trigger();
    EXPECT_TRUE(eventually([&] { return driver(QStringLiteral("alice")).confirmationBoxes().isEmpty(); }));

    auto [unmakeBox, unmakeText] = boxOf(QStringLiteral("alice"), unmakeAlice);
    ASSERT_NE(unmakeBox, nullptr);
    // The title is a text of its own: the entry says "Room Moderator", the box only "Moderator".
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(unmakeBox), QStringLiteral("Disable \"Moderator\" Role Confirmation"));
    EXPECT_EQ(unmakeText, QStringLiteral("alice will be unable to moderate the room \"Design\".\n\nAre you sure?"));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(unmakeBox));
    EXPECT_TRUE(eventually([&] { return !relation(QStringLiteral("alice"), QStringLiteral("alice"), design).properties().isModerator(); }));
    // Alice has given up the role, and Bob is now the last moderator, so she can no longer demote
    // him.
    EXPECT_TRUE(eventually([&] { return !unmakeBob->isVisible(); }));
}

// Checks a table of viewers, targets and rooms against the starting memberships, then changes one
// role on the server and expects actions that already exist to follow.
TEST_F(UserToRoomActionsTest, MembershipActionsFollowEachUsersPermissionsAndTheirChanges)
{
    // Design: Alice its one moderator, Bob a member, the administrator and Carol outside;
    // General: the administrator its moderator, the others members.
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    const qint64 general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    const qint64 alice = userId(QStringLiteral("alice"));
    const qint64 bob = userId(QStringLiteral("bob"));
    const qint64 carol = userId(QStringLiteral("carol"));
    // The failure trace prints the kind as a number: Members is 0, MakeModerator 1 and Remove 2.
    enum Kind { Members, MakeModerator, Remove };
    // The user stays 0 in the Members rows, because that action is about the room as a whole and
    // the loop does not pass the field on. The flag at the end stands for visible and enabled
    // alike.
    struct Case
    {
        const char *viewer;
        Kind kind;
        qint64 user;
        qint64 room;
        bool visible;
    };
    // What counts is the viewer's role in the room itself. The administrator can change General,
    // which he moderates, but not Design, where he is no member; Alice can change Design but not
    // General, where she is only a member. Removing oneself needs no moderator role, as Bob's row
    // for Design shows, unless the room would lose its last moderator.
    const Case cases[] = {
        {"alice", Members, 0, design, true},
        {"bob", Members, 0, design, false},
        {"admin", Members, 0, design, false}, // no member of the room
        {"admin", Members, 0, general, true},
        {"alice", Members, 0, general, false},
        {"alice", MakeModerator, bob, design, true},
        {"bob", MakeModerator, bob, design, false},
        {"admin", MakeModerator, bob, general, true},
        {"alice", MakeModerator, carol, design, false}, // no member of the room
        {"alice", Remove, bob, design, true},
        {"alice", Remove, alice, design, false}, // the room's last moderator
        {"bob", Remove, bob, design, true},      // leaving is allowed there
        {"bob", Remove, alice, design, false},
        {"admin", Remove, carol, general, true},
        {"carol", Remove, bob, general, false},
    };
    QObject owner;
    // Keeps each action next to its row, so that all of them can be created first and settle in a
    // single run of events. The row pointers stay valid because the array lives until the end of
    // the test.
    std::vector<std::pair<const Case *, QAction *>> actionsOfCases;
    for (const Case &c : cases) {
        UserToRoomActions *set = actions(QString::fromLatin1(c.viewer));
        QAction *action = c.kind == Members         ? set->createAddRemovePublicRoomUsersAction(c.room, &owner)
                          : c.kind == MakeModerator ? set->createEnablePublicRoomModeratorAction(c.user, c.room, &owner)
                                                    : set->createRemoveUserFromPublicRoomAction(c.user, c.room, &owner);
        actionsOfCases.emplace_back(&c, action);
    }
    testkit::processEventsFor(1);
    for (const auto &[c, action] : actionsOfCases) {
        SCOPED_TRACE(testing::Message() << c->viewer << " kind " << c->kind << " user " << c->user << " room " << c->room);
        EXPECT_EQ(action->isVisible(), c->visible);
        EXPECT_EQ(action->isEnabled(), c->visible);
    }

    // Bob made a moderator of Design elsewhere: his own actions there follow.
    QAction *bobsMembers = actions(QStringLiteral("bob"))->createAddRemovePublicRoomUsersAction(design, &owner);
    // The table above had this same action hidden, so its appearance can only come from Bob's new
    // role.
    QAction *bobRemovesAlice = actions(QStringLiteral("bob"))->createRemoveUserFromPublicRoomAction(alice, design, &owner);
    QAction *aliceLeaves = actions(QStringLiteral("alice"))->createRemoveUserFromPublicRoomAction(alice, design, &owner);
    // A separate client connection logged in as Alice sends the change, so neither profile's own
    // actions are involved and both have to learn of it from the server.
    auto writer = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(writer);
    writer->send(csp::SetPublicRoomModeratorRequest(csp::Request::nextRequestId(), design, bob, true));
    EXPECT_TRUE(eventually([&] { return bobsMembers->isVisible() && bobRemovesAlice->isVisible(); }));
    EXPECT_TRUE(eventually([&] { return aliceLeaves->isVisible(); })); // no longer the last moderator
}

TEST_F(UserToRoomActionsTest, AUserTheProfileDoesNotHoldCanBeAdded)
{
    // Found on the server, not stored here: the add entry stays offered, and its box names
    // nobody rather than a wrong user.
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    // An id that no user is expected to have; the assertion below stops the test if Alice's
    // profile knows it after all.
    const qint64 stranger = 424242;
    ASSERT_TRUE(profile(QStringLiteral("alice"))->engine()->userEngine()->findUserByUserId(stranger).isNull());
    QObject owner;
    // Built directly, because the factory has no method for a plain add. Being declared after its
    // parent, the action is destroyed first and leaves the owner's list of children; in the
    // opposite order the owner would delete an object on the stack.
    AddUserToPublicRoomAction add(stranger, design, context(QStringLiteral("alice")), &owner);
    EXPECT_EQ(add.text(), QStringLiteral("Add User to Group Chat"));
    auto [box, text] = boxOf(QStringLiteral("alice"), &add);
    ASSERT_NE(box, nullptr);
    // The name in front of the sentence is empty, and trimmed() drops any blank that leaves at the
    // start.
    EXPECT_EQ(text.trimmed(), QStringLiteral("will be added to the group chat Design.\n\nAre you sure?"));
    box->cancelAction()->trigger();
}

TEST_F(UserToRoomActionsTest, LeavingAsksWithTheLeaveTextAndRemovesMyMembership)
{
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    QObject owner;
    // The cast is unchecked and relies on the factory returning exactly this type; it is needed
    // for isForMyUser() and the icon.
    auto *leave = static_cast<RemoveUserFromPublicRoomAction *>(
        actions(QStringLiteral("bob"))->createRemoveUserFromPublicRoomAction(userId(QStringLiteral("bob")), design, &owner));
    testkit::processEventsFor(1);
    // Viewer and target are the same user, which turns the removal into leaving, with its own
    // entry text, icon and box.
    EXPECT_TRUE(leave->isForMyUser());
    EXPECT_EQ(leave->text(), QStringLiteral("Leave this Chat Room"));
    EXPECT_EQ(leave->svgIcon(), Glyphs::exit());
    auto [box, text] = boxOf(QStringLiteral("bob"), leave);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Leave this Chat Room Confirmation"));
    EXPECT_EQ(text, QStringLiteral("You are going to leave Сhat Room Design. Your messages will remain intact, but "
                                   "you may not be able to come back.\n\nAre you sure?"));
    EXPECT_TRUE(MAction::isDestructive(box->yesAction()));
    testkit::processEventsFor(1);
    // The yes action starts out disabled for leaving, so this has to be looked at before confirm()
    // gets to work on the box.
    EXPECT_FALSE(box->yesAction()->isEnabled());
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    // The two sides lose different things: Bob's profile no longer holds the room at all, while
    // Alice keeps the room and loses only Bob's relation to it.
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("bob"), QStringLiteral("Design")).isNull(); }));
    EXPECT_TRUE(eventually([&] { return relation(QStringLiteral("alice"), QStringLiteral("bob"), design).isNull(); }));
}

// Opens the dialog once, then stands in for its search by asking for the actions of a found user
// directly: Carol is added, Bob is removed, and at last the room is renamed under the open dialog.
TEST_F(UserToRoomActionsTest, TheMembersDialogAddsAndRemovesFoundUsers)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    QObject owner;
    QAction *open = actions(QStringLiteral("alice"))->createAddRemovePublicRoomUsersAction(design, &owner);
    testkit::processEventsFor(1);
    EXPECT_EQ(open->text(), QStringLiteral("Add / Remove Users"));
    EXPECT_EQ(MAction::svgIcon(open), Glyphs::addUser());
    ASSERT_TRUE(open->isVisible());
    open->trigger();
    ToolWidget *toolWidget = driver.toolWidget(MembersDialogName, design);
    ASSERT_NE(toolWidget, nullptr);
    // Triggering again has to lead to the window already open for this room and not to a second
    // one.
    open->trigger();
    EXPECT_EQ(driver.toolWidget(MembersDialogName, design), toolWidget);
    auto *dialog = dynamic_cast<AddRemovePublicRoomUsersDialog *>(toolWidget->dialogWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Design - Add / Remove Group Chat Participants"));
    // The expected size goes through the dialog's own DPI conversion, so the check does not depend
    // on the scale of the screen.
    EXPECT_EQ(dialog->sizeHint(), DpiInfo(dialog).dipToLogical(QSize(400, 400)));

    // Carol, found: add her.
    QList<QAction *> forCarol;
    // Emitting the signal by hand replaces typing a search. The list is read right after it, so
    // the dialog has to fill it while the signal is being emitted.
    emit dialog->findUserWidget()->createUserActionsRequested(userId(QStringLiteral("carol")), &forCarol);
    // The order matters below: index 0 adds, index 1 removes and index 2 shows the profile.
    ASSERT_EQ(forCarol.size(), 3);
    // The test takes the actions over by giving them a parent, so they are deleted with the owner.
    for (QAction *action : forCarol)
        action->setParent(&owner);
    EXPECT_EQ(forCarol.at(0)->text(), QStringLiteral("Add"));
    EXPECT_EQ(MAction::svgIcon(forCarol.at(0)), Glyphs::circlePlus());
    EXPECT_EQ(forCarol.at(1)->text(), QStringLiteral("Remove"));
    EXPECT_EQ(MAction::svgIcon(forCarol.at(1)), Glyphs::circleMinus());
    EXPECT_NE(qobject_cast<ShowFoundUserProfileAction *>(forCarol.at(2)), nullptr);
    testkit::processEventsFor(1);
    EXPECT_TRUE(forCarol.at(0)->isVisible());
    EXPECT_FALSE(forCarol.at(1)->isVisible()); // not in the room
    auto [addBox, addText] = boxOf(QStringLiteral("alice"), forCarol.at(0));
    ASSERT_NE(addBox, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(addBox), QStringLiteral("Add User to Group Chat Confirmation"));
    EXPECT_EQ(addText, QStringLiteral("carol will be added to the group chat Design.\n\nAre you sure?"));
    EXPECT_FALSE(addBox->body()->preConfirmationCheckBox()->isVisibleTo(addBox));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(addBox));
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("carol"), QStringLiteral("Design")).roomId() == design; }));
    // The same two actions swap places once the new membership is known; the list is not requested
    // again.
    EXPECT_TRUE(eventually([&] { return !forCarol.at(0)->isVisible() && forCarol.at(1)->isVisible(); }));

    // Bob, found: his removal box is titled as the entry, with his name literally.
    QList<QAction *> forBob;
    emit dialog->findUserWidget()->createUserActionsRequested(userId(QStringLiteral("bob")), &forBob);
    for (QAction *action : forBob)
        action->setParent(&owner);
    auto [removeBox, removeText] = boxOf(QStringLiteral("alice"), forBob.at(1));
    ASSERT_NE(removeBox, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(removeBox), QStringLiteral("Remove"));
    EXPECT_EQ(removeText, QStringLiteral("User ") + BobsNickname
                              + QStringLiteral(" will be removed from the Chat Room Design.\n\nAre you sure?"));
    EXPECT_TRUE(MAction::isDestructive(removeBox->yesAction()));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(removeBox));
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("bob"), QStringLiteral("Design")).isNull(); }));

    // The title keeps the name the room had.
    auto writer = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(writer);
    writer->send(csp::RenamePublicRoomRequest(csp::Request::nextRequestId(), design, QStringLiteral("Studio")));
    // The new name has to reach Alice's profile before the title is compared, otherwise the title
    // would look unchanged merely because the rename was still under way.
    ASSERT_TRUE(eventually([&] { return room(QStringLiteral("alice"), QStringLiteral("Studio")).roomId() == design; }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Design - Add / Remove Group Chat Participants"));
}

// Sends an add request that the server turns down, and checks both that its reason is shown to the
// user and that nothing was stored.
TEST_F(UserToRoomActionsTest, ASelfAddTheRoomForbidsIsRefusedThroughTheOverlay)
{
    // Carol is no member of Design, which does not let users add themselves.
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("carol"));
    const qint64 carol = context(QStringLiteral("carol"))->model()->myUserId();
    // The box is put together by hand, since the request names Carol as both sender and user to
    // add, and the factory offers no action for that.
    auto *box = new InteractiveConfirmationBox(QStringLiteral("Join"), QStringLiteral("Join?"), nullptr,
                                               context(QStringLiteral("carol")));
    box->setRequest(csp::AddUserToPublicRoomRequest(csp::Request::nextRequestId(), carol, design));
    context(QStringLiteral("carol"))->popup(box);
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_EQ(driver.waitForResponseError(SyncTimeoutMs),
              QStringLiteral("The server returned the following error to your request:\n\n"
                             "This group chat does not let users add themselves."));
    // An absence cannot be waited for, so events run for a while first; a membership stored in
    // spite of the error would have time to arrive.
    testkit::processEventsFor(50);
    // Looked up from both sides: Carol must not have gained the room, nor Alice a relation for
    // Carol.
    EXPECT_TRUE(room(QStringLiteral("carol"), QStringLiteral("Design")).isNull());
    EXPECT_TRUE(relation(QStringLiteral("alice"), QStringLiteral("carol"), design).isNull());
}

} // namespace
