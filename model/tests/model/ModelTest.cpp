// The model over a real engine and a test network: my user, the events it announces
// itself, and the navigation history.
#include "../fixtures/ModelFixture.h"

#include "ModelEvents.h"
#include "NavigationHistory.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"

#include "testkit/FileSizeLimit.h"
#include "testkit/LogCapture.h"

#include <QFileInfo>

namespace model_test {
namespace {

// Exercises the model as a whole: who my user is, which changes it announces, how unread messages
// are summed up, how a failed write is reported, and how the navigation history moves. Tests
// change the engine, the test network or the model and then compare takeModelEvents, which also
// empties the record, so a call with an unused result marks the point from which events count.
// Several tests fill the engine before createModel to check what the model finds at its start.
// History tests have their own fixture, which starts with a model and an empty record.
class ModelTest : public ModelFixture
{
};

TEST_F(ModelTest, MyUserIdComesFromTheNetworkOrTheLocalUserWithMyExactName)
{
    m_engine->userEngine()->createUser(engine_test::makeUser(17, QStringLiteral("alice")));
    createModel(QStringLiteral("alice"));
    EXPECT_EQ(m_model->myUserId(), 17);
    EXPECT_EQ(m_model->myUser().userName(), QStringLiteral("alice"));
    m_network.setLoggedIn(true, 20);
    // Once logged in, the id from the network (20) wins over the id of the stored user with my
    // name (17).
    EXPECT_EQ(m_model->myUserId(), 20);
    deleteModel();

    openEngine();
    m_network.setLoggedIn(false);
    createModel(QStringLiteral("Alice"));
    // With no login and no user of exactly this name, the id is -1 and myUser is a null user
    // rather than an error.
    EXPECT_EQ(m_model->myUserId(), -1);
    EXPECT_TRUE(m_model->myUser().isNull());
}

TEST_F(ModelTest, ALocalIdThatDiffersFromTheServersIsAnnouncedOnEveryStateChange)
{
    m_engine->userEngine()->createUser(engine_test::makeUser(17, QStringLiteral("alice")));
    createModel();
    m_network.setLoggedIn(true, 20);
    // The stored alice has id 17 but the server says 20, and that mismatch is what gets announced.
    EXPECT_EQ(takeModelEvents(), QStringList{"MyUserIdChangedModelEvent[..]"});
    // Now both sides say 17, so the same kind of state change passes without an event.
    m_network.setLoggedIn(true, 17);
    EXPECT_TRUE(takeModelEvents().isEmpty());
}

TEST_F(ModelTest, CreatingMyUserIsAnnounced)
{
    createModel(QStringLiteral("alice"));
    m_engine->userEngine()->createUser(engine_test::makeUser(3, QStringLiteral("Alice")));
    // The name differs from mine only in case, so this user is not me.
    EXPECT_TRUE(takeModelEvents().isEmpty());
    m_engine->userEngine()->createUser(engine_test::makeUser(4, QStringLiteral("alice")));
    EXPECT_EQ(takeModelEvents(), QStringList{"MyUserCreatedModelEvent[..]"});
}

TEST_F(ModelTest, PingTimesAndSessionsAreAnnouncedOnlyWhenTheyChange)
{
    createModel();
    PingTimes times;
    times.insert(1, QList<qint16>{10, 20});
    m_model->setPingTimes(times);
    m_model->setPingTimes(times);
    times.insert(2, QList<qint16>{30});
    m_model->setPingTimes(times);
    // Three calls give two events: the first set, and the one with user 2 added. The repeated
    // equal set in between is dropped.
    EXPECT_EQ(takeModelEvents(), (QStringList{"PingTimesChangedModelEvent[..]", "PingTimesChangedModelEvent[..]"}));
    m_model->onLoggedOut();
    EXPECT_TRUE(takeModelEvents().isEmpty());
}

TEST_F(ModelTest, IsMyTextMessage)
{
    m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
    m_engine->userEngine()->createUser(engine_test::makeUser(2, QStringLiteral("bob")));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1, 2}));
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(10, 1, 5));
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(11, 2, 5));
    createModel();
    EXPECT_TRUE(m_model->isMyTextMessage(10));
    EXPECT_FALSE(m_model->isMyTextMessage(11));
    testkit::LogCapture log;
    // An unknown id is answered with false and a log entry, so a caller cannot tell it from
    // somebody else's message by the result alone.
    EXPECT_FALSE(m_model->isMyTextMessage(99));
    EXPECT_TRUE(log.contains(QStringLiteral("TextMessage not found by textMessageId=99.")));
}

TEST_F(ModelTest, UnreadSummaryIsRefreshedOnRead)
{
    m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
    m_engine->userEngine()->createUser(engine_test::makeUser(2, QStringLiteral("bob")));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1, 2}));
    createModel();
    // Reading first brings the summary up to date, so the event expected later can only come from
    // the new messages.
    const UnreadTextMessagesSummary before = m_model->unreadTextMessagesSummary();
    takeModelEvents();
    for (int i = 0; i < 20; ++i)
        m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(100 + i, 2, 5));
    EXPECT_TRUE(takeModelEvents().isEmpty()); // deferred
    // The read itself does the postponed work: it takes in the twenty messages and announces them
    // with a single event, not twenty.
    EXPECT_NE(m_model->unreadTextMessagesSummary(), before);
    EXPECT_EQ(takeModelEvents(), QStringList{"UnreadTextMessagesSummaryChangedModelEvent[..]"});
}

TEST_F(ModelTest, AfterALoginMyUnreadSummaryIsReadAtTheFirstEngineEvent)
{
    // Stored before: bob's messages in a room of alice's, who is not known by name yet.
    m_engine->userEngine()->createUser(engine_test::makeUser(7, QStringLiteral("alice2")));
    m_engine->userEngine()->createUser(engine_test::makeUser(8, QStringLiteral("bob")));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {7, 8}));
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(100, 8, 5));
    createModel(QStringLiteral("alice"));
    // Only "alice2" is stored, so the name "alice" finds nobody and the summary has no user to
    // belong to.
    ASSERT_EQ(m_model->myUserId(), -1);
    takeModelEvents();

    // Any event after the login reads the summary of my user at once, not after a pause.
    m_network.setLoggedIn(true, 7);
    // Drops whatever the login itself announced, so that the next check sees only the effect of
    // the engine event.
    takeModelEvents();
    // Carol has nothing to do with the unread messages; her creation merely serves as the first
    // engine event after the login.
    m_engine->userEngine()->createUser(engine_test::makeUser(9, QStringLiteral("carol")));
    EXPECT_EQ(takeModelEvents(), QStringList{"UnreadTextMessagesSummaryChangedModelEvent[..]"});
    // Message 100 was stored before the model existed, so it can only be found by reading the
    // summary anew for user 7.
    EXPECT_EQ(m_model->unreadTextMessagesSummary().unreadTextMessageIdsByRoomId(5), (FlatSet<qint64>{100}));
}

TEST_F(ModelTest, AWriteTheDiskRefusesIsRolledBackAndAnnouncedByEngineAndModel)
{
    createModel();
    m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
    // Lets the event loop turn, which commits alice before the disk is limited. Without it she
    // would share the failing turn and be rolled back too.
    QCoreApplication::processEvents();
    QStringList engineFailures;
    QObject::connect(m_engine, &Engine::storageFailed, m_engine,
                     [&engineFailures](const QString &errorText) { engineFailures.append(errorText); });
    takeModelEvents();
    {
        // The limit holds for each file separately, so it is set to the largest of the database
        // and its side files. A missing file counts as 0.
        qint64 largest = 0;
        for (const char *suffix : {"", "-wal", "-journal"})
            largest = std::max(largest, QFileInfo(m_databaseFilePathName + QLatin1String(suffix)).size());
        // Lives only in this block, so writes can grow the files again as soon as it ends.
        testkit::FileSizeLimit full(largest);
        ASSERT_TRUE(full.isActive());
        testkit::LogCapture log;
        // Enough rows that the file must grow when the turn is committed.
        for (qint64 userId = 2; userId < 300; ++userId)
            m_engine->userEngine()->createUser(engine_test::makeUser(userId, QStringLiteral("user%1").arg(userId)));
        // Before the turn is committed, the engine already answers with the new user, which is why
        // the rollback must also clear what it remembers.
        EXPECT_FALSE(m_engine->userEngine()->findUserByUserId(2).isNull());
        QCoreApplication::processEvents();
    }
    // The loop made 298 users, 2 to 299, in one turn, so they fail together and are reported once.
    ASSERT_EQ(engineFailures.size(), 1);
    EXPECT_FALSE(engineFailures.first().isEmpty());
    EXPECT_TRUE(takeModelEvents().contains(QStringLiteral("StorageFailedModelEvent[..]")));
    EXPECT_TRUE(m_model->isLocalCopyIncomplete());
    // The user the turn announced is neither stored nor remembered.
    EXPECT_TRUE(m_engine->userEngine()->findUserByUserId(2).isNull());
    // Alice was committed in an earlier turn and must survive the rollback.
    EXPECT_FALSE(m_engine->userEngine()->findUserByUserId(1).isNull());

    // With space again, the next turn is stored.
    m_engine->userEngine()->createUser(engine_test::makeUser(2, QStringLiteral("bob")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_engine->userEngine()->findUserByUserId(2).isNull());
    EXPECT_EQ(engineFailures.size(), 1);
    // A stored turn alone does not make the copy whole: what was lost must come back first
    // (the controller says so).
    EXPECT_TRUE(m_model->isLocalCopyIncomplete());
    takeModelEvents();
    m_model->onStorageRecovered();
    m_model->onStorageRecovered();
    EXPECT_FALSE(m_model->isLocalCopyIncomplete());
    // Recovery was reported twice but is announced once, since the second call finds the copy
    // whole already.
    EXPECT_EQ(takeModelEvents(), QStringList{"StorageRecoveredModelEvent[..]"});
}

TEST(ModelEventTest, NamesAndDebugTexts)
{
    EXPECT_EQ(ModelEventType(ModelEventType::CUserCreated).name(), QStringLiteral("CUserCreatedModelEvent"));
    EXPECT_EQ(ModelEventType(ModelEventType::Value(15)).name(), QStringLiteral("MyUserIntercomSummaryChangedEvent"));
    {
        testkit::LogCapture log;
        // Value 14 has no name of its own, so the number itself is returned and the log tells of
        // it.
        EXPECT_EQ(ModelEventType(ModelEventType::Value(14)).name(), QStringLiteral("14"));
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value:")));
    }
    // The new value comes first and the old one second; both have the same type, so swapping them
    // would compile.
    const PresenceStatusChangedModelEvent presence(5, PresenceStatus::Available, PresenceStatus::Offline);
    EXPECT_EQ(presence.presenceStatus(), PresenceStatus(PresenceStatus::Available));
    EXPECT_EQ(presence.oldPresenceStatus(), PresenceStatus(PresenceStatus::Offline));
    // Some events print only "[..]" and others their fields, so comparing texts can tell two
    // events of one type apart only for the latter.
    EXPECT_EQ(presence.toString(), QStringLiteral("PresenceStatusChangedModelEvent[..]"));
    EXPECT_EQ(RoomRemoteControlSummaryChangedModelEvent(7).toString(),
              QStringLiteral("RoomRemoteControlSummaryChangedModelEvent[m_roomId=7]"));
    EXPECT_EQ(LocalTypingStateModelEvent(1, 2, true, 3, 4).toString(),
              QStringLiteral("LocalTypingStateModelEvent[m_userId=1, m_roomId=2, m_isTyping=true, "
                             "m_editingTextMessageId=3, m_parentTextMessageId=4]"));
    EXPECT_EQ(CameraSnapshotChangedModelEvent(9).toString(),
              QStringLiteral("virtual QString CameraSnapshotChangedModelEvent[m_userId=9]"));
    const TextMessageSearchChangedModelEvent search(9, 0, 4);
    EXPECT_EQ(search.roomId(), 9);
    EXPECT_EQ(search.searchResultCount(), 0);
    EXPECT_EQ(search.oldSearchResultCount(), 4);
}

// Starts each history test with a model and an empty event record, and offers short ways to build
// entries and to read both positions.
class NavigationHistoryTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        createModel();
        takeModelEvents();
    }
    NavigationHistory *history() { return m_model->navigationHistory(); }
    // The default message id 1 and parent 0 suit tests that look at nothing but the room id.
    static NavigationHistoryRoomEntry entry(qint64 roomId, qint64 textMessageId = 1, qint64 parent = 0)
    {
        return NavigationHistoryRoomEntry(roomId, textMessageId, parent, 0);
    }
    // Gives the previous index first, then the current one; -1 means there is none.
    QString positions() { return QStringLiteral("%1 %2").arg(history()->previousIndex()).arg(history()->currentIndex()); }
};

const QString pushed = QStringLiteral("NavigationHistoryChangedModelEvent[..]");

TEST_F(NavigationHistoryTest, PushKeepsTheTenNewest)
{
    for (int i = 1; i <= 12; ++i)
        history()->push(entry(i));
    // Twelve pushes exceed the limit of ten, so rooms 1 and 2 fall off the front and index 0 holds
    // room 3.
    EXPECT_EQ(history()->size(), 10);
    EXPECT_EQ(history()->entryAt(0).roomId(), 3);
    // Each push announces itself once; dropping an old entry adds no event of its own.
    EXPECT_EQ(takeModelEvents().size(), 12);
}

TEST_F(NavigationHistoryTest, MovingBackAndForward)
{
    QList<bool> navigate;
    // Declared after the list, so it is destroyed first and cuts the connection before the list
    // the lambda writes to is gone.
    QObject context;
    // The cast is unchecked. It holds because from here on the test causes no events but those of
    // the history.
    QObject::connect(m_model, &Model::modelEvent, &context, [&navigate](const ModelEvent &event) {
        navigate.append(static_cast<const NavigationHistoryChangedModelEvent &>(event).navigateToCurrentEntry());
    });
    for (int i = 1; i <= 3; ++i)
        history()->push(entry(i));
    EXPECT_TRUE(history()->canMoveBack());
    EXPECT_FALSE(history()->canMoveForward());
    history()->moveBack();
    // From the resting state, the first step back selects the newest entry, index 2, and there is
    // no previous one.
    EXPECT_EQ(positions(), QStringLiteral("-1 2"));
    history()->moveBack();
    // The second step moves to index 1 and remembers 2, the entry just left, as the previous one.
    EXPECT_EQ(positions(), QStringLiteral("2 1"));
    EXPECT_EQ(history()->previousEntry().roomId(), 3);
    history()->moveForward();
    EXPECT_EQ(positions(), QStringLiteral("-1 -1")); // the newest entry is the resting state
    history()->moveBack();
    history()->moveBack();
    history()->moveBack();
    // Starting from rest again, three steps pass through 2, 1 and 0.
    EXPECT_EQ(history()->currentIndex(), 0);
    EXPECT_FALSE(history()->canMoveBack());
    navigate.clear();
    history()->moveBack();
    // At the oldest entry a further step back is ignored and announces nothing.
    EXPECT_TRUE(navigate.isEmpty());
    history()->reset();
    history()->reset();
    // Two resets give one event, because the second finds the history already at rest.
    EXPECT_EQ(navigate, QList<bool>{true});
}

TEST_F(NavigationHistoryTest, ReadsAndChangesOutsideTheListDoNothing)
{
    history()->push(entry(1));
    history()->push(entry(2));
    history()->replace(-1, entry(9));
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    history()->replace(2, entry(9));
    history()->removeAt(5);
    history()->removeAt(-1);
    EXPECT_EQ(history()->size(), 2);
    EXPECT_TRUE(history()->entryAt(2).isNull());
    EXPECT_TRUE(history()->entryAt(-1).isNull());
    // Asking for more than there is removes what is there instead of being ignored, unlike replace
    // and removeAt with a bad index.
    history()->pop(5);
    EXPECT_EQ(history()->size(), 0);
    takeModelEvents();
    history()->clear();
    // Clearing is announced even when the history is empty already.
    EXPECT_EQ(takeModelEvents().size(), 1);
}

TEST_F(NavigationHistoryTest, RemovingThePreviousEntryForgetsIt)
{
    for (int i = 1; i <= 4; ++i)
        history()->push(entry(i));
    history()->moveBack(); // current 3
    history()->moveBack(); // previous 3, current 2
    ASSERT_EQ(positions(), QStringLiteral("3 2"));
    history()->removeAt(3);
    // The removed entry was the previous one, so that index becomes -1, while the current index 2
    // lies before it and stays.
    EXPECT_EQ(positions(), QStringLiteral("-1 2"));
    EXPECT_TRUE(history()->previousEntry().isNull());
    history()->moveBack(); // previous 2, current 1
    history()->removeAt(0);
    // Removing index 0 shifts both positions down by one, from "2 1" to "1 0", so they still name
    // rooms 3 and 2.
    EXPECT_EQ(positions(), QStringLiteral("1 0"));
    EXPECT_EQ(history()->previousEntry().roomId(), 3);
}

TEST_F(NavigationHistoryTest, DeletedRoomsAndAnchorsAreDropped)
{
    m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1}));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(6), engine_test::makeRelations(6, {1}));
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(10, 1, 6));
    // The last argument makes message 11 a comment on message 10.
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(11, 1, 6, 10));
    history()->push(entry(5));
    history()->push(entry(6, 10, 0));  // main list anchored on 10
    history()->push(entry(6, 10, 10)); // discussion of 10 anchored on 10
    history()->push(entry(6, 11, 10)); // discussion anchored on the comment
    history()->push(entry(5));
    // Makes the last entry, of room 5, the current one, so deleting that room later removes the
    // current entry.
    history()->moveBack();
    takeModelEvents();
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(11);
    // Only the entry anchored on message 11 goes; the other discussion entry is anchored on 10.
    EXPECT_EQ(history()->size(), 4);
    m_engine->roomEngine()->deleteRoomByRoomId(5);
    // Both entries of room 5 go, the first and the current last one, leaving the two anchored on
    // message 10.
    EXPECT_EQ(history()->size(), 2);
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(10);
    EXPECT_EQ(history()->size(), 1);
    // The main list entry lost its anchor and is dropped, but the discussion of message 10 itself
    // stays, although its anchor is the same message.
    EXPECT_EQ(history()->entryAt(0), entry(6, 10, 10));
    EXPECT_EQ(positions(), QStringLiteral("-1 -1"));
    EXPECT_EQ(takeModelEvents().count(pushed), 1); // the current entry's removal
}

} // namespace
} // namespace model_test
