// The intercom per room and per profile over a model on a real engine.
#include "../fixtures/ModelFixture.h"

#include "ModelEvents.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "ModelUtil.h"
#include "intercom/IntercomState.h"

#include <QPointer>

namespace model_test {
namespace {

// Checks how intercom summaries of users and the switches of my own rooms combine into room
// summaries, audio and video routes and the list of callable users. The fixture stores three
// users, puts them all in room 5 and only users 1 and 2 in room 7, and logs in as user 1 before
// the model is made. Tests then push state in through CUser and CRoom setters and read it back
// from the room or from a watcher. The last test needs no model and covers the switch object
// alone.
class IntercomStateTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (const qint64 userId : {1, 2, 3})
            m_engine->userEngine()->createUser(engine_test::makeUser(userId, QStringLiteral("user%1").arg(userId)));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1, 2, 3}));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(7), engine_test::makeRelations(7, {1, 2}));
        m_network.setLoggedIn(true, 1);
        createModel(QStringLiteral("user1"));
    }

    CUser *user(qint64 userId) { return m_model->userPool()->getOrCreateCUser(userId); }
    // Fills only the listening and talking sets and leaves the last two empty, so a summary built
    // here can open an audio route but no video route.
    static UserIntercomSummary listening(qint64 userId, FlatSet<long long> rooms, FlatSet<long long> talking = {})
    {
        return UserIntercomSummary(userId, rooms, talking, {}, {});
    }
};

TEST_F(IntercomStateTest, ARoomsSummaryFollowsTheChangesThatTouchIt)
{
    CRoom *room = m_model->roomPool()->findCRoomByRoomId(5);
    EXPECT_FALSE(room->roomIntercomSummary().isActive());
    // Empties the recorded events, so that the one checked below can only stem from the summary
    // set next.
    takeModelEvents();
    user(2)->setUserIntercomSummary(listening(2, {5}, {5}));
    EXPECT_EQ(room->roomIntercomSummary().listenInRoomUserIds(), FlatSet<qint64>{2});
    EXPECT_EQ(room->roomIntercomSummary().talkToRoomUserIds(), FlatSet<qint64>{2});
    EXPECT_TRUE(room->roomIntercomSummary().isActive());
    EXPECT_TRUE(takeModelEvents().contains(RoomIntercomSummaryChangedModelEvent(5).toString()));
    // User 3 belongs to room 5 as well but listens in room 7, so room 5 must still list user 2
    // alone.
    user(3)->setUserIntercomSummary(listening(3, {7}));
    EXPECT_EQ(room->roomIntercomSummary().listenInRoomUserIds(), FlatSet<qint64>{2});
}

TEST_F(IntercomStateTest, RoutesNeedSomebodyReceivingWhatITalkTo)
{
    IntercomRoutesWatcher *routes = IntercomRoutesWatcher::instance(m_model);
    // A second request for the same model returns the same watcher, so its signal can be connected
    // once and shared.
    EXPECT_EQ(IntercomRoutesWatcher::instance(m_model), routes);
    int changes = 0;
    QObject::connect(routes, &IntercomRoutesWatcher::changed, [&changes] { ++changes; });
    MasterIntercomState talk;
    talk.setTalkEnabled(true);
    m_model->roomPool()->findCRoomByRoomId(5)->setMasterIntercomState(talk);
    EXPECT_TRUE(ModelUtil::isTalkToAnyRoomEnabled(m_model));
    user(2)->setUserIntercomSummary(listening(2, {7}));
    EXPECT_FALSE(routes->hasAudioRoutes());
    user(2)->setUserIntercomSummary(listening(2, {5}));
    EXPECT_TRUE(routes->hasAudioRoutes());
    EXPECT_FALSE(routes->hasVideoRoutes());
    // Two summaries were set, but the routes switched only once, from none to audio, and changed
    // follows the routes and not the summaries.
    EXPECT_EQ(changes, 1);
}

// A watcher made after the summaries are known starts from them, and follows my own
// state as much as the others'.
TEST_F(IntercomStateTest, RoutesFollowMyStateAndStartFromWhatIsKnown)
{
    // The room sits in the fourth argument, the set that pairs with my video stream; the listening
    // set stays empty, which is why no audio route appears below.
    user(2)->setUserIntercomSummary(UserIntercomSummary(2, {}, {}, {5}, {}));
    MasterIntercomState stream;
    stream.setVideoStreamEnabled(true);
    m_model->roomPool()->findCRoomByRoomId(5)->setMasterIntercomState(stream);
    // The watcher is first requested here, after both states are set, so it has no later change to
    // learn them from.
    IntercomRoutesWatcher *routes = IntercomRoutesWatcher::instance(m_model);
    EXPECT_TRUE(routes->hasVideoRoutes());
    EXPECT_FALSE(routes->hasAudioRoutes());
    int changes = 0;
    QObject::connect(routes, &IntercomRoutesWatcher::changed, [&changes] { ++changes; });
    // Default switches end my stream, and the route must go although user 2's summary is
    // untouched.
    m_model->roomPool()->findCRoomByRoomId(5)->setMasterIntercomState(MasterIntercomState());
    EXPECT_FALSE(routes->hasVideoRoutes());
    EXPECT_EQ(changes, 1);
}

TEST_F(IntercomStateTest, CallableUsersAreLoggedInAndNotListening)
{
    CallebleUsersWatcher *watcher = CallebleUsersWatcher::instance(5, m_model);
    EXPECT_EQ(CallebleUsersWatcher::instance(5, m_model), watcher);
    // No presence has been set yet, so nobody counts as logged in.
    EXPECT_TRUE(watcher->callebleUserIds().isEmpty());
    user(2)->setPresenceStatus(PresenceStatus::Away);
    user(3)->setPresenceStatus(PresenceStatus::Available);
    // User 1 is me, so being available does not put this user on the list below.
    user(1)->setPresenceStatus(PresenceStatus::Available);
    EXPECT_EQ(watcher->callebleUserIds(), (FlatSet<qint64>{2, 3}));
    // Listening in room 5 takes user 3 off the list of that room, while user 2, who is merely
    // away, stays.
    user(3)->setUserIntercomSummary(listening(3, {5}));
    EXPECT_EQ(watcher->callebleUserIds(), FlatSet<qint64>{2});
    user(2)->setPresenceStatus(PresenceStatus::Offline);
    EXPECT_TRUE(watcher->callebleUserIds().isEmpty());

    // QPointer turns null when its object is destroyed, so the end of the watcher can be seen
    // without touching freed memory.
    QPointer<CallebleUsersWatcher> old = watcher;
    m_engine->roomEngine()->deleteRoomByRoomId(5);
    // Deferred deletions wait for an event loop, which the test does not run, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // Asking again for the deleted room still yields a watcher, so callers get no null here.
    EXPECT_NE(CallebleUsersWatcher::instance(5, m_model), nullptr);
}

TEST(MasterIntercomStateTest, SwitchesAndText)
{
    MasterIntercomState state;
    EXPECT_EQ(state, MasterIntercomState());
    state.setListenTalkWatchStreamEnabled(true, false, true, false);
    EXPECT_NE(state, MasterIntercomState());
    // The comparison is exact, so renaming a member in the text or reordering the switches breaks
    // it.
    EXPECT_EQ(state.toString(), QStringLiteral("QString MasterIntercomState[m_isListenEnabled=true, m_isTalkEnabled=false, "
                                               "m_isWatchVideoEnabled=true, m_isVideoStreamEnabled=false]"));
}

} // namespace
} // namespace model_test
