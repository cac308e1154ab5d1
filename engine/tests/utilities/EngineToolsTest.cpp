// Room display names, users-to-rooms charts, the user name validator and the random gap deleter.
#include "../fixtures/EngineFixture.h"

#include "EngineError.h"
#include "OmbrixUserNameInputValidator.h"
#include "RandomGapTextMessageDeleter.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UsersToRoomsChartBuilder.h"
#include "entity_watchers/RoomsDisplayNamesWatcher.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QPointer>

namespace engine_test {
namespace {

// Checks how rooms are named for a viewer, which users and rooms a chart holds, when a user name
// is refused, and how a randomized deleter thins out messages. Each test starts from the users and
// rooms made in SetUp, changes them through the engines of m_engine and then asks the helper under
// test. Events pile up between calls of takeEvents, so a test empties them just before a step
// whose events it counts.
User userWithNickname(qint64 userId, const QString &userName, const QString &nickname)
{
    UserProperties properties;
    properties.setNickname(nickname);
    // The last argument differs by user, so a chart entry can be traced to its user: user 2 gets
    // 1000 + 2 = 1002, the value the chart test looks for.
    return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 1000 + userId);
}

class EngineToolsTest : public EngineFixture
{
protected:
    // Users 1 (Ann), 2 (Bob), 3 (carol, administrator), 4 (dan, in no room); private room 20
    // (1, 2), public room 21 without a name (1, 2), public room 22 "  Lobby " (1, 3).
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_engine->userEngine()->createUser(userWithNickname(1, QStringLiteral("ann"), QStringLiteral("Ann")));
        m_engine->userEngine()->createUser(userWithNickname(2, QStringLiteral("bob"), QStringLiteral("Bob")));
        m_engine->userEngine()->createUser(makeUser(3, QStringLiteral("carol"), true));
        m_engine->userEngine()->createUser(makeUser(4, QStringLiteral("dan")));
        m_engine->roomEngine()->createRoom(makeRoom(20, RoomType::Private, QString()), makeRelations(20, {1, 2}));
        // A name of a single space counts as no name, so this room is shown under the names of its
        // members. Room 22 has visible text in its name and keeps the spaces around it.
        m_engine->roomEngine()->createRoom(
            makeRoom(21, RoomType::Public, QStringLiteral(" ")), makeRelations(21, {1, 2}));
        m_engine->roomEngine()->createRoom(makeRoom(22, RoomType::Public, QStringLiteral("  Lobby ")),
                                           makeRelations(22, {1, 3}));
        // Drops the events of the set-up, so that tests see only their own.
        takeEvents();
    }
};

// The watcher is shared by all who ask for it on this engine, and it signals only for pairs of
// room and viewer that were asked for before. The requests at the top therefore decide which
// signals can follow.
TEST_F(EngineToolsTest, RoomsAreNamedAsTheirViewerSeesThem)
{
    RoomsDisplayNamesWatcher *names = RoomsDisplayNamesWatcher::instance(m_engine);
    EXPECT_EQ(RoomsDisplayNamesWatcher::instance(m_engine), names);
    EXPECT_EQ(names->roomDisplayName(20, 1), QStringLiteral("Bob"));
    EXPECT_EQ(names->roomDisplayName(20, 2), QStringLiteral("Ann"));
    EXPECT_EQ(names->roomDisplayName(21, 2), QStringLiteral("Ann, Bob"));
    EXPECT_EQ(names->roomDisplayName(22, 3), QStringLiteral("  Lobby "));

    // Four pairs of room and viewer are known by now. Renaming user 2 alters what (20, 1) and (21,
    // 2) show. Pair (20, 2) shows Ann and (22, 3) shows the room's own name, so neither is
    // signalled.
    QList<QPair<qint64, qint64>> signalled;
    QObject::connect(names, &RoomsDisplayNamesWatcher::roomDisplayNameChanged, names,
                     [&](qint64 roomId, qint64 myUserId) { signalled.append({roomId, myUserId}); });
    m_engine->userEngine()->updateUser(userWithNickname(2, QStringLiteral("bob"), QStringLiteral("Robert")));
    // Viewer 1 asked for both rooms, viewer 2 only for the public one, whose name changed.
    EXPECT_EQ(signalled, (QList<QPair<qint64, qint64>>{{20, 1}, {21, 2}}));
    EXPECT_EQ(names->roomDisplayName(20, 1), QStringLiteral("Robert"));

    // Joining does not refresh the name; a room's own update does.
    m_engine->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(4, 21, UserToRoomRelationProperties()));
    EXPECT_EQ(names->roomDisplayName(21, 2), QStringLiteral("Ann, Robert"));
    // The empty name leaves the room nameless, so its name is built again from the members, now
    // with user 4. He was given no nickname and appears under his user name.
    m_engine->roomEngine()->updateRoom(makeRoom(21, RoomType::Public, QStringLiteral("")));
    EXPECT_EQ(names->roomDisplayName(21, 2), QStringLiteral("Ann, Robert, dan"));

    m_engine->roomEngine()->deleteRoomByRoomId(21);
    // Capturing starts after the deletion, so the logged message must come from the lookup below.
    // That lookup falls back to the room id as text instead of the name shown before.
    testkit::LogCapture log;
    EXPECT_EQ(names->roomDisplayName(21, 2), QStringLiteral("21"));
    EXPECT_TRUE(log.contains(EngineError::msgRoomNotFoundByRoomId(21)));
}

TEST_F(EngineToolsTest, ChartsOfAReplicaAndOfAMaster)
{
    m_engine->roomEngine()->createRoom(makeRoom(23), makeRelations(23, {4}));
    // User 4 wrote in room 22 and left it.
    m_engine->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(4, 22, UserToRoomRelationProperties()));
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(1, 4, 22));
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(4, 22);

    // User 2 is in neither room 22 nor room 23, yet both are listed: this chart is not limited to
    // the rooms of its user.
    const UsersToRoomsChart slave = UsersToRoomsChartBuilder(2, m_engine).buildSlaveChart();
    EXPECT_EQ(slave.userIdToLastModifiedPairs().keys(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(slave.userIdToLastModifiedPairs().value(2), 1002);
    EXPECT_EQ(slave.roomIdToLastModifiedPairs().keys(), (QList<qint64>{20, 21, 22, 23}));
    // Rooms 20, 21 and 22 have two members each and room 23 has one, which makes 7. User 4 no
    // longer counts for room 22.
    EXPECT_EQ(slave.userToRoomRelations().size(), 7);

    // The rooms are limited to those user 3 is in, but as an administrator she still gets every
    // user, even user 2, who shares no room with her.
    const UsersToRoomsChart master = UsersToRoomsChartBuilder(3, m_engine).buildMasterChart();
    EXPECT_EQ(master.roomIdToLastModifiedPairs().keys(), QList<qint64>{22});
    EXPECT_EQ(master.userIdToLastModifiedPairs().keys(), (QList<qint64>{1, 2, 3, 4}));

    // Besides the nickname, this update takes away the administrator flag, because
    // userWithNickname passes false for it.
    m_engine->userEngine()->updateUser(userWithNickname(3, QStringLiteral("carol"), QString()));
    const UsersToRoomsChart narrowed = UsersToRoomsChartBuilder(3, m_engine).buildMasterChart();
    // User 1 shares room 22 with user 3, and user 4 stays because a message of his is still there.
    // User 2 has no link to that room and drops out.
    EXPECT_EQ(narrowed.userIdToLastModifiedPairs().keys(), (QList<qint64>{1, 3, 4}));
    EXPECT_EQ(narrowed.userToRoomRelations().size(), 2);
    EXPECT_EQ(narrowed.checksum().size(), 20);

    testkit::LogCapture log;
    // An unknown user does not stop the chart from being built; the id is left out and the error
    // is logged.
    const UsersToRoomsChart missing = UsersToRoomsChartBuilder(9, m_engine).buildSlaveChart();
    EXPECT_FALSE(missing.userIdToLastModifiedPairs().contains(9));
    EXPECT_TRUE(log.contains(EngineError::msgUserNotFoundByUserId(9)));
}

TEST_F(EngineToolsTest, ATakenUserNameIsRefused)
{
    OmbrixUserNameInputValidator validator(m_engine, nullptr);
    const InputValidationResult taken = validator.validate(QStringLiteral("bob"));
    EXPECT_FALSE(taken.isValid());
    EXPECT_EQ(taken.message(), QStringLiteral("The \"bob\" username is already taken"));
    EXPECT_EQ(taken.color(), QStringLiteral("#ff0000"));
    EXPECT_TRUE(validator.validate(QStringLiteral("newcomer")).isValid());
    EXPECT_NE(validator.validate(QStringLiteral("Bob")).message(), taken.message());
    const InputValidationResult broken = validator.validate(QStringLiteral("b o b"));
    EXPECT_FALSE(broken.isValid());
    // A malformed name gets the message of the plain validator, so the check for taken names does
    // not hide the reason.
    EXPECT_EQ(broken.message(), UserNameInputValidator().validate(QStringLiteral("b o b")).message());
}

TEST_F(EngineToolsTest, TheRandomGapDeleterKeepsTheFirstRunAndDeletesItselfAtTheEnd)
{
    for (qint64 id = 1; id <= 5; ++id)
        m_engine->textMessageEngine()->createTextMessage(makeTextMessage(id, 1, 21));
    takeEvents();
    // The deleter has no parent and frees itself when done. QPointer turns null at that moment,
    // which is how the test notices the end.
    QPointer<RandomGapTextMessageDeleter> deleter = new RandomGapTextMessageDeleter(m_engine, nullptr);
    deleter->startAndDeleteLater();
    ASSERT_TRUE(testkit::waitUntil([&] { return deleter.isNull(); }));

    const qint64 left = m_engine->textMessageEngine()->textMessageCount();
    EXPECT_GE(left, 1);
    // The message of the lowest id lies in the first run, which is kept.
    EXPECT_FALSE(m_engine->textMessageEngine()->findTextMessageByTextMessageId(1).isNull());
    // Each deleted message raises one event, so events and remaining messages add up to the 5
    // created, whatever gaps were drawn.
    EXPECT_EQ(takeEvents().size(), 5 - left);

    // With no messages left, the deleter must still finish and free itself, and must raise no
    // event.
    m_engine->textMessageEngine()->deleteTextMessagesByRoomId(21);
    takeEvents();
    QPointer<RandomGapTextMessageDeleter> idle = new RandomGapTextMessageDeleter(m_engine, nullptr);
    idle->startAndDeleteLater();
    ASSERT_TRUE(testkit::waitUntil([&] { return idle.isNull(); }));
    EXPECT_EQ(takeEvents(), QStringList());
}

} // namespace
} // namespace engine_test
