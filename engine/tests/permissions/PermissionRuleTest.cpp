// The rules' decisions and denial reasons over one small world of users, rooms, messages
// and attachments; the watcher base: refresh, requester changes, clones and log lines.
#include "../fixtures/EngineFixture.h"

#include "AttachmentEngine.h"
#include "EngineError.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "permission_watchers/UserPermissionWatchers.h"

#include "testkit/LogCapture.h"

#include <functional>
#include <memory>

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload stands outside
// engine_test, in the scope where Permission is named. With it a failed EXPECT_EQ shows both the
// granted flag and the denial reason, which is what tells two denials apart.
inline void PrintTo(const Permission &permission, std::ostream *os)
{
    *os << permission.toString().toStdString();
}

namespace engine_test {
namespace {

// Users
constexpr qint64 admin = 1;         // active administrator, member of rooms 10 and 11
constexpr qint64 moderator = 2;     // moderator of public room 10
constexpr qint64 member = 3;        // plain member of rooms 10, 11 and 12
// Separates the administrator flag from the active status. Deleting or moderating room 10 is
// refused to this user although the flag is set, while rules that need plain membership, such as
// pinning or downloading, still grant.
constexpr qint64 suspendedAdmin = 4; // suspended administrator, member of room 10
constexpr qint64 outsider = 5;      // member of no room
constexpr qint64 forced = 6;        // must change the password; basic global permissions deny it
constexpr qint64 leaving = 7;       // user whose deletion is in progress
// Rooms: 10 public (self-add allowed, self-remove forbidden), 11 private of admin and
// member, 12 public (self-add forbidden) whose only moderator is 2 and where member 3 is.
// Messages: 100 by member in room 10, 101 a comment by member on 100, 102 by moderator in
// room 10, 103 an issue by moderator assigned to member. Attachments: 500 on 100, 501 on 102.

User user(qint64 userId, UserStatus::Value status = UserStatus::Active, bool isAdmin = false, bool forcedPassword = false)
{
    UserProperties properties;
    // The names depend on the id alone, so a second call of user(leaving) yields the same names as
    // the stored user. The forbidden transition case relies on this when it builds its expected
    // reason from displayName().
    properties.setFirstName(QStringLiteral("First%1").arg(userId));
    properties.setUserForcedToChangeItsPassword(forcedPassword);
    return User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("hash"), status, isAdmin, properties, 1000,
                1000);
}

// The moderator flag is written in both cases, so updating an existing membership with the default
// argument describes a plain member. Pass true to promote a user or to keep a moderator.
UserToRoomRelation relation(qint64 userId, qint64 roomId, bool isModerator = false)
{
    UserToRoomRelationProperties properties;
    properties.setModerator(isModerator);
    return UserToRoomRelation(userId, roomId, properties);
}

using Build = std::function<PermissionWatcher *(Engine *)>;
// One row of a decision table. The watcher is described by a factory instead of an object, because
// check() supplies the engine and decides when to build it. The factory returns a raw pointer
// which the caller must own.
struct Case
{
    const char *name;
    Build build;
    Permission expected;
};

// GoogleTest makes a new fixture object and runs SetUp() for each TEST_F, so a test may change
// memberships or basic permissions after the world is built. The tables only construct watchers
// and read their decisions; they do not carry out the actions they ask about.
class PermissionRuleTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // Must come first, since the next line already dereferences the m_engine of the base
        // fixture. The steps after it follow the ids: memberships name users, messages name rooms,
        // and attachments name messages.
        EngineFixture::SetUp();
        UserEngine *users = m_engine->userEngine();
        users->createUser(user(admin, UserStatus::Active, true));
        users->createUser(user(moderator));
        users->createUser(user(member));
        users->createUser(user(suspendedAdmin, UserStatus::Suspended, true));
        users->createUser(user(outsider));
        users->createUser(user(forced, UserStatus::Active, false, true));
        users->createUser(user(leaving, UserStatus::DeletionInProgress));

        ServerPropertyEngine *properties = m_engine->serverPropertyEngine();
        GlobalPermissions global = GlobalPermissions::allGranted();
        // The only global right that is taken away. It makes a member's change of the own password
        // and renewal of the own token come out denied, while the forced user may still change the
        // own password and an active administrator may act on someone else.
        global.setState(GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
        properties->setBasicGlobalPermissions(global);
        RoomPermissions publicRoom = RoomPermissions::allGranted();
        // Separates related from unrelated members for issue 103. The assignee, user 3, may change
        // its properties, whereas user 4, neither author nor assignee, is denied.
        publicRoom.setState(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Denied);
        // Drives the discussion cases in room 10: posting or sending files there, editing comment
        // 101, and starting a discussion on message 102 are all refused to the plain member,
        // although the same user may post in the room itself.
        publicRoom.setState(RoomPermissionKey::CanSendTextMessagesInDiscussion, PermissionState::Denied);
        properties->setBasicPublicRoomPermissions(publicRoom);
        // Private rooms start with every right, so a denial in room 11 comes from the rule's own
        // conditions. The private call test replaces this set to take away one right.
        properties->setBasicPrivateRoomPermissions(RoomPermissions::allGranted());

        // Rooms 10 and 12 carry opposite values in the last two flags of RoomProperties: true,
        // false here and false, true there. These are self-add and self-remove, so each of the two
        // rules meets one room that allows it and one that forbids it.
        m_engine->roomEngine()->createRoom(Room(10, RoomType::Public, QStringLiteral("ten"),
                                                RoomProperties(RoomPermissions(), false, true, false), 1000, 1000),
                                           UserToRoomRelationSet({relation(admin, 10), relation(moderator, 10, true),
                                                                  relation(member, 10), relation(suspendedAdmin, 10)}));
        // A private room with exactly two members and no moderator. It is also the existing chat
        // that makes a new private chat between admin and member denied, while one between
        // outsider and member is granted.
        m_engine->roomEngine()->createRoom(makeRoom(11, RoomType::Private),
                                           UserToRoomRelationSet({relation(admin, 11), relation(member, 11)}));
        // The administrator is left out on purpose of the cases: room 12 shows which rules let an
        // administrator act from outside and which insist on a membership. Adding user 1 here
        // would turn several expected denials around.
        m_engine->roomEngine()->createRoom(Room(12, RoomType::Public, QStringLiteral("twelve"),
                                                RoomProperties(RoomPermissions(), false, false, true), 1000, 1000),
                                           UserToRoomRelationSet({relation(moderator, 12, true), relation(member, 12)}));

        TextMessageEngine *messages = m_engine->textMessageEngine();
        messages->createTextMessage(makeTextMessage(100, member, 10));
        // The last argument makes this a comment on 100, which therefore has to be created first.
        // It also gives 100 an existing discussion, while 102 stays without one; the open
        // discussion cases need both.
        messages->createTextMessage(makeTextMessage(101, member, 10, 100));
        messages->createTextMessage(makeTextMessage(102, moderator, 10));
        TextMessageProperties issueProperties;
        // The assignment is the member's only tie to issue 103, which the moderator wrote. Without
        // it the member would be as unrelated to the issue as user 4.
        issueProperties.setIssueAssignees(FlatSet<long long>{member});
        messages->createTextMessage(TextMessage(103, moderator, 10, 0, TextMessageType::Issue,
                                                TextMarkupType::TextPlain, QStringLiteral("issue"), issueProperties,
                                                1000, 1000));
        // The two attachments hang on messages of different authors, and the rename rule judges
        // ownership by that: member may rename 501's counterpart 500, but is told not to be the
        // owner of 501.
        m_engine->attachmentEngine()->createAttachment(makeAttachment(500, 100, 10), false);
        m_engine->attachmentEngine()->createAttachment(makeAttachment(501, 102, 10), false);
    }

    // Runs every row twice, once on the built watcher and once on its clone. The checks are EXPECT
    // and not ASSERT, so a failing row does not hide the later ones, and the row's name is printed
    // with the failure.
    void check(const QList<Case> &cases)
    {
        testkit::LogCapture log; // the moderator test logs for non-members
        for (const Case &c : cases) {
            // The factories pass a null parent, so this unique_ptr is the only owner and the
            // watcher goes away at the end of the row.
            std::unique_ptr<PermissionWatcher> watcher(c.build(m_engine));
            // permission() is read without a refresh(), so a rule has to reach its decision during
            // construction to pass.
            EXPECT_EQ(watcher->permission(), c.expected) << c.name;
            // Catches a clone() that drops or swaps a constructor argument. If a clone of the
            // unchecked add lost its flag, user 99 would be looked up and the expected grant would
            // become a denial. The null parent leaves the clone to this unique_ptr.
            std::unique_ptr<PermissionWatcher> clone(watcher->clone(nullptr));
            EXPECT_EQ(clone->permission(), c.expected) << c.name << " (clone)";
        }
    }
};

// Turns a rule's leading constructor arguments into a factory. Args are deduced from the call, so
// a literal keeps the type it is written with; that is why the tables write qint64(10) and
// TextMessageType(...) instead of bare values, above all where a rule has several constructors.
template <typename Rule, typename... Args>
Build rule(Args... args)
{
    // The arguments are captured by value because the lambda runs later, inside check(), after the
    // parameters of rule() are gone. Engine and a null parent are appended in that order, so only
    // rules whose constructor ends with these two fit here.
    return [=](Engine *engine) -> PermissionWatcher * { return new Rule(args..., engine, nullptr); };
}

// The flag follows the engine in this rule's constructor.
Build addUser(qint64 userId, qint64 roomId, qint64 requesterUserId, bool skipUserCheck)
{
    // With the flag false, adding unknown user 99 to room 10 is denied because the user does not
    // exist; with true the same request by the moderator is granted. The flag has no default here,
    // so each row has to state it.
    return [=](Engine *engine) -> PermissionWatcher * {
        return new AddUserToPublicRoomPermissionWatcher(userId, roomId, requesterUserId, engine, skipUserCheck, nullptr);
    };
}

const Permission granted = Permission::granted();
// A denial without a reason. Equality includes the reason, so a row that expects this value fails
// if the rule starts to give a text, and a row with a text fails if the rule drops it.
const Permission denied = Permission::denied();

// Some rows break two conditions at once and so fix which one is reported. The outsider cloning
// private room 11 is not a member either, yet the room type is the expected reason; the sole
// moderator leaving room 12, where leaving is allowed, is still stopped as the last moderator.
// Reordering the checks in a rule changes these results.
TEST_F(PermissionRuleTest, RoomAndMembershipRules)
{
    // Expected for the suspended administrator in both deleting and moderating room 10. That user
    // is no moderator there either, so the status has to be tested before the missing rights are
    // reported.
    const QString notActive = QStringLiteral("UserStatus must be active.");
    // Shared by the self-add and self-remove rules in private room 11. Once the type is public,
    // the room's own flag decides for ordinary users, and for joining the requester need not even
    // exist: unknown user 99 is granted in room 10.
    const QString onlyPublic = QStringLiteral("Only RoomType::Public is allowed");
    // Room 12 shows how far the administrator's role reaches without a membership. User 1 may
    // delete the room and may join it although self-add is off, but cloning, moderating, pinning
    // and appointing a moderator are all denied for the missing relation. In room 10, where user 1
    // is a member, moderating is granted.
    check({
        {"create public room", rule<CreatePublicRoomPermissionWatcher>(member), granted},
        {"create public room, suspended", rule<CreatePublicRoomPermissionWatcher>(suspendedAdmin), denied},
        {"clone public room", rule<ClonePublicRoomPermissionWatcher>(qint64(10), member), granted},
        {"clone private room", rule<ClonePublicRoomPermissionWatcher>(qint64(11), outsider),
         Permission::denied(QStringLiteral("Only Public room can be cloned"))},
        {"clone without membership", rule<ClonePublicRoomPermissionWatcher>(qint64(12), admin),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(admin, 12))},
        {"clone missing room", rule<ClonePublicRoomPermissionWatcher>(qint64(99), admin),
         Permission::denied(EngineError::msgRoomNotFoundByRoomId(99))},
        {"private chat with oneself", rule<CreatePrivateRoomPermissionWatcher>(admin, admin),
         Permission::denied(QStringLiteral("Private chat with yourself"))},
        {"private chat with anyone", rule<CreatePrivateRoomPermissionWatcher>(qint64(-1), member), granted},
        {"private chat that exists", rule<CreatePrivateRoomPermissionWatcher>(admin, member), denied},
        {"new private chat", rule<CreatePrivateRoomPermissionWatcher>(outsider, member), granted},
        {"delete room, suspended admin", rule<DeleteRoomPermissionWatcher>(qint64(10), suspendedAdmin),
         Permission::denied(notActive)},
        {"delete room, admin not member", rule<DeleteRoomPermissionWatcher>(qint64(12), admin), granted},
        {"delete private room, member", rule<DeleteRoomPermissionWatcher>(qint64(11), member), granted},
        {"delete public room, moderator", rule<DeleteRoomPermissionWatcher>(qint64(10), moderator), granted},
        {"delete public room, member", rule<DeleteRoomPermissionWatcher>(qint64(10), member),
         Permission::denied(QStringLiteral("Moderator or admin rights required"))},
        {"delete missing room", rule<DeleteRoomPermissionWatcher>(qint64(99), member),
         Permission::denied(EngineError::msgRoomNotFoundByRoomId(99))},
        {"delete room, unknown requester", rule<DeleteRoomPermissionWatcher>(qint64(10), qint64(99)),
         Permission::denied(EngineError::msgUserNotFoundByUserId(99))},
        {"moderate, admin not member", rule<ModeratePublicRoomPermissionWatcher>(qint64(12), admin),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(admin, 12))},
        {"moderate private room", rule<ModeratePublicRoomPermissionWatcher>(qint64(11), admin),
         Permission::denied(QStringLiteral("The meeting room type expected."))},
        {"moderate, moderator", rule<ModeratePublicRoomPermissionWatcher>(qint64(10), moderator), granted},
        {"moderate, admin member", rule<ModeratePublicRoomPermissionWatcher>(qint64(10), admin), granted},
        {"moderate, member", rule<ModeratePublicRoomPermissionWatcher>(qint64(10), member),
         Permission::denied(QStringLiteral("Moderator or admin rights required"))},
        {"moderate, suspended admin", rule<ModeratePublicRoomPermissionWatcher>(qint64(10), suspendedAdmin),
         Permission::denied(notActive)},
        {"join private room", rule<CanUserSelfAddToRoomPermissionWatcher>(qint64(11), outsider),
         Permission::denied(onlyPublic)},
        {"join room that allows it", rule<CanUserSelfAddToRoomPermissionWatcher>(qint64(10), outsider), granted},
        {"join room that allows it, unknown requester",
         rule<CanUserSelfAddToRoomPermissionWatcher>(qint64(10), qint64(99)), granted},
        {"join room that forbids it", rule<CanUserSelfAddToRoomPermissionWatcher>(qint64(12), outsider), denied},
        {"join room that forbids it, admin", rule<CanUserSelfAddToRoomPermissionWatcher>(qint64(12), admin), granted},
        {"leave private room", rule<CanUserSelfRemoveFromRoomPermissionWatcher>(qint64(11), member),
         Permission::denied(onlyPublic)},
        {"leave room that forbids it", rule<CanUserSelfRemoveFromRoomPermissionWatcher>(qint64(10), member), denied},
        {"leave room that forbids it, moderator",
         rule<CanUserSelfRemoveFromRoomPermissionWatcher>(qint64(10), moderator), granted},
        {"leave room that allows it", rule<CanUserSelfRemoveFromRoomPermissionWatcher>(qint64(12), member), granted},
        {"add member, by joinable room", addUser(outsider, qint64(10), member, false),
         granted},
        {"add existing member", addUser(member, qint64(10), moderator, false),
         Permission::denied(QStringLiteral("User is already in Room"))},
        {"add unknown user", addUser(qint64(99), qint64(10), moderator, false),
         Permission::denied(QStringLiteral("User is not exists"))},
        {"add unknown user, unchecked", addUser(qint64(99), qint64(10), moderator, true),
         granted},
        {"add, neither moderator nor joinable", addUser(outsider, qint64(12), member, false),
         denied},
        {"remove member, moderator", rule<RemoveUserFromPublicRoomPermissionWatcher>(member, qint64(10), moderator),
         granted},
        {"remove member, member", rule<RemoveUserFromPublicRoomPermissionWatcher>(admin, qint64(10), member), denied},
        {"remove last moderator", rule<RemoveUserFromPublicRoomPermissionWatcher>(moderator, qint64(12), moderator),
         Permission::denied(QStringLiteral("Removing last Moderator from Public Room is forbidden"))},
        {"remove oneself where forbidden", rule<RemoveUserFromPublicRoomPermissionWatcher>(member, qint64(10), member),
         denied},
        {"remove oneself where allowed", rule<RemoveUserFromPublicRoomPermissionWatcher>(member, qint64(12), member),
         granted},
        {"remove non-member", rule<RemoveUserFromPublicRoomPermissionWatcher>(outsider, qint64(10), moderator),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(outsider, 10))},
        {"make moderator", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(10), member, true, moderator), granted},
        {"make moderator, by member", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(10), admin, true, member),
         Permission::denied(QStringLiteral("Room moderator or Admin privilege required"))},
        {"make moderator again", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(10), moderator, true, admin),
         Permission::denied(QStringLiteral("The target user is already moderator"))},
        {"revoke last moderator", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(10), moderator, false, admin),
         Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."))},
        {"revoke non-moderator", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(10), member, false, admin),
         Permission::denied(QStringLiteral("The target user is already not moderator"))},
        {"moderator in private room", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(11), member, true, admin),
         Permission::denied(QStringLiteral("Cannot set moderator for private room."))},
        {"moderator, requester not member", rule<SetPublicRoomModeratorPermissionWatcher>(qint64(12), member, true, admin),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(admin, 12))},
        {"pin, member", rule<SetRoomPinnedOrArchivedOrMutedPermissionWatcher>(qint64(10), suspendedAdmin), granted},
        {"pin, not member", rule<SetRoomPinnedOrArchivedOrMutedPermissionWatcher>(qint64(12), admin), denied},
    });
}

// The counterpart to the last moderator rows of the table above: the same target may be demoted or
// removed as soon as another moderator remains.
TEST_F(PermissionRuleTest, RevokingOneOfTwoModeratorsIsGranted)
{
    // Promotes user 3, so room 10 has moderators 2 and 3. Without this step the count is one and
    // revoking user 2 is refused as disabling the last moderator.
    m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(relation(member, 10, true));
    SetPublicRoomModeratorPermissionWatcher watcher(10, moderator, false, admin, m_engine, nullptr);
    EXPECT_EQ(watcher.permission(), granted);
    // The watcher above only answered whether revoking is allowed and revoked nothing, so this
    // rule also starts from two moderators.
    RemoveUserFromPublicRoomPermissionWatcher remove(moderator, 10, admin, m_engine, nullptr);
    EXPECT_EQ(remove.permission(), granted);
}

// Ownership, role and discussion rights meet here. Owning a message is enough to edit it in the
// room, and a moderator or administrator may edit it without owning it, but owning a comment does
// not help when posting in discussions is denied.
TEST_F(PermissionRuleTest, TextMessageAndAttachmentRules)
{
    // Editing, deleting and attaching to a message share this reason. Renaming an attachment has a
    // text of its own, so the two must not be merged.
    const QString notOwner = QStringLiteral("Requester is not the owner of this text message");
    // The attachment set {500, 502, 503} exists only in part: 500 passes and the reason names 502,
    // the first missing id, not 503. An empty set is granted even to the outsider, since there is
    // no attachment to refuse. Likewise an issue property may be set on the own regular message
    // 100, while the regular message 102 of someone else is refused with "Issue expected".
    check({
        {"post", rule<CreateTextMessagePermissionWatcher>(qint64(10), false, member), granted},
        {"post in discussion", rule<CreateTextMessagePermissionWatcher>(qint64(10), true, member), denied},
        {"post meeting in discussion",
         rule<CreateTextMessagePermissionWatcher>(qint64(10), true, TextMessageType(TextMessageType::Meeting), member),
         Permission::denied(QStringLiteral("Creating meetings in discussion is forbidden"))},
        {"post issue", rule<CreateTextMessagePermissionWatcher>(qint64(10), false, TextMessageType(TextMessageType::Issue), member),
         granted},
        {"post, outsider", rule<CreateTextMessagePermissionWatcher>(qint64(10), false, outsider), denied},
        {"same type", rule<UpdateTextMessagePermissionWatcher>(qint64(100), TextMessageType(TextMessageType::Regular), admin),
         Permission::denied(QStringLiteral("Text message is already has the same text message type"))},
        {"edit own", rule<UpdateTextMessagePermissionWatcher>(qint64(100), member), granted},
        {"edit other's", rule<UpdateTextMessagePermissionWatcher>(qint64(102), member), Permission::denied(notOwner)},
        {"edit as moderator", rule<UpdateTextMessagePermissionWatcher>(qint64(100), moderator), granted},
        {"edit as admin", rule<UpdateTextMessagePermissionWatcher>(qint64(102), admin), granted},
        {"edit own comment, discussion posting denied", rule<UpdateTextMessagePermissionWatcher>(qint64(101), member),
         denied},
        {"edit missing", rule<UpdateTextMessagePermissionWatcher>(qint64(999), member),
         Permission::denied(EngineError::msgTextMessageNotFoundByTextMessageId(999))},
        {"delete other's", rule<DeleteTextMessagePermissionWatcher>(qint64(102), member), Permission::denied(notOwner)},
        {"delete as suspended moderator path", rule<DeleteTextMessagePermissionWatcher>(qint64(100), moderator), granted},
        {"open discussion of comment", rule<OpenDiscussionPermissionWatcher>(qint64(101), member),
         Permission::denied(QStringLiteral("This text message itself belongs to the discussion"))},
        {"open existing discussion", rule<OpenDiscussionPermissionWatcher>(qint64(100), member), granted},
        {"start discussion without right", rule<OpenDiscussionPermissionWatcher>(qint64(102), member),
         Permission::denied(QStringLiteral(
             "The text message does not have a discussion, and the user does not have the permission to start one."))},
        {"open discussion, outsider", rule<OpenDiscussionPermissionWatcher>(qint64(100), outsider),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(outsider, 10))},
        {"issue property, assignee", rule<SetIssuePropertyPermissionWatcher>(qint64(103), member), granted},
        {"issue property, other member", rule<SetIssuePropertyPermissionWatcher>(qint64(103), suspendedAdmin),
         denied},
        {"issue property of own regular message", rule<SetIssuePropertyPermissionWatcher>(qint64(100), member), granted},
        {"issue property of other's regular message", rule<SetIssuePropertyPermissionWatcher>(qint64(102), member),
         Permission::denied(QStringLiteral("Issue expected"))},
        {"react", rule<SetTextMessageUserReactionPermissionWatcher>(qint64(100), member), granted},
        {"react, outsider", rule<SetTextMessageUserReactionPermissionWatcher>(qint64(100), outsider), denied},
        {"see who read", rule<UiCanSeeWhoReadTextMessagePermissionWatcher>(qint64(10), false, member), granted},
        {"send files, outsider", rule<CreateAttachmentWithNewTextMessagePermissionWatcher>(qint64(10), false, outsider),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(outsider, 10))},
        {"send files in discussion", rule<CreateAttachmentWithNewTextMessagePermissionWatcher>(qint64(10), true, member),
         denied},
        {"attach to own", rule<CreateAttachmentForExistingTextMessagePermissionWatcher>(qint64(100), member), granted},
        {"attach to other's", rule<CreateAttachmentForExistingTextMessagePermissionWatcher>(qint64(102), member),
         Permission::denied(notOwner)},
        {"attach to own comment", rule<CreateAttachmentForExistingTextMessagePermissionWatcher>(qint64(101), member),
         Permission::denied(QStringLiteral("Since there is no permission to update a text message, there is no "
                                           "permission to add an attachment to it."))},
        {"download", rule<DownloadAttachmentPermissionWatcher>(qint64(500), suspendedAdmin), granted},
        {"download set with a missing one",
         rule<DownloadAttachmentPermissionWatcher>(FlatSet<qint64>{500, 502, 503}, member),
         Permission::denied(EngineError::msgAttachmentNotFoundByAttachmentId(502))},
        {"download empty set", rule<DownloadAttachmentPermissionWatcher>(FlatSet<qint64>(), outsider), granted},
        {"download, outsider", rule<DownloadAttachmentPermissionWatcher>(qint64(500), outsider),
         Permission::denied(EngineError::msgUserToRoomRelationNotFound(outsider, 10))},
        {"rename own", rule<RenameOrDeleteAttachmentPermissionWatcher>(qint64(500), member), granted},
        {"rename other's", rule<RenameOrDeleteAttachmentPermissionWatcher>(qint64(501), member),
         Permission::denied(QStringLiteral("The requester user is not the owner of this attachment"))},
        {"rename missing", rule<RenameOrDeleteAttachmentPermissionWatcher>(qint64(599), member),
         Permission::denied(EngineError::msgAttachmentNotFoundByAttachmentId(599))},
        {"upload", rule<UploadAttachmentPermissionWatcher>(qint64(501), member), granted},
        {"upload, outsider", rule<UploadAttachmentPermissionWatcher>(qint64(501), outsider), denied},
    });
}

// An administrator has to be active for the role to count, and even then may not change the own
// role or status or force the own password change. Rights over oneself follow other conditions: a
// suspended user may still update the own profile.
TEST_F(PermissionRuleTest, UserAndAdministrationRules)
{
    // The statuses the target may have at the moment of the request. User 4 is already suspended
    // and therefore not in this list, which gives the reason "Wrong current UserStatus:
    // Suspended".
    const QList<UserStatus> activeOnly{UserStatus::Active};
    // DeletionInProgress has to be in the list for the forbidden transition row. User 7 then
    // passes the check of the current status, and the refusal comes from the step from
    // DeletionInProgress to Active; with activeOnly the earlier check would answer instead.
    const QList<UserStatus> deletable{UserStatus::Active, UserStatus::DeletionInProgress};
    // The requester's position differs between the rules: the admin role rule takes target,
    // requester and flag, while the status and password rules take the requester last. The ids are
    // all plain qint64 values, so a swapped pair compiles and only shows up as a wrong decision.
    check({
        {"admin action", rule<AdminActionPermissionWatcher>(admin), granted},
        {"admin action, suspended admin", rule<AdminActionPermissionWatcher>(suspendedAdmin),
         Permission::denied(QStringLiteral("Admin rights required"))},
        {"own admin role", rule<SetUserAdminRolePermissionWatcher>(admin, admin, false),
         Permission::denied(QStringLiteral("You can't enable or disable the admin role for yourself."))},
        {"admin role, suspended admin", rule<SetUserAdminRolePermissionWatcher>(member, suspendedAdmin, true), denied},
        {"admin role again", rule<SetUserAdminRolePermissionWatcher>(suspendedAdmin, admin, true),
         Permission::denied(QStringLiteral("The user already is admin"))},
        {"take admin role of non-admin", rule<SetUserAdminRolePermissionWatcher>(member, admin, false),
         Permission::denied(QStringLiteral("The user already is not admin"))},
        {"give admin role", rule<SetUserAdminRolePermissionWatcher>(member, admin, true), granted},
        {"admin role of unknown", rule<SetUserAdminRolePermissionWatcher>(qint64(99), admin, true),
         Permission::denied(EngineError::msgUserNotFoundByUserId(99))},
        {"own status", rule<SetUserStatusPermissionWatcher>(admin, activeOnly, UserStatus(UserStatus::Suspended), admin),
         Permission::denied(QStringLiteral("You can't set user status for yourself."))},
        {"suspend", rule<SetUserStatusPermissionWatcher>(member, activeOnly, UserStatus(UserStatus::Suspended), admin),
         granted},
        {"suspend suspended",
         rule<SetUserStatusPermissionWatcher>(suspendedAdmin, activeOnly, UserStatus(UserStatus::Suspended), admin),
         Permission::denied(QStringLiteral("Wrong current UserStatus: Suspended"))},
        {"forbidden transition",
         rule<SetUserStatusPermissionWatcher>(leaving, deletable, UserStatus(UserStatus::Active), admin),
         Permission::denied(QStringLiteral("Wrong user status transition for user ") + user(leaving).displayName()
                            + QStringLiteral(": from DeletionInProgress to Active"))},
        {"status, suspended admin",
         rule<SetUserStatusPermissionWatcher>(member, activeOnly, UserStatus(UserStatus::Suspended), suspendedAdmin),
         denied},
        {"own password, forced", rule<SetUserPasswordPermissionWatcher>(forced, forced), granted},
        {"own password, not allowed", rule<SetUserPasswordPermissionWatcher>(member, member), denied},
        {"other's password, admin", rule<SetUserPasswordPermissionWatcher>(member, admin), granted},
        {"other's password, suspended admin", rule<SetUserPasswordPermissionWatcher>(member, suspendedAdmin), denied},
        {"force oneself", rule<ForceUserToChangeItsPasswordPermissionWatcher>(admin, admin), denied},
        {"force other", rule<ForceUserToChangeItsPasswordPermissionWatcher>(member, admin), granted},
        {"profile of leaving user, admin", rule<UpdateUserProfilePermissionWatcher>(leaving, admin),
         Permission::denied(QStringLiteral("User deletion is in progress."))},
        {"own profile, suspended", rule<UpdateUserProfilePermissionWatcher>(suspendedAdmin, suspendedAdmin), granted},
        {"other's profile", rule<UpdateUserProfilePermissionWatcher>(admin, member), denied},
        {"own details", rule<CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher>(suspendedAdmin, suspendedAdmin),
         granted},
        {"other's details", rule<CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher>(member, admin), granted},
        {"other's details, suspended", rule<CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher>(suspendedAdmin, admin),
         denied},
        {"own token, password change denied", rule<CanRenewWebApiAccessTokenPermissionWatcher>(member, member), denied},
        {"other's token, admin", rule<CanRenewWebApiAccessTokenPermissionWatcher>(member, admin), granted},
        {"task board", rule<UiCanSeeTaskBoardPermissionWatcher>(member), granted},
        {"call in public room", rule<CanCallPermissionWatcher>(qint64(10), member), granted},
        {"call in private room", rule<CanCallPermissionWatcher>(qint64(11), member), granted},
        {"call, outsider", rule<CanCallPermissionWatcher>(qint64(10), outsider), denied},
        {"intercom listen", rule<IntercomListenPermissionWatcher>(qint64(10), member), granted},
        {"sidebar, outsider", rule<UiCanSeeRoomSidebarPermissionWatcher>(qint64(10), outsider), denied},
    });
}

TEST_F(PermissionRuleTest, PrivateCallNeedsTheOtherMembersRights)
{
    // Both watchers look at room 11 from different sides, the call as the administrator and the
    // talk as the other member. They stay alive through the change below, so the test covers their
    // reaction as well as their first answer.
    CanCallPermissionWatcher call(11, admin, m_engine, nullptr);
    IntercomTalkPermissionWatcher talk(11, member, m_engine, nullptr);
    // Fixes the starting point; without it the denials below could have been there from the
    // beginning.
    EXPECT_TRUE(call.permission().isGranted());
    // Starts again from the full set so that the intercom right is the only difference from
    // SetUp().
    RoomPermissions privateRoom = RoomPermissions::allGranted();
    privateRoom.setState(RoomPermissionKey::CanUseIntercom, PermissionState::Denied);
    // No refresh() follows, so both watchers have to pick up the changed server property by
    // themselves.
    m_engine->serverPropertyEngine()->setBasicPrivateRoomPermissions(privateRoom);
    // The admin keeps every room right; the other member loses talking through the intercom.
    EXPECT_EQ(call.permission(), denied);
    EXPECT_EQ(talk.permission(), denied);
}

TEST_F(PermissionRuleTest, PinRuleFollowsOnlyTheRoomsMemberships)
{
    // The outsider has no membership in room 12, so the watcher starts out denied.
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher watcher(12, outsider, m_engine, nullptr);
    int changes = 0;
    // A lambda connected without a context object is called directly in the emitting thread, so
    // the counter is up to date as soon as the engine call returns and no event loop is needed.
    QObject::connect(&watcher, &PermissionWatcher::changed, [&changes] { ++changes; });
    // From here on the outsider is a member, but the watcher sends no signal and keeps its earlier
    // denial until the update at the end.
    m_engine->userToRoomRelationEngine()->createUserToRoomRelation(relation(outsider, 12));
    EXPECT_EQ(changes, 0); // a creation is not followed
    // Activity in the watched room that leaves the memberships alone must not produce a signal
    // either.
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(200, member, 12));
    EXPECT_EQ(changes, 0);
    m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(relation(member, 10, true));
    EXPECT_EQ(changes, 0); // another room
    // Writes the same plain membership again. The update changes nothing in itself, but it makes
    // the rule compute anew, and only now does the membership created above turn the denial into a
    // grant.
    m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(relation(outsider, 12));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(watcher.permission(), granted);
}

TEST_F(PermissionRuleTest, MissingRoomOrMembershipIsLoggedByThePinRule)
{
    // Has to exist before the watchers, because the messages are written while they are
    // constructed.
    testkit::LogCapture log;
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher missingRoom(99, admin, m_engine, nullptr);
    EXPECT_TRUE(log.contains(EngineError::msgRoomNotFoundByRoomId(99)));
    // Room 12 exists, so the rule gets past the room lookup and reports the missing membership.
    // The two texts differ, which is why the log need not be cleared in between.
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher noMember(12, admin, m_engine, nullptr);
    EXPECT_TRUE(log.contains(EngineError::msgUserToRoomRelationNotFound(admin, 12)));
}

// A change of permission means a change of the whole value, reason included. The counter goes from
// 0 to 3: another reason, a grant, and a lost membership.
TEST_F(PermissionRuleTest, RefreshEmitsOnlyOnChangeIncludingReasonOnlyChanges)
{
    ClonePublicRoomPermissionWatcher watcher(10, outsider, m_engine, nullptr);
    EXPECT_EQ(watcher.permission(), Permission::denied(EngineError::msgUserToRoomRelationNotFound(outsider, 10)));
    int changes = 0;
    QObject::connect(&watcher, &PermissionWatcher::changed, [&changes] { ++changes; });
    // Neither computing again from unchanged data nor setting the requester that is already set
    // may emit.
    watcher.refresh();
    watcher.setRequesterUserId(outsider);
    EXPECT_EQ(changes, 0);
    // Still denied, for another reason: one signal.
    watcher.setRequesterUserId(qint64(98));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(watcher.permission(), Permission::denied(EngineError::msgUserToRoomRelationNotFound(98, 10)));
    watcher.setRequesterUserId(member);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(watcher.permission(), granted);

    // A clone computes from the data at cloning time.
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(member, 10);
    EXPECT_EQ(changes, 3);
    std::unique_ptr<PermissionWatcher> clone(watcher.clone(nullptr));
    EXPECT_EQ(clone->permission(), watcher.permission());
    // The watcher was constructed for the outsider, so this shows that a clone takes the current
    // requester and not the first one.
    EXPECT_EQ(clone->requesterUserId(), member);
}

// Leaves the decision to the base class, which makes the base's default behaviour testable apart
// from any rule. The inherited constructor takes requester, engine and parent.
class UndecidedWatcher : public PermissionWatcher
{
public:
    using PermissionWatcher::PermissionWatcher;
    PermissionWatcher *clone(QObject *parent) const override
    {
        // Reads the requester through the accessor, so a later setRequesterUserId() carries over
        // to the clone. With a null parent the caller owns the result.
        return new UndecidedWatcher(requesterUserId(), engine(), parent);
    }
};

TEST_F(PermissionRuleTest, BaseOperations)
{
    testkit::LogCapture log;
    UndecidedWatcher watcher(member, m_engine, nullptr);
    EXPECT_EQ(watcher.permission(), denied); // nothing computed yet
    // Reaches the base computation, which logs that a subclass should implement it and leaves the
    // watcher denied.
    watcher.refresh();
    EXPECT_EQ(watcher.permission(), denied);
    EXPECT_TRUE(log.contains(QStringLiteral("Implement me in subclass")));
    // Needed for the check that the log is empty two lines on, which would otherwise find the
    // message from refresh().
    log.clear();
    UndecidedWatcher unknown(99, m_engine, nullptr);
    // An unknown user simply counts as no active administrator, without a log line. A missing
    // membership is treated differently below: isRoomModerator() also answers false but logs a
    // critical message.
    EXPECT_FALSE(unknown.isActiveAdmin());
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_FALSE(watcher.isRoomModerator(99));
    // Compares the whole list, so exactly one critical message is allowed since the last clear().
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{EngineError::msgUserToRoomRelationNotFound(member, 99)});
    // The line above takes its text from the same helper the engine offers, so only this literal
    // notices a change in the wording itself.
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("UserToRoomRelation not found by userId=")));
    UndecidedWatcher mod(moderator, m_engine, nullptr);
    EXPECT_TRUE(mod.isRoomModerator(10));
    EXPECT_TRUE(mod.isRoomModerator(12));
}

// Permission is a plain value here, so no fixture or engine is needed.
TEST(PermissionTest, DisplayTextAndEquality)
{
    // Hides the Case of the surrounding namespace within this test; the rows here hold a value and
    // its text, not a factory.
    struct Case
    {
        Permission permission;
        const char *text;
    };
    // The display text closes with exactly one period. "Admin rights required" has none and gets
    // one, while "UserStatus must be active." already ends with one and is left as it is.
    const Case cases[] = {
        {Permission::granted(), "Permission granted."},
        {Permission::denied(), "Permission denied."},
        {Permission::denied(QStringLiteral("Admin rights required")), "Permission denied: Admin rights required."},
        {Permission::denied(QStringLiteral("UserStatus must be active.")), "Permission denied: UserStatus must be active."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.permission.displayText(), QString::fromLatin1(c.text));
    // The tables above depend on this: if equality looked at the flag alone, every expected reason
    // would pass unchecked. The next line adds that letter case counts too.
    EXPECT_NE(Permission::denied(QStringLiteral("a")), Permission::denied(QStringLiteral("b")));
    EXPECT_NE(Permission::denied(QStringLiteral("a")), Permission::denied(QStringLiteral("A")));
    // A grant has an empty reason, so the two ways to construct it must compare equal.
    EXPECT_EQ(Permission(true, QString()), Permission::granted());
    // The exact text that PrintTo writes into a failure message.
    EXPECT_EQ(Permission::denied(QStringLiteral("x")).toString(), QStringLiteral("QString Permission[m_isGranted=false, m_denialReason=x]"));
}

} // namespace
} // namespace engine_test
