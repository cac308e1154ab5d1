// Users, rooms and memberships: creation checks, refusals and queries.
#include "../fixtures/EngineFixture.h"

#include "EngineError.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include "testkit/LogCapture.h"

namespace engine_test {
namespace {

// There is no SetUp here: each test stores the users and rooms it needs, with the helpers building
// them in a predictable form.
class UserAndRoomEngineTest : public EngineFixture
{
protected:
    // The name follows from the id, so user 1 is "user1". The creation events are dropped, and
    // tests can compare event lists from this point on.
    void addUsers(std::initializer_list<qint64> userIds)
    {
        for (const qint64 userId : userIds)
            m_engine->userEngine()->createUser(makeUser(userId, QStringLiteral("user%1").arg(userId)));
        takeEvents();
    }

    // Only builds the user and leaves storing to the caller. The order of the addresses matters,
    // as the lookup by address goes by the first one.
    User userWithEmail(qint64 userId, const QString &userName, const QList<QString> &addresses)
    {
        UserProperties properties;
        properties.setEmailAddresses(addresses);
        return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 1000);
    }
};

TEST_F(UserAndRoomEngineTest, CreatingAnExistingUserKeepsTheStoredOne)
{
    addUsers({1});
    testkit::LogCapture log;
    // The same id with another name makes an overwrite visible in the name read back below.
    m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("other")));
    EXPECT_TRUE(log.contains(QStringLiteral("User already exists with userId=1")));
    EXPECT_EQ(m_engine->userEngine()->findUserByUserId(1).userName(), QStringLiteral("user1"));
    // A refusal is logged but not announced.
    EXPECT_EQ(takeEvents(), QStringList());
}

TEST_F(UserAndRoomEngineTest, UpdatesAndDeletionsOfUnknownUsersAreRefused)
{
    testkit::LogCapture log;
    m_engine->userEngine()->updateUser(makeUser(9, QStringLiteral("nobody")));
    m_engine->userEngine()->deleteUserByUserId(9);
    // The update and the deletion report the unknown user with the same text, so it is expected
    // twice.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{EngineError::msgUserNotFoundByUserId(9), EngineError::msgUserNotFoundByUserId(9)}));
    // The refused update must not have worked as an insert.
    EXPECT_TRUE(m_engine->userEngine()->findUserByUserId(9).isNull());
    EXPECT_EQ(takeEvents(), QStringList());
}

TEST_F(UserAndRoomEngineTest, AnUpdateCarriesTheNewAndTheOldUser)
{
    addUsers({1});
    // Name, status and modification time differ from the stored user, while the id and the
    // creation time stay.
    User updated(1, QStringLiteral("renamed"), QStringLiteral("hash"), UserStatus::DeletionInProgress, false,
                 UserProperties(), 1000, 2000);
    // Stays empty until a UserUpdated event arrives, so it also tells whether one came at all.
    std::optional<UserUpdatedEngineEvent> seen;
    QObject::connect(m_engine, &Engine::engineEvent, m_engine, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::UserUpdated)
            seen.emplace(static_cast<const UserUpdatedEngineEvent &>(event));
    });
    m_engine->userEngine()->updateUser(updated);
    // No event loop has run up to here, so the listener must have been called from within
    // updateUser.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->user().userName(), QStringLiteral("renamed"));
    // The old user has to be read before the write, or both names would be "renamed".
    EXPECT_EQ(seen->oldUser().userName(), QStringLiteral("user1"));
    // On the client side a user going away is only stored; nothing is deleted later.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_engine->userEngine()->findUserByUserId(1).isNull());
}

TEST_F(UserAndRoomEngineTest, UsersAreFoundByTheirFirstAddressIgnoringCaseAndBlanks)
{
    UserEngine *users = m_engine->userEngine();
    // These users cover the cases of the lookup: no address, a blank one, one with capitals and
    // blanks, the same one in plain form, and one that stands in second place.
    users->createUser(userWithEmail(1, QStringLiteral("noaddress"), {}));
    users->createUser(userWithEmail(2, QStringLiteral("blank"), {QStringLiteral("  ")}));
    users->createUser(userWithEmail(3, QStringLiteral("first"), {QStringLiteral(" Ann@Example.org ")}));
    users->createUser(userWithEmail(4, QStringLiteral("second"), {QStringLiteral("ann@example.org")}));
    users->createUser(userWithEmail(5, QStringLiteral("later"), {QStringLiteral("x@y.z"), QStringLiteral("bob@b.c")}));

    // Users 3 and 4 have the same address once case and outer blanks are ignored. The lookup is
    // expected to give user 3, and the searched text is treated in the same way as the stored one.
    EXPECT_EQ(users->findUserByEmailAddress(QStringLiteral("ANN@example.ORG  ")).userId(), 3);
    // This is the second address of user 5, which the lookup does not consider.
    EXPECT_TRUE(users->findUserByEmailAddress(QStringLiteral("bob@b.c")).isNull());
    // A blank address must not pick a user who has none.
    EXPECT_TRUE(users->findUserByEmailAddress(QString()).isNull());
    EXPECT_TRUE(users->findUserByEmailAddress(QStringLiteral("   ")).isNull());
}

TEST_F(UserAndRoomEngineTest, CreateRoomChecksEverythingBeforeWriting)
{
    addUsers({1, 2});
    RoomEngine *rooms = m_engine->roomEngine();
    struct Case
    {
        Room room;
        UserToRoomRelationSet relations;
        QString log;
    };
    // Each case breaks one rule: a null room, no members, a member who doesn't exist, and
    // relations that belong to another room.
    const QList<Case> cases = {
        {Room(), makeRelations(10, {1}), QStringLiteral("Wrong room argument:")},
        {makeRoom(10), UserToRoomRelationSet(), QStringLiteral("Wrong userToRoomRelations argument: is empty")},
        {makeRoom(10), makeRelations(10, {1, 9}),
            QStringLiteral("Wrong UserToRoomRelation: user not found by userId: 9")},
        {makeRoom(10), makeRelations(11, {1}),
            QStringLiteral("Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()")},
    };
    for (const Case &c : cases) {
        // A new capture for each case keeps the message of an earlier case from satisfying a later
        // one.
        testkit::LogCapture log;
        rooms->createRoom(c.room, c.relations);
        EXPECT_TRUE(log.anyContains(c.log)) << c.log.toStdString();
        // Nothing may be left half written. With the members 1 and 9, user 1 is valid, yet no
        // relation may be stored for him before user 9 is found missing.
        EXPECT_TRUE(rooms->findRoomByRoomId(10).isNull());
        EXPECT_TRUE(m_engine->userToRoomRelationEngine()->userIdsByRoomId(10).isEmpty());
    }
    // The id 10 is still free after four refusals, so the valid call goes through.
    rooms->createRoom(makeRoom(10), makeRelations(10, {1, 2}));
    {
        testkit::LogCapture log;
        // The name "other" would show up below if the existing room were overwritten.
        rooms->createRoom(makeRoom(10, RoomType::Public, QStringLiteral("other")), makeRelations(10, {1}));
        EXPECT_TRUE(log.contains(QStringLiteral("Room already exists with roomId=10")));
    }
    EXPECT_EQ(rooms->findRoomByRoomId(10).roomName(), QStringLiteral("room 10"));
    // Six calls tried to create a room and one succeeded, so one event is expected.
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("RoomCreated 10")});
}

TEST_F(UserAndRoomEngineTest, PrivateRoomsOfTwoUsers)
{
    addUsers({1, 2});
    RoomEngine *rooms = m_engine->roomEngine();
    rooms->createRoom(makeRoom(10), makeRelations(10, {1, 2}));
    // Both users are in room 10, but a room they merely share is not their private room.
    EXPECT_TRUE(rooms->findPrivateRoomByUserIds(1, 2).isNull());

    rooms->createPrivateRoom(1, 2);
    // The ids are given in the opposite order to the creation, since the pair has no direction.
    const Room privateRoom = rooms->findPrivateRoomByUserIds(2, 1);
    ASSERT_FALSE(privateRoom.isNull());
    EXPECT_EQ(privateRoom.roomType(), RoomType::Private);
    EXPECT_EQ(rooms->findPrivateRoomByUserIds(1, 2).roomId(), privateRoom.roomId());
    // Creating the private room also stores the relations of both users.
    EXPECT_EQ(m_engine->userToRoomRelationEngine()->userIdsByRoomId(privateRoom.roomId()), (FlatSet<qint64>{1, 2}));
    EXPECT_TRUE(rooms->isUserInRoom(1, privateRoom.roomId()));
    // An unknown room gives false and needs no check by the caller.
    EXPECT_FALSE(rooms->isUserInRoom(1, 999));
    EXPECT_EQ(rooms->roomIdsByUserIdAndRoomType(1, RoomType::Private), FlatSet<qint64>{privateRoom.roomId()});

    testkit::LogCapture log;
    // The swapped pair counts as the same room and is refused. In the next call user 9 doesn't
    // exist.
    rooms->createPrivateRoom(2, 1);
    rooms->createPrivateRoom(1, 9);
    EXPECT_EQ(log.messages(QtCriticalMsg),
        (QStringList{QStringLiteral("Private room already exists"), QStringLiteral("User not found by user-id=9")}));
    // Room 10 and the one private room: the refused calls left nothing behind.
    EXPECT_EQ(rooms->allRooms().size(), 2);
}

TEST_F(UserAndRoomEngineTest, MembershipChanges)
{
    addUsers({1, 2, 3});
    m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {1, 2, 3}));
    m_engine->roomEngine()->createRoom(makeRoom(11), makeRelations(11, {1}));
    // Drops the two RoomCreated events, so the long list at the end begins with the membership
    // changes.
    takeEvents();
    UserToRoomRelationEngine *relations = m_engine->userToRoomRelationEngine();

    UserToRoomRelationProperties moderator;
    moderator.setModerator(true);
    {
        testkit::LogCapture log;
        // User 2 is already in room 10. Creating the relation again must not slip the moderator
        // flag in, which is checked after this block.
        relations->createUserToRoomRelation(UserToRoomRelation(2, 10, moderator));
        EXPECT_TRUE(log.contains(QStringLiteral("UserToRoomRelation already exists")));
        // User 2 has no relation to room 12, and an update does not create it.
        relations->updateUserToRoomRelation(UserToRoomRelation(2, 12, moderator));
        EXPECT_TRUE(log.contains(EngineError::msgUserToRoomRelationNotFound(2, 12)));
    }
    EXPECT_TRUE(relations->moderatorUserIdsByRoomId(10).isEmpty());
    relations->updateUserToRoomRelation(UserToRoomRelation(2, 10, moderator));
    EXPECT_EQ(relations->moderatorUserIdsByRoomId(10), FlatSet<qint64>{2});

    relations->deleteUserToRoomRelationByUserIdAndRoomId(3, 10);
    // User 1 is in rooms 10 and 11, so this one call sends two events.
    relations->deleteUserToRoomRelationsByUserId(1);
    // User 3 lost his last relation two lines above, so nothing is deleted or announced.
    relations->deleteUserToRoomRelationsByUserId(3);
    // The braces hold the users to notify, with the removed one among them. When user 1 leaves his
    // rooms, they are collected over all of these: room 11 had no member but him, yet its event
    // lists {1,2} because user 2 is in room 10.
    EXPECT_EQ(takeEvents(), (QStringList{
                                QStringLiteral("UserToRoomRelationUpdated 2 10"),
                                QStringLiteral("UserToRoomRelationDeleted 3 10 {1,2,3}"),
                                QStringLiteral("UserToRoomRelationDeleted 1 10 {1,2}"),
                                QStringLiteral("UserToRoomRelationDeleted 1 11 {1,2}"),
                            }));
    EXPECT_EQ(relations->userIdsByRoomId(10), FlatSet<qint64>{2});
}

} // namespace
} // namespace engine_test
