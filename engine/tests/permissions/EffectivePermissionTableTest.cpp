// The requester's effective permissions over every combination of the basic, room and
// personal layers, the moderator flag, the room type and the user's status, read through
// a rule that one room state decides and one that one global state decides.
#include "../fixtures/EngineFixture.h"

#include "permission_watchers/PermissionStateWatchers.h"
#include "PermissionUtil.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

namespace engine_test {
namespace {

// Three layers with three states each give 27 combinations. The tests loop over this array once
// for each layer.
const PermissionState::Value states[] = {PermissionState::Denied, PermissionState::Granted,
                                         PermissionState::Inherited};
// Active is the one status that leaves any permission, and the other two have to deny alike.
const UserStatus::Value statuses[] = {UserStatus::Active, UserStatus::Suspended, UserStatus::DeletionInProgress};

// Closes the chain of layers: a state that is still Inherited has nothing left to inherit from and
// counts as denied. Granted and Denied pass unchanged.
PermissionState::Value orDenied(PermissionState::Value state)
{
    return state == PermissionState::Inherited ? PermissionState::Denied : state;
}

// What a member's room permission resolves to, written from the layer rules: the room's
// own layer can only deny, a personal grant cannot lift a basic denial, a moderator of a
// public room and every member of a private room follow the basic layer alone.
PermissionState::Value expectedRoomState(UserStatus::Value status, bool isModerator, RoomType::Value roomType,
                                         PermissionState::Value basic, PermissionState::Value specific,
                                         PermissionState::Value personal)
{
    // The status comes before the layers and the moderator flag, so a suspended moderator is
    // denied too.
    if (status != UserStatus::Active)
        return PermissionState::Denied;
    // A basic state left Inherited is read back over the server's all-granted default.
    if (basic == PermissionState::Inherited)
        basic = PermissionState::Granted;
    // The room and personal layers are skipped here: a moderator with a personal denial is still
    // granted if the basic layer grants.
    if (roomType == RoomType::Private || isModerator)
        return orDenied(basic);
    // From here on the user is a plain member of a public room, and a personal denial outweighs
    // whatever the other layers say.
    if (personal == PermissionState::Denied)
        return PermissionState::Denied;
    // A personal grant passes over the room's layer but not over the basic one: with basic Granted
    // and room Denied the result is Granted, with basic Denied it is Denied.
    if (personal == PermissionState::Granted)
        return basic == PermissionState::Denied ? PermissionState::Denied : PermissionState::Granted;
    // Asked only when the personal layer is Inherited. A granting room layer has no branch of its
    // own, so with basic Denied and room Granted the result is still Denied.
    if (specific == PermissionState::Denied)
        return PermissionState::Denied;
    return orDenied(basic);
}

// Sets a single key, so the layers built with it differ in nothing but the state under test.
RoomPermissions nudgeOnly(PermissionState::Value state)
{
    RoomPermissions permissions;
    permissions.setState(RoomPermissionKey::CanSendNudge, state);
    return permissions;
}

// Gives user 1 in a chosen state, to be passed to updateUser in place of the stored one. Arguments
// left out reset the personal layer and the administrator flag, so nothing is carried over from an
// earlier case.
User userWith(UserStatus::Value status, const GlobalPermissions &personal = GlobalPermissions(), bool isAdmin = false)
{
    UserProperties properties;
    properties.setPersonalGlobalPermissions(personal);
    return User(1, QStringLiteral("user1"), QStringLiteral("hash"), status, isAdmin, properties, 1000, 1000);
}

// Keeps one public and one private room with the same two members, so the same layers can be tried
// on both types.
class EffectivePermissionTableTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The users come before the rooms, since createRoom refuses relations to unknown users.
        m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("user1")));
        m_engine->userEngine()->createUser(makeUser(2, QStringLiteral("user2")));
        m_engine->roomEngine()->createRoom(makeRoom(10, RoomType::Public), makeRelations(10, {1, 2}));
        m_engine->roomEngine()->createRoom(makeRoom(11, RoomType::Private), makeRelations(11, {1, 2}));
    }

    // Rewrites the three layers and the moderator flag through the engines, so each case starts
    // from known values and the watchers hear of the changes as usual. The writes come one after
    // another, so a watcher may pass through intermediate results before the last one is done.
    void setLayers(RoomType::Value roomType, PermissionState::Value basic, PermissionState::Value specific,
                   PermissionState::Value personal, bool isModerator)
    {
        // The ids match the two rooms made in SetUp.
        const qint64 roomId = roomType == RoomType::Public ? 10 : 11;
        // The basic layer is kept once for each room type and not for each room.
        if (roomType == RoomType::Public)
            m_engine->serverPropertyEngine()->setBasicPublicRoomPermissions(nudgeOnly(basic));
        else
            m_engine->serverPropertyEngine()->setBasicPrivateRoomPermissions(nudgeOnly(basic));
        // Type and name are taken from the stored room, so the update changes its layer but not
        // what kind of room it is.
        const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
        RoomProperties roomProperties(nudgeOnly(specific), false, false, true);
        m_engine->roomEngine()->updateRoom(
            Room(roomId, room.roomType(), room.roomName(), roomProperties, 1000, 1000));
        UserToRoomRelationProperties relationProperties;
        // The moderator flag and the personal layer both belong to the relation and are written in
        // one update.
        relationProperties.setModerator(isModerator);
        relationProperties.setPersonalRoomPermissions(nudgeOnly(personal));
        m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(
            UserToRoomRelation(1, roomId, relationProperties));
    }
};

// Follows a watcher's changed signal and checks that each emission carries a new value.
struct ChangeRecorder
{
    // Takes the current permission as the starting point, so the first emission is already
    // compared. The connection keeps the address of the recorder, which therefore must not move or
    // go away while the watcher can still emit.
    explicit ChangeRecorder(PermissionWatcher *watcher) : m_last(watcher->permission())
    {
        QObject::connect(watcher, &PermissionWatcher::changed, watcher, [this, watcher] {
            // Compares neighbouring values, not the final one. Going from granted to denied and
            // back within one setLayers call is fine, but two equal values in a row are not.
            EXPECT_NE(watcher->permission(), m_last) << "changed without a change";
            // Has to follow the comparison, or the new value would be compared with itself.
            m_last = watcher->permission();
            ++m_count;
        });
    }
    Permission m_last;
    int m_count = 0;
};

TEST_F(EffectivePermissionTableTest, RoomStateOverEveryLayerCombination)
{
    // The watchers are created once, before the loops, so each result has to come from following
    // the events and not from a fresh calculation.
    CanSendNudgePermissionWatcher publicWatcher(10, 1, m_engine, nullptr);
    CanSendNudgePermissionWatcher privateWatcher(11, 1, m_engine, nullptr);
    ChangeRecorder publicChanges(&publicWatcher);
    ChangeRecorder privateChanges(&privateWatcher);

    int cases = 0;
    for (const UserStatus::Value status : statuses) {
        // The status belongs to the user and not to a layer, so it is set here once for the 108
        // cases below it.
        m_engine->userEngine()->updateUser(userWith(status));
        for (const RoomType::Value roomType : {RoomType::Public, RoomType::Private}) {
            for (const bool isModerator : {false, true}) {
                for (const PermissionState::Value basic : states) {
                    for (const PermissionState::Value specific : states) {
                        for (const PermissionState::Value personal : states) {
                            setLayers(roomType, basic, specific, personal, isModerator);
                            // Worked out without the engine, so that an error in the engine's own
                            // rules can't hide in the expected value.
                            const auto expected =
                                expectedRoomState(status, isModerator, roomType, basic, specific, personal);
                            const qint64 roomId = roomType == RoomType::Public ? 10 : 11;
                            SCOPED_TRACE(QStringLiteral("status %1 %2 moderator %3 basic %4 room %5 personal %6")
                                             .arg(UserStatus(status).name(), RoomType(roomType).name())
                                             .arg(isModerator)
                                             .arg(PermissionState(basic).name(), PermissionState(specific).name(),
                                                  PermissionState(personal).name())
                                             .toStdString());
                            // The direct calculation and the watcher are checked on the same case,
                            // so the two can't drift apart unnoticed.
                            EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(1, roomId, m_engine)
                                          .canSendNudge()
                                          .value(),
                                      expected);
                            // The other watcher is not compared in this case, as its room was not
                            // changed.
                            const auto &watcher = roomType == RoomType::Public ? publicWatcher : privateWatcher;
                            EXPECT_EQ(watcher.permission(), Permission(expected == PermissionState::Granted, QString()));
                            ++cases;
                        }
                    }
                }
            }
        }
    }
    // 3 statuses, 2 room types, 2 moderator values and 27 layer combinations make 324 cases.
    EXPECT_EQ(cases, 3 * 2 * 2 * 27);
    // The recorder's check runs on an emission only, so a silent watcher would pass it without
    // having been tested.
    EXPECT_GT(publicChanges.m_count, 0);
    EXPECT_GT(privateChanges.m_count, 0);
}

// A global permission has a basic and a personal layer but no room layer, which gives 9
// combinations for each status and administrator flag, 54 in all.
TEST_F(EffectivePermissionTableTest, GlobalStateOverBasicPersonalStatusAndAdmin)
{
    UiCanSeeTaskBoardPermissionWatcher watcher(1, m_engine, nullptr);
    ChangeRecorder changes(&watcher);
    for (const UserStatus::Value status : statuses) {
        for (const bool isAdmin : {false, true}) {
            for (const PermissionState::Value basic : states) {
                for (const PermissionState::Value personal : states) {
                    GlobalPermissions basicLayer;
                    basicLayer.setState(GlobalPermissionKey::UiCanSeeTaskBoard, basic);
                    GlobalPermissions personalLayer;
                    personalLayer.setState(GlobalPermissionKey::UiCanSeeTaskBoard, personal);
                    m_engine->serverPropertyEngine()->setBasicGlobalPermissions(basicLayer);
                    m_engine->userEngine()->updateUser(userWith(status, personalLayer, isAdmin));

                    // Denied is the starting value, so a user who is not active stays denied even
                    // as an administrator.
                    PermissionState::Value expected = PermissionState::Denied;
                    // An undecided basic layer is read as granted, as it is for the rooms.
                    const auto readBasic = basic == PermissionState::Inherited ? PermissionState::Granted : basic;
                    // An administrator skips the layers. For others the personal layer decides
                    // unless it is Inherited, so basic Denied with personal Granted gives Granted,
                    // where the room rules would give Denied.
                    if (status == UserStatus::Active)
                        expected = isAdmin ? PermissionState::Granted
                                           : orDenied(personal == PermissionState::Inherited ? readBasic : personal);
                    SCOPED_TRACE(QStringLiteral("%1 admin %2 basic %3 personal %4")
                                     .arg(UserStatus(status).name())
                                     .arg(isAdmin)
                                     .arg(PermissionState(basic).name(), PermissionState(personal).name())
                                     .toStdString());
                    EXPECT_EQ(watcher.permission(), Permission(expected == PermissionState::Granted, QString()));
                }
            }
        }
    }
    // Makes sure that the recorder had emissions to check.
    EXPECT_GT(changes.m_count, 0);
}

TEST_F(EffectivePermissionTableTest, UnrelatedEventsEmitNothing)
{
    // Stored before the watcher exists, so that writing the same value later is no change.
    m_engine->serverPropertyEngine()->setBasicPublicRoomPermissions(nudgeOnly(PermissionState::Granted));
    CanSendNudgePermissionWatcher watcher(10, 1, m_engine, nullptr);
    // The rest relies on this start: a watcher that was already denied would stay silent at the
    // denial too.
    ASSERT_TRUE(watcher.permission().isGranted());
    ChangeRecorder changes(&watcher);
    // A message in the watched room and a new user have no bearing on what user 1 may do there.
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(100, 2, 10));
    m_engine->userEngine()->createUser(makeUser(3, QStringLiteral("user3")));
    m_engine->serverPropertyEngine()->setBasicPublicRoomPermissions(nudgeOnly(PermissionState::Granted));
    EXPECT_EQ(changes.m_count, 0);
    m_engine->serverPropertyEngine()->setBasicPublicRoomPermissions(nudgeOnly(PermissionState::Denied));
    // A real change of the basic layer gives exactly one emission, which shows that the recorder
    // was listening during the silent steps.
    EXPECT_EQ(changes.m_count, 1);
    EXPECT_EQ(watcher.permission(), Permission::denied());
}

TEST_F(EffectivePermissionTableTest, AdministratorsAndMissingEntities)
{
    m_engine->userEngine()->updateUser(userWith(UserStatus::Active, GlobalPermissions(), true));
    // No layer has been set for this room, so the grants come from the administrator flag or the
    // defaults. The calls below show where the flag stops helping.
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(1, 10, m_engine), RoomPermissions::allGranted());
    EXPECT_EQ(PermissionUtil::finalPersonalGlobalPermissions(1, m_engine), GlobalPermissions::allGranted());
    // User 1 is not a member of room 12, and being an administrator does not replace the
    // membership.
    m_engine->roomEngine()->createRoom(makeRoom(12, RoomType::Public), makeRelations(12, {2}));
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(1, 12, m_engine), RoomPermissions::allDenied());
    // An unknown room or user gives a full denial and not the granting defaults.
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(1, 99, m_engine), RoomPermissions::allDenied());
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(99, 10, m_engine), RoomPermissions::allDenied());
    EXPECT_EQ(PermissionUtil::finalPersonalGlobalPermissions(99, m_engine), GlobalPermissions::allDenied());
    // The flag is still set, but the status is examined before it.
    m_engine->userEngine()->updateUser(userWith(UserStatus::Suspended, GlobalPermissions(), true));
    EXPECT_EQ(PermissionUtil::finalPersonalRoomPermissions(1, 10, m_engine), RoomPermissions::allDenied());
    EXPECT_EQ(PermissionUtil::finalPersonalGlobalPermissions(1, m_engine), GlobalPermissions::allDenied());
}

// Starts from a full grant, denies one key and then examines each key of the set, so a denial that
// is missing and one that goes too far both show up.
TEST(PermissionConsistencyTest, DeniedPermissionsDenyWhatBuildsOnThem)
{
    struct Case
    {
        RoomPermissionKey::Value denied;
        // Lists indirect effects too: denying messages in the main thread denies editing them, and
        // that in turn denies attaching files to them.
        QList<RoomPermissionKey::Value> alsoDenied;
    };
    const Case cases[] = {
        {RoomPermissionKey::CanSendTextMessagesInMainThread,
         {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInMainThread,
          RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
          RoomPermissionKey::CanSendFilesIntoRoomInMainThread, RoomPermissionKey::CanCreateIssues,
          RoomPermissionKey::CanCreateMeetings}},
        {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInMainThread,
         {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
        {RoomPermissionKey::CanSendTextMessagesInDiscussion,
         {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInDiscussion,
          RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
          RoomPermissionKey::CanSendFilesIntoRoomInDiscussion}},
        {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInDiscussion,
         {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
        {RoomPermissionKey::CanUseIntercom,
         {RoomPermissionKey::CanIntercomListen, RoomPermissionKey::CanIntercomTalk,
          RoomPermissionKey::CanIntercomWatchVideo, RoomPermissionKey::CanIntercomStreamVideo,
          RoomPermissionKey::CanRecordMeetings}},
    };
    for (const Case &c : cases) {
        RoomPermissions input = RoomPermissions::allGranted();
        input.setState(c.denied, PermissionState::Denied);
        const RoomPermissions result = PermissionUtil::consistentForPermissionWatchers(input);
        // The keys are numbered from 1, so Count itself is the last one and the loop includes it.
        for (int key = 1; key <= RoomPermissionKey::Count; ++key) {
            const auto k = RoomPermissionKey::Value(key);
            // The key that was denied by hand has to stay denied as well.
            const bool denied = k == c.denied || c.alsoDenied.contains(k);
            EXPECT_EQ(result.state(k), denied ? PermissionState::Denied : PermissionState::Granted)
                << RoomPermissionKey(c.denied).name().toStdString() << " -> " << RoomPermissionKey(k).name().toStdString();
        }
    }
    // Keys left undecided come out denied, so a watcher is never given an Inherited state.
    EXPECT_EQ(PermissionUtil::consistentForPermissionWatchers(RoomPermissions()), RoomPermissions::allDenied());

    GlobalPermissions global = GlobalPermissions::allGranted();
    global.setState(GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
    const GlobalPermissions consistent = PermissionUtil::consistentForPermissionWatchers(global);
    // The password key pulls the token key along, while the unrelated room key below keeps its
    // grant.
    EXPECT_EQ(consistent.canRenewWebApiAccessToken(), PermissionState::Denied);
    EXPECT_EQ(consistent.canCreatePublicRoom(), PermissionState::Granted);
    EXPECT_EQ(PermissionUtil::consistentForPermissionWatchers(GlobalPermissions()), GlobalPermissions::allDenied());
}

} // namespace
} // namespace engine_test
