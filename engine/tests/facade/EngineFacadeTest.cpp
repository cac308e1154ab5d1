// The facade: events reach its listeners synchronously, the storage dies with it; the
// event kinds, their texts and the error texts.
#include "../fixtures/EngineFixture.h"

#include "EngineError.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserSessionSnapshotEngine.h"

#include "testkit/LogCapture.h"

#include <QPointer>

namespace engine_test {
namespace {

using EngineFacadeTest = EngineFixture;

// The listener does its work inside the call that causes the event: it copies the event and looks
// up the new room, and the results are checked after the call has returned.
TEST_F(EngineFacadeTest, AnEventReachesTheListenerBeforeTheOperationReturnsAndACopyOutlivesIt)
{
    std::unique_ptr<RoomCreatedEngineEvent> copy;
    bool roomVisibleToListener = false;
    QObject::connect(m_engine, &Engine::engineEvent, m_engine, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::RoomCreated) {
            // The listener gets a mere reference, so the event is copied to be read later. The
            // cast relies on the type check above.
            copy = std::make_unique<RoomCreatedEngineEvent>(static_cast<const RoomCreatedEngineEvent &>(event));
            // The room is looked up while the event is being delivered. This is true only if the
            // engine stores the room before it announces it.
            roomVisibleToListener = !m_engine->roomEngine()->findRoomByRoomId(10).isNull();
        }
    });
    m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("alice")));
    m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {1}));

    // No event loop runs in this test, so a queued delivery would leave the pointer empty.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->roomId(), 10);
    EXPECT_TRUE(roomVisibleToListener);
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("UserCreated 1"), QStringLiteral("RoomCreated 10")}));
}

TEST_F(EngineFacadeTest, TheSessionSnapshotEngineAnnouncesNothing)
{
    m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("alice")));
    // Drops UserCreated, the one event this test does cause.
    takeEvents();
    UserSessionSnapshotEngine *snapshots = m_engine->userSessionSnapshotEngine();
    // The calls go through setting, syncing, deleting and taking, so a signal from any of them
    // would show in the final list.
    snapshots->setUserSessionSnapshot(UserSessionSnapshot("s1", 1, UserSessionSnapshotProperties(), 5));
    snapshots->syncUserSessionSnapshots({UserSessionSnapshot("s2", 1, UserSessionSnapshotProperties(), 6)});
    snapshots->deleteUserSessionSnapshotByUserSessionId("s2");
    snapshots->takeAllUserSessionSnapshots();
    EXPECT_EQ(takeEvents(), QStringList());
}

TEST_F(EngineFacadeTest, DestroyingTheEngineDestroysItsStorageAndKeepsTheData)
{
    // A QPointer becomes null when its object is destroyed, which a plain pointer could not show.
    // The search is limited to direct children because the engine itself has to own the storage.
    QPointer<QObject> storage = m_engine->findChild<StorageCache *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(storage);
    // Children are listed in the order they were added, so the storage was there before the
    // engine's other children.
    EXPECT_EQ(m_engine->children().first(), storage.data());
    EXPECT_EQ(m_engine->databaseFilePathName(), m_databaseFilePathName);
    m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("alice")));
    closeEngine();
    EXPECT_TRUE(storage.isNull());
    // Drops UserCreated, so the last check covers reopening, reading and clearing the cache.
    takeEvents();

    openEngine();
    EXPECT_EQ(m_engine->userEngine()->findUserByUserId(1).userName(), QStringLiteral("alice"));
    // Clearing empties the memory but not the database, so the next lookup has to load the user
    // again.
    m_engine->clearStorageCache();
    EXPECT_EQ(m_engine->userEngine()->findUserByUserId(1).userName(), QStringLiteral("alice"));
    EXPECT_EQ(takeEvents(), QStringList());
}

// The fixture opens a client unless a test asks for the server side, and the two queries have to
// be opposites.
TEST_F(EngineFacadeTest, TheClientIsNotTheServerSide)
{
    EXPECT_TRUE(m_engine->isClientSide());
    EXPECT_FALSE(m_engine->isServerSide());
}

TEST(EngineErrorTest, TextsCarryTheIdsInDecimal)
{
    EXPECT_EQ(EngineError::msgRoomNotFoundByRoomId(-1), QStringLiteral("Room not found by roomId=-1."));
    EXPECT_EQ(EngineError::msgUserToRoomRelationNotFound(5, 12),
              QStringLiteral("UserToRoomRelation not found by userId=5 and roomId=12."));
    // The id is above 2147483647, so passing it through a 32-bit integer would change the digits.
    // It is also printed without group separators.
    EXPECT_EQ(EngineError::msgUserNotFoundByUserId(9000000000), QStringLiteral("User not found by userId=9000000000."));
    EXPECT_EQ(EngineError::msgTextMessageAlreadyExistsWithTextMessageId(3),
              QStringLiteral("TextMessage already exists with textMessageId=3."));
    EXPECT_EQ(EngineError::msgTopLevelTextMessageExpectedByTextMessageId(4),
              QStringLiteral("Top level TextMessage expected by textMessageId=4."));
    EXPECT_EQ(EngineError::msgAttachmentDownloadTaskNotFoundByAttachmentId(8),
              QStringLiteral("AttachmentDownloadTask not found by attachmentId=8."));
}

// A known value gives the name of its event class. An unknown one gives its number as text and
// leaves a message in the log.
TEST(EngineEventTypeTest, NamesOfKnownAndUnknownValues)
{
    EXPECT_EQ(EngineEventType(EngineEventType::UserPictureCreated).name(),
              QStringLiteral("UserPictureCreatedEngineEvent"));
    EXPECT_EQ(EngineEventType(EngineEventType::LocalDataItemUpdated).name(),
              QStringLiteral("LocalDataItemUpdatedEngineEvent"));
    EXPECT_EQ(EngineEventType(EngineEventType::ServerPropertyChanged).name(),
              QStringLiteral("ServerPropertyChangedEngineEvent"));
    EXPECT_EQ(EngineEventType(EngineEventType::TextMessagesMarkedAsRead).name(),
              QStringLiteral("TextMessagesMarkedAsReadEngineEvent"));
    // Neither number belongs to a known event type: one is positive, the other negative.
    for (const int value : {33, -1}) {
        // Made anew for each value, so each of them has to log its own message.
        testkit::LogCapture log;
        EXPECT_EQ(EngineEventType(EngineEventType::Value(value)).name(), QString::number(value));
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value:")));
    }
}

TEST(EngineEventTest, DebugTexts)
{
    // The id 42 does not appear: the text of these two events has empty brackets.
    EXPECT_EQ(UserCreatedEngineEvent(42).toString(), QStringLiteral("UserCreatedEngineEvent[]"));
    EXPECT_EQ(
        TextMessagesMarkedAsReadEngineEvent(42).toString(), QStringLiteral("TextMessagesMarkedAsReadEngineEvent[]"));

    // The parts are searched one by one, so their order in the text is left open.
    const QString roomDeleted = RoomDeletedEngineEvent(5, FlatSet<qint64>(), FlatSet<qint64>{3, 7}).toString();
    EXPECT_TRUE(roomDeleted.contains(QStringLiteral("RoomDeletedEngineEvent["))) << roomDeleted.toStdString();
    EXPECT_TRUE(roomDeleted.contains(QStringLiteral("m_roomId=5"))) << roomDeleted.toStdString();
    // Attachment ids are given by their number alone, while the users to notify are written out in
    // full.
    EXPECT_TRUE(roomDeleted.contains(QStringLiteral("m_deletedAttachmentIds.size()=0"))) << roomDeleted.toStdString();
    EXPECT_TRUE(roomDeleted.contains(QStringLiteral("m_usersToNotify={3,7}"))) << roomDeleted.toStdString();

    const QString relation = UserToRoomRelationDeletedEngineEvent(1, 2, FlatSet<qint64>{1}).toString();
    // Here the three fields are one searched piece, so their order and separators count too.
    EXPECT_TRUE(relation.contains(QStringLiteral("m_userId=1, m_roomId=2, m_usersToNotify={1}")))
        << relation.toStdString();
}

} // namespace
} // namespace engine_test
