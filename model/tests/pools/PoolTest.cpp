// The user and room pools of a model over a real engine: transient user state with its
// expiry (timers fired directly), and rooms kept in step with the engine.
#include "../fixtures/ModelFixture.h"

#include "ModelEvents.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "time_util/GreenTimer.h"

namespace model_test {
namespace {

// Checks the state the model's pools hold for users, rooms and uploads, and the events that
// setting it causes. Three users and three rooms are stored before a test makes its model, and
// user 2 is the only member of each room. Setters are called on pool objects, and the event texts
// show whether a change was announced, dropped as equal or passed over. Later tests in this file
// reuse the same fixture for upload progress and for the parts of a room.
class PoolTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
        m_engine->userEngine()->createUser(engine_test::makeUser(2, QStringLiteral("bob")));
        m_engine->userEngine()->createUser(engine_test::makeUser(3, QStringLiteral("carol")));
        // Created out of order on purpose of the room list check, where the model's first load
        // gives 2, 5, 9.
        for (const qint64 roomId : {5, 2, 9})
            m_engine->roomEngine()->createRoom(engine_test::makeRoom(roomId), engine_test::makeRelations(roomId, {2}));
    }

    // Keeps the pool's own order, so tests can check positions as well as membership.
    QList<qint64> roomIds() const
    {
        QList<qint64> ids;
        for (const CRoom *cRoom : m_model->roomPool()->cRooms())
            ids.append(cRoom->roomId());
        return ids;
    }

    // A small picture that is not null, which is what separates a present snapshot or frame from a
    // missing one here.
    static QImage image()
    {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return picture;
    }
};

TEST_F(PoolTest, ACUserIsCreatedOnceWithEmptyState)
{
    createModel();
    takeModelEvents();
    CUser *user = m_model->userPool()->getOrCreateCUser(2);
    // Asking for a missing user creates and announces it, so even a lookup can cause an event; the
    // second call returns the same object silently.
    EXPECT_EQ(takeModelEvents(), QStringList{CUserCreatedModelEvent(2).toString()});
    EXPECT_EQ(m_model->userPool()->getOrCreateCUser(2), user);
    EXPECT_TRUE(takeModelEvents().isEmpty());
    EXPECT_EQ(user->presenceStatus(), PresenceStatus(PresenceStatus::Undefined));
    EXPECT_EQ(user->userIntercomSummary(), UserIntercomSummary(2, {}, {}, {}, {}));
    EXPECT_TRUE(user->cameraSnapshot().isNull());
    EXPECT_TRUE(user->pingScores().isEmpty());
}

TEST_F(PoolTest, GoingOfflineDropsTheSnapshotAfterThePresenceEvent)
{
    createModel();
    CUser *user = m_model->userPool()->getOrCreateCUser(2);
    user->setPresenceStatus(PresenceStatus::Available);
    user->setCameraSnapshot(image());
    EXPECT_EQ(user->cameraSnapshotTimer()->interval(), 70000);
    EXPECT_TRUE(user->cameraSnapshotTimer()->isActive());
    user->setPresenceStatus(PresenceStatus::Away);
    // Away still counts as present, so the snapshot stays.
    EXPECT_FALSE(user->cameraSnapshot().isNull());
    takeModelEvents();
    user->setPresenceStatus(PresenceStatus::Offline);
    const QStringList events = takeModelEvents();
    ASSERT_EQ(events.size(), 2);
    // Listeners learn of the new presence first and of the lost snapshot second, so the order of
    // the two events matters.
    EXPECT_EQ(events.at(0), QStringLiteral("PresenceStatusChangedModelEvent[..]"));
    EXPECT_EQ(events.at(1), CameraSnapshotChangedModelEvent(2).toString());
    EXPECT_TRUE(user->cameraSnapshot().isNull());
    // There is no snapshot left, so setting a null image changes nothing and stays silent.
    user->setCameraSnapshot(QImage());
    EXPECT_TRUE(takeModelEvents().isEmpty());
}

TEST_F(PoolTest, SnapshotsAndFramesExpire)
{
    createModel();
    CUser *user = m_model->userPool()->getOrCreateCUser(3);
    user->setCameraSnapshot(image());
    takeModelEvents();
    emit user->cameraSnapshotTimer()->timeout(); // 70 s later
    // Expiry clears the image and announces it just as a change made by a caller would.
    EXPECT_TRUE(user->cameraSnapshot().isNull());
    EXPECT_EQ(takeModelEvents(), QStringList{CameraSnapshotChangedModelEvent(3).toString()});

    user->setVideoFrame(image());
    user->setVideoFrame(image());
    // Two frames with the same content give two events: frames are announced as they come, without
    // comparing them.
    EXPECT_EQ(takeModelEvents().size(), 2);
    EXPECT_EQ(user->videoFrameTimer()->interval(), CUser::VideoFrameTimeoutMs);
    emit user->videoFrameTimer()->timeout();
    EXPECT_TRUE(user->videoFrame().isNull());
    EXPECT_EQ(takeModelEvents(), QStringList{VideoFrameChangedModelEvent(3).toString()});

    user->setPingScores({PingScore(10, 2)});
    user->setPingScores({PingScore(10, 2)});
    user->setPingScores({PingScore(10, 2), PingScore(10, 2)});
    // Of three calls the second repeats the first list and is dropped. The third holds an equal
    // score twice, and its greater length makes it a change.
    EXPECT_EQ(takeModelEvents().size(), 2);
}

TEST_F(PoolTest, PresenceUpdatesAndLogOut)
{
    m_network.setLoggedIn(true, 1);
    createModel();
    UserPool *pool = m_model->userPool();
    pool->getOrCreateCUser(1)->setPresenceStatus(PresenceStatus::Available);
    pool->getOrCreateCUser(2);
    takeModelEvents();
    // Updates the users the pool already holds. Creating the others here would announce them too
    // and break the count below.
    pool->setPresenceStatuses({{2, PresenceStatus::Away}, {3, PresenceStatus::Away}});
    EXPECT_EQ(takeModelEvents().size(), 1); // user 3 has no CUser and gets none
    EXPECT_TRUE(pool->canBeCUser(1));  // me, in no room
    EXPECT_TRUE(pool->canBeCUser(2));  // a member
    EXPECT_FALSE(pool->canBeCUser(3)); // in no room

    m_model->onLoggedOut();
    // Logging out sets my own user to Offline, but others to Undefined, since nothing is known
    // about them any more.
    EXPECT_EQ(pool->getOrCreateCUser(1)->presenceStatus(), PresenceStatus(PresenceStatus::Offline));
    EXPECT_EQ(pool->getOrCreateCUser(2)->presenceStatus(), PresenceStatus(PresenceStatus::Undefined));
    // Nobody had an intercom summary to lose, so the log-out must not announce one as changed.
    for (const QString &event : takeModelEvents())
        EXPECT_FALSE(event.contains(QStringLiteral("UserIntercomSummaryChanged"))) << event.toStdString();
}

TEST_F(PoolTest, RoomsFollowTheEngine)
{
    createModel();
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 5, 9}));
    EXPECT_TRUE(takeModelEvents().isEmpty());
    m_engine->roomEngine()->deleteRoomByRoomId(5);
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 9}));
    m_engine->roomEngine()->createRoom(engine_test::makeRoom(3), engine_test::makeRelations(3, {2}));
    // A room created later goes to the end, so the list is not kept sorted by id after the first
    // load.
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 9, 3}));
    m_engine->roomEngine()->updateRoom(engine_test::makeRoom(3, RoomType::Public, QStringLiteral("renamed")));
    // An update changes the room in place and must not move it.
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 9, 3}));
    // Room 77 does not exist in the engine, yet the pool makes an object for it.
    m_model->roomPool()->getOrCreateCRoom(77);
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 9, 3, 77}));
    m_model->roomPool()->syncWithEngine();
    // Syncing removes what the engine does not know and leaves the order of the rest alone.
    EXPECT_EQ(roomIds(), (QList<qint64>{2, 9, 3}));
}

TEST_F(PoolTest, RoomSwitchesAndTheSummaryOfMyIntercom)
{
    m_network.setLoggedIn(true, 1);
    createModel();
    RoomPool *pool = m_model->roomPool();
    takeModelEvents();
    pool->findCRoomByRoomId(2)->setScreenSharingEnabled(true);
    pool->findCRoomByRoomId(2)->setScreenSharingEnabled(true);
    // The second call sets the value already in force, so only one event appears.
    EXPECT_EQ(takeModelEvents(), QStringList{"ScreenSharingEnabledChangedModelEvent[..]"});
    pool->setRoomsSearchPhrase(QString());
    EXPECT_EQ(takeModelEvents(), QStringList{"RoomsSearchCriteriaChangedModelEvent[..]"});

    MasterIntercomState listen;
    listen.setListenEnabled(true);
    pool->findCRoomByRoomId(2)->setMasterIntercomState(listen);
    // The switch of the room is announced before the summary of my intercom that results from it.
    EXPECT_EQ(takeModelEvents(),
              (QStringList{"MasterIntercomStateChangedModelEvent[..]", "MyUserIntercomSummaryChangedEvent[..]"}));
    pool->findCRoomByRoomId(2)->setMasterIntercomState(listen);
    EXPECT_TRUE(takeModelEvents().isEmpty());
    MasterIntercomState listenAndTalk = listen;
    listenAndTalk.setTalkEnabled(true);
    pool->findCRoomByRoomId(9)->setMasterIntercomState(listenAndTalk);
    // Room 2 only listens and room 9 listens and talks, so the sums are {2, 9} for listening and
    // {9} for talking.
    EXPECT_EQ(m_model->masterUserIntercomSummary(),
              UserIntercomSummary(1, FlatSet<long long>{2, 9}, FlatSet<long long>{9}, {}, {}));
    takeModelEvents();
    // A change of switches that sums to the same summary is passed on alone.
    MasterIntercomState none;
    pool->findCRoomByRoomId(9)->setMasterIntercomState(listen);
    pool->findCRoomByRoomId(9)->setMasterIntercomState(listenAndTalk);
    takeModelEvents();
    // Room 5 was never switched on, so default switches equal its present state and nothing is
    // announced.
    pool->findCRoomByRoomId(5)->setMasterIntercomState(none);
    EXPECT_TRUE(takeModelEvents().isEmpty());
}

} // namespace
} // namespace model_test

#include "AttachmentEngine.h"
#include "TextMessageEngine.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "misc/DataProcessingSpeedMeter.h"

namespace model_test {
namespace {

TEST_F(PoolTest, UploadProgressHasAMeterOnlyWhileTheViewsShowIt)
{
    // The attachment names message 10 in room 2, so that message is stored first.
    m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(10, 2, 2));
    m_engine->attachmentEngine()->createAttachment(
        Attachment(50, 10, 2, AttachmentState::UploadFromClientToServerInProgress, QStringLiteral("a.bin"), 5000,
                   QByteArray(), AttachmentProperties(), 1000, 1000),
        false);
    createModel();
    AttachmentUploadProgressPool *pool = m_model->attachmentUploadProgressPool();
    pool->updateAttachmentProgress(99, 10);
    // Progress for an attachment the engine does not know leaves no meter and no progress info
    // behind.
    EXPECT_EQ(pool->attachmentUploadSpeedMeter(99), nullptr);
    EXPECT_TRUE(pool->attachmentUploadProgressInfo(99).isNull());

    pool->updateAttachmentProgress(50, 1000);
    ASSERT_NE(pool->attachmentUploadSpeedMeter(50), nullptr);
    // The meter takes its done count from the update and its total from the stored attachment
    // size.
    EXPECT_EQ(pool->attachmentUploadSpeedMeter(50)->bytesDone(), 1000);
    EXPECT_EQ(pool->attachmentUploadSpeedMeter(50)->bytesTotal(), 5000);

    // The state changes in the engine first; the progress update after it then finds an upload
    // that is over, and the meter must be gone.
    m_engine->attachmentEngine()->updateAttachmentState(50, AttachmentState::ReadyForDownloadFromServerToClient);
    pool->updateAttachmentProgress(50, 0);
    EXPECT_EQ(pool->attachmentUploadSpeedMeter(50), nullptr);
    // Runs deletions put off until the event loop while the model still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace model_test

#include "RoomRemoteControlSummary.h"
#include "search/TextMessageSearch.h"
#include "typing/TypingStates.h"

#include "testkit/EventLoopWait.h"

namespace model_test {
namespace {

TEST_F(PoolTest, ARoomsPartsAnnounceOnTheModelAndLogOutClearsRemoteControl)
{
    m_network.setLoggedIn(true, 1);
    createModel();
    CRoom *room = m_model->roomPool()->findCRoomByRoomId(9);
    (void)m_model->unreadTextMessagesSummary(); // settles the deferred first summary
    takeModelEvents();
    room->textMessageSearch()->reset();
    // The room adds its own id: the broadcast names only user 2, but the expected event carries
    // room 9.
    room->remoteTypingStates()->onIncomingTypingStateBroadcast(2, true, 0, 0);
    // The typing event may need turns of the event loop. Waiting for two events before the remote
    // control change keeps the order compared below fixed.
    EXPECT_TRUE(testkit::waitUntil([this] { return m_modelEvents.size() >= 2; }));
    room->roomRemoteControlSummary()->setRemoteControlEnabled(2, FlatSet<qint64>{1});
    EXPECT_EQ(takeModelEvents(), (QStringList{"TextMessageSearchChangedModelEvent[..]",
                                              RemoteTypingStateModelEvent(2, 9, true, 0, 0).toString(),
                                              RoomRemoteControlSummaryChangedModelEvent(9).toString()}));
    m_model->onLoggedOut();
    // Leaves nobody in control of user 2 after the log-out, and the clearing is announced like an
    // ordinary change.
    EXPECT_TRUE(room->roomRemoteControlSummary()->usersInControl(2).isEmpty());
    EXPECT_TRUE(takeModelEvents().contains(RoomRemoteControlSummaryChangedModelEvent(9).toString()));
}

} // namespace
} // namespace model_test
