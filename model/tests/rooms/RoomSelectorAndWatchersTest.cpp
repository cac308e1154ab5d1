// My rooms in sections by latest activity, the per-room watchers and the private room peer.
#include "../fixtures/ModelFixture.h"

#include "ModelEvents.h"
#include "ModelUtil.h"
#include "RoomEngine.h"
#include "RoomWatchers.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "UserToRoomRelationEngine.h"
#include "internationalization/Tr.h"
#include "room_selector/RoomSelector.h"

#include "testkit/LogCapture.h"

namespace model_test {
namespace {

// Exercises room sorting, the per-room watchers and the private peer lookup over real engines:
// tests write rooms, relations and messages through m_engine and read the outcome through m_model.
// User 1 is the logged-in user and so the one meant by "my" in the selectors. Some tests call
// createModel before they write rooms and others after, so neither order may be assumed when a
// helper is changed.
class RoomsTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (const qint64 userId : {1, 2, 3})
            m_engine->userEngine()->createUser(engine_test::makeUser(userId, QStringLiteral("user%1").arg(userId)));
        m_network.setLoggedIn(true, 1);
    }

    // Passes one time for both time arguments of the room, so a room without messages sorts by
    // createdUtcMillis.
    void createRoom(qint64 roomId, RoomType::Value type, qint64 createdUtcMillis, std::initializer_list<qint64> members,
                    bool pinned = false, bool archived = false)
    {
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : members) {
            UserToRoomRelationProperties properties;
            // Pinned and archived belong to a member's relation and not to the room, so only user
            // 1's relation carries them.
            if (userId == 1) {
                properties.setPinned(pinned);
                properties.setArchived(archived);
            }
            relations.append(UserToRoomRelation(userId, roomId, properties));
        }
        m_engine->roomEngine()->createRoom(Room(roomId, type, QStringLiteral("r%1").arg(roomId), RoomProperties(),
                                                createdUtcMillis, createdUtcMillis),
                                           UserToRoomRelationSet(relations));
    }

    // User 1 writes each message. A parent of 0 makes a top-level message, any other value a
    // comment on that message.
    void addMessage(qint64 id, qint64 roomId, qint64 createdUtcMillis, qint64 parent = 0)
    {
        m_engine->textMessageEngine()->createTextMessage(
            engine_test::makeTextMessage(id, 1, roomId, parent, createdUtcMillis));
    }

    // Builds a new selector per call, so the ids reflect the model at that moment.
    QList<qint64> sortedIds() const
    {
        QList<qint64> ids;
        for (const auto &data : RoomSelector(m_model).mySortedByLastTextMessageCreationTimeRoomsData())
            ids.append(data.roomId);
        return ids;
    }
};

TEST_F(RoomsTest, RoomsAreSortedByLatestActivityAndTiesKeepTheRoomIdOrder)
{
    createModel(QStringLiteral("user1"));
    EXPECT_TRUE(sortedIds().isEmpty());
    EXPECT_TRUE(RoomSelector(m_model).mySortedByLastTextMessageCreationTimeRoomsByRoomSection().roomIds().isEmpty());
    createRoom(7, RoomType::Public, 1000, {1});
    createRoom(4, RoomType::Public, 1000, {1});
    // Both rooms have time 1000 and no message. Room 7 was created first, yet 4 leads, so ties go
    // by ascending id and not by insertion.
    EXPECT_EQ(sortedIds(), (QList<qint64>{4, 7}));
    addMessage(100, 4, 5000);
    createRoom(9, RoomType::Public, 6000, {1}); // no message, created after room 4's last one
    // The keys are now 6000 for room 9 (its creation), 5000 for room 4 (its message) and 1000 for
    // room 7.
    EXPECT_EQ(sortedIds(), (QList<qint64>{9, 4, 7}));
    addMessage(101, 7, 7000);
    addMessage(102, 4, 9000, 100); // a comment does not count
    // Room 7 rises to 7000 and room 9 stays at 6000. Room 4 stays at 5000, as message 102 has a
    // parent; counted, its 9000 would have put room 4 first.
    EXPECT_EQ(sortedIds(), (QList<qint64>{7, 9, 4}));
    createRoom(11, RoomType::Public, 1, {2}); // not mine
    EXPECT_EQ(sortedIds(), (QList<qint64>{7, 9, 4}));
}

TEST_F(RoomsTest, SectionsPinnedPrivateGroupArchived)
{
    createModel(QStringLiteral("user1"));
    // Carries both flags to settle which wins: the room must land in Archived and be absent from
    // Pinned.
    createRoom(1, RoomType::Public, 1000, {1}, true, true); // pinned and archived
    createRoom(2, RoomType::Private, 2000, {1, 2}, true);
    createRoom(3, RoomType::Private, 3000, {1, 3});
    createRoom(4, RoomType::Public, 4000, {1});
    const SortedRoomsBySection sorted = RoomSelector(m_model).mySortedByLastTextMessageCreationTimeRoomsByRoomSection();
    EXPECT_EQ(sorted.roomIdsBySection.value(RoomSection::Archived), QList<qint64>{1});
    EXPECT_EQ(sorted.roomIdsBySection.value(RoomSection::Pinned), QList<qint64>{2});
    // Sections come before time: pinned 2, private 3, group 4, archived 1. Time alone would give
    // 4, 3, 2, 1.
    EXPECT_EQ(sorted.roomIds(), (QList<qint64>{2, 3, 4, 1}));
    // Grouping by type ignores both flags: private rooms 3 and 2, newest first, then public rooms
    // 4 and 1.
    EXPECT_EQ(RoomSelector(m_model).mySortedByLastTextMessageCreationTimeRoomsByRoomType().roomIds(),
              (QList<qint64>{3, 2, 4, 1}));

    testkit::LogCapture log;
    // The one-argument form answers an unknown number with Pinned and a log entry. The form with a
    // target returns false and leaves the target as it was.
    EXPECT_EQ(RoomSection::fromInt(4), RoomSection(RoomSection::Pinned));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected value:")));
    RoomSection target(RoomSection::Group);
    EXPECT_FALSE(RoomSection::fromInt(4, &target));
    EXPECT_EQ(target, RoomSection(RoomSection::Group));
    Tr::setDisplayLanguage(Tr::Vietnamese);
    EXPECT_EQ(RoomSection(RoomSection::Group).displayName(), QStringLiteral("Group"));
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(RoomSection(RoomSection::Pinned).displayName(), QStringLiteral("Fixiert"));
    // The display language is static state that outlasts this test, so it is put back for those
    // that run after it.
    Tr::setDisplayLanguage(Tr::English);
}

TEST_F(RoomsTest, OnlineMembersOfARoom)
{
    createRoom(5, RoomType::Public, 1000, {1, 2});
    createModel(QStringLiteral("user1"));
    InRoomOnlineUsersWatcher *watcher = InRoomOnlineUsersWatcher::instance(5, m_model);
    // Instances are shared per room: a second request for room 5 yields the same pointer, and room
    // 6 gets its own although no such room was created here.
    EXPECT_EQ(InRoomOnlineUsersWatcher::instance(5, m_model), watcher);
    EXPECT_NE(InRoomOnlineUsersWatcher::instance(6, m_model), watcher);
    QList<QPair<FlatSet<qint64>, FlatSet<qint64>>> changes;
    QObject::connect(watcher, &InRoomOnlineUsersWatcher::changed,
                     [&changes](const FlatSet<qint64> &now, const FlatSet<qint64> &old) { changes.append({now, old}); });
    EXPECT_TRUE(watcher->onlineUserIds().isEmpty());
    m_model->userPool()->getOrCreateCUser(2)->setPresenceStatus(PresenceStatus::Available);
    m_model->userPool()->getOrCreateCUser(2)->setPresenceStatus(PresenceStatus::Away);
    // Available and Away both count as online, so the second status change leaves the set at {2}
    // and emits nothing. The assertion is fatal because at(0) below needs an entry.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).first, FlatSet<qint64>{2});
    EXPECT_TRUE(changes.at(0).second.isEmpty());
    // User 3 is not yet a member, so coming online changes nothing for room 5. The relation
    // created next brings the user into the set.
    m_model->userPool()->getOrCreateCUser(3)->setPresenceStatus(PresenceStatus::Available);
    m_engine->userToRoomRelationEngine()->createUserToRoomRelation(UserToRoomRelation(3, 5, {}));
    EXPECT_EQ(watcher->onlineUserIds(), (FlatSet<qint64>{2, 3}));
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(2, 5);
    EXPECT_EQ(watcher->onlineUserIds(), FlatSet<qint64>{3});
    // The three changes are {} to {2}, {2} to {2, 3} on joining, and {2, 3} to {3} when user 2's
    // relation goes.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(RoomsTest, PrivateRoomPeer)
{
    createRoom(5, RoomType::Public, 1000, {1, 2});
    createRoom(6, RoomType::Private, 1000, {1, 2});
    createRoom(7, RoomType::Private, 1000, {1});
    createModel(QStringLiteral("user1"));
    testkit::LogCapture log;
    EXPECT_EQ(ModelUtil::privateRoomPeer(6, m_model).userId(), 2);
    // A room of the wrong type gives a null user and a log entry, not the other member.
    EXPECT_TRUE(ModelUtil::privateRoomPeer(5, m_model).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Private room expected")));
    EXPECT_TRUE(ModelUtil::privateRoomPeer(7, m_model).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("It's only my user in the room.")));
    EXPECT_TRUE(ModelUtil::privateRoomPeer(99, m_model).isNull());
}

TEST_F(RoomsTest, DisplayNameChangesOfMyRoom)
{
    createRoom(6, RoomType::Private, 1000, {1, 2});
    createModel(QStringLiteral("user1"));
    RoomDisplayNameWatcher *watcher = RoomDisplayNameWatcher::instance(6, m_model);
    int changes = 0;
    QObject::connect(watcher, &RoomDisplayNameWatcher::changed, [&changes] { ++changes; });
    (void)m_model->roomDisplayName(6);
    // Neither call matches the watcher's pair of room 6 and user 1: the first names another user,
    // the second another room. Both must be ignored.
    watcher->onRoomDisplayNameChanged(6, 2);
    watcher->onRoomDisplayNameChanged(5, 1);
    EXPECT_EQ(changes, 0);
    // User 2 is the peer in private room 6, so the new user name changes the room's display name
    // for user 1.
    m_engine->userEngine()->updateUser(engine_test::makeUser(2, QStringLiteral("renamed")));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace model_test
