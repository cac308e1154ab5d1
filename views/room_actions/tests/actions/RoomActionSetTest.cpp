/*
 * Checks which room actions each user is offered and how the offer follows changes on the test
 * server. The cases fetch a set by room id and view context, let one round of events pass so that
 * its deferred refresh has run, and then compare visibility and enabled state. Where a role or the
 * room itself changes, a second client logged in as alice sends the request, and the test polls
 * until bob's set has caught up.
 */
#include "testkit/ViewProfilesFixture.h"

#include "RoomActions.h"
#include "ShowRoomOptionsDialogAction.h"
#include "impl/CopyRoomLinkAction.h"

#include "Model.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "core/Request.h"
#include "room/DeleteRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>

namespace {

namespace csp = client_server_protocol;

using RoomActionSetTest = testkit::ViewProfilesFixture;

// Which of a room's actions a user is offered: each action shows exactly when it is
// enabled, after the deferred first refresh.
struct Offer
{
    // The case table fills these by position, so their order matters: {true, false, false, false,
    // true, false, false} offers sending files and cloning but nothing else.
    bool sendFiles, rename, deleteRoom, clearHistory, clone, editPicture, options;
};

// The options action is passed in separately because it is created apart from the set. The two
// rows with a fixed true are expected of every user in the table.
void expectOffer(RoomActions *set, QAction *options, const Offer &offer)
{
    // Without this turn the checks would read the state from before the first refresh.
    testkit::processEventsFor(1);
    const std::pair<QAction *, bool> rows[] = {
        {set->sendFilesIntoRoomAction(), offer.sendFiles},
        {set->showUnreadRoomTextMessagesAction(), true},
        {set->renamePublicRoomAction(), offer.rename},
        {set->deleteRoomAction(), offer.deleteRoom},
        {set->clearChatHistoryAction(), offer.clearHistory},
        {set->clonePublicRoomAction(), offer.clone},
        {set->copyRoomLinkAction(), true},
        {set->editRoomPictureAction(), offer.editPicture},
        {options, offer.options},
    };
    for (const auto &[action, isOffered] : rows) {
        // All rows share the same two checks, so the action's text tells which one failed.
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_EQ(action->isVisible(), isOffered);
        EXPECT_EQ(action->isEnabled(), isOffered);
    }
}

TEST_F(RoomActionSetTest, OneSetPerRoomAndProfile)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    ViewContext *bob = context(QStringLiteral("bob"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    const qint64 general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    RoomActions *set = RoomActions::instance(design, alice);
    EXPECT_EQ(RoomActions::instance(design, alice), set);
    EXPECT_EQ(set->parent(), alice);
    // The expected name ends in the room id, so two sets under one context carry different names.
    EXPECT_EQ(set->objectName(),
              QStringLiteral("static RoomActions* room_actions_impl::RoomActionsImpl") + QString::number(design));
    // First another room in the same context, then the same room id in another user's context:
    // both parts count.
    EXPECT_NE(RoomActions::instance(general, alice), set);
    EXPECT_NE(RoomActions::instance(design, bob), set);
    // The actions stay the same for as long as the set lives.
    EXPECT_EQ(set->renamePublicRoomAction(), set->renamePublicRoomAction());
    EXPECT_EQ(set->renamePublicRoomAction()->parent(), set);

    // Creating a room belongs to no existing room, so this action exists once per context and its
    // name has no id.
    QAction *create = RoomActions::createPublicRoomAction(alice);
    EXPECT_EQ(RoomActions::createPublicRoomAction(alice), create);
    EXPECT_NE(RoomActions::createPublicRoomAction(bob), create);
    EXPECT_EQ(create->objectName(), QStringLiteral("static room_actions_impl::CreatePublicRoomAction* "
                                                   "room_actions_impl::CreatePublicRoomAction"));
    EXPECT_EQ(create->text(), QStringLiteral("Create Group Chat"));
}

TEST_F(RoomActionSetTest, ActionsAreOfferedByTheUsersRealPermissions)
{
    struct Case
    {
        const char *user;
        const char *room;
        Offer offer;
    };
    // Anybody in a group chat may send files into it and clone it; renaming, the picture
    // and the options are its moderators' and the administrators', deleting and clearing
    // too.
    const Case cases[] = {
        {"admin", "General", {true, true, true, true, true, true, true}},
        {"alice", "General", {true, false, false, false, true, false, false}},
        {"alice", "Design", {true, true, true, true, true, true, true}},
        {"bob", "Design", {true, false, false, false, true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " in " + c.room);
        const QString user = QString::fromLatin1(c.user);
        const qint64 id = roomId(user, QString::fromLatin1(c.room));
        // Without a real room id the checks below would say nothing about permissions, so the test
        // stops here.
        ASSERT_GT(id, 0);
        auto *options = ShowRoomOptionsDialogAction::create(id, context(user), nullptr);
        expectOffer(RoomActions::instance(id, context(user)), options, c.offer);
        EXPECT_EQ(options->text(), QStringLiteral("Chat Room Options"));
        // The test deletes the action itself in each pass. The checks before it are non-fatal, so
        // a failed row does not skip this.
        delete options;
    }
}

TEST_F(RoomActionSetTest, OfferFollowsAModeratorRoleGivenAndTakenOnTheServer)
{
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    RoomActions *set = RoomActions::instance(design, context(QStringLiteral("bob")));
    QAction *rename = set->renamePublicRoomAction();
    testkit::processEventsFor(1);
    // Hidden at the start, so that its appearance below can only come from the new role.
    ASSERT_FALSE(rename->isVisible());

    auto alice = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    // The request names the user by id, which is read from bob's own model.
    const qint64 bobId = profile(QStringLiteral("bob"))->model()->myUserId();
    alice->send(csp::SetPublicRoomModeratorRequest(csp::Request::nextRequestId(), design, bobId, true));
    // Only the rename action is waited for. The two checks after it read at once, so they rely on
    // the set updating its actions together.
    EXPECT_TRUE(eventually([&] { return rename->isVisible() && rename->isEnabled(); }));
    EXPECT_TRUE(set->editRoomPictureAction()->isVisible());
    EXPECT_TRUE(set->deleteRoomAction()->isVisible());

    alice->send(csp::SetPublicRoomModeratorRequest(csp::Request::nextRequestId(), design, bobId, false));
    EXPECT_TRUE(eventually([&] { return !rename->isVisible(); }));
    EXPECT_FALSE(set->deleteRoomAction()->isEnabled());
}

TEST_F(RoomActionSetTest, ADeletedRoomsSetGoesAndANewOneIsMade)
{
    ViewContext *bob = context(QStringLiteral("bob"));
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    // A QPointer turns null when its object is destroyed, which lets the test watch the set and
    // its action go without touching freed memory.
    QPointer<RoomActions> set = RoomActions::instance(design, bob);
    QPointer<QAction> rename = set->renamePublicRoomAction();

    auto alice = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    alice->send(csp::DeleteRoomRequest(csp::Request::nextRequestId(), design));
    ASSERT_TRUE(eventually([&] { return set.isNull(); }));
    // The action is a child of the set and is destroyed with it.
    EXPECT_TRUE(rename.isNull());
    RoomActions *fresh = RoomActions::instance(design, bob);
    EXPECT_NE(fresh, nullptr);
    // No events are processed before this check, so a set for a deleted room must start with
    // renaming hidden.
    EXPECT_FALSE(fresh->renamePublicRoomAction()->isVisible());
}

TEST_F(RoomActionSetTest, CopiedLinkAndShowUnread)
{
    ViewContext *bob = context(QStringLiteral("bob"));
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    RoomActions *set = RoomActions::instance(design, bob);
    set->copyRoomLinkAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard),
              QStringLiteral("ombrix:///room/") + QString::number(design));
    EXPECT_EQ(room_actions_impl::CopyRoomLinkAction::roomLink(7), QStringLiteral("ombrix:///room/7"));

    // Always there, and the room becomes the current one with or without unread messages.
    QAction *showUnread = set->showUnreadRoomTextMessagesAction();
    // The action is hidden for one turn and shown again, and must still be enabled afterwards.
    showUnread->setVisible(false);
    testkit::processEventsFor(1);
    showUnread->setVisible(true);
    EXPECT_TRUE(showUnread->isEnabled());
    showUnread->trigger();
    // Read straight after the trigger without waiting, so the current room has to be stored
    // synchronously.
    EXPECT_EQ(MainWidgetUiConfig::getFrom(bob->profile()).m_currentRoomId, design);
}

} // namespace
