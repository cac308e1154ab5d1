/*
 * Gives view tests a ready-made local account whose data they write directly. One server is shared
 * by the tests of a suite, while SetUp() builds a new profile for each test, stores three users,
 * waits until the model knows who it belongs to and only then initialises the view context. The
 * helpers then write rooms, relations and messages through the engines of that profile, and the
 * current room through its settings. TearDown() destroys the profile before the base fixture's own
 * teardown.
 */
#pragma once

// Alice's profile with its view context, never logged in: users, rooms, memberships and
// messages are stored straight into her engine over a temporary SQLite file; settings go
// to a real INI file. The shell's core actions are stand-ins; no menu maker.

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/StandInActions.h"
#include "testkit/ViewClientProfile.h"

#include <QStringList>
#include <QThreadPool>

#include <ostream>

#include <memory>

// Lists of texts print as their items, in tests that compare them.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace testkit {


class LocalRoomsFixture : public ConfigFixture
{
protected:
    // SetUp() stores the users under these ids and the room helpers build memberships from them,
    // so a test's own peers need other ids.
    static constexpr qint64 AliceId = 101;
    static constexpr qint64 BobId = 102;
    static constexpr qint64 CarolId = 103;

    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The order matters: config sections are registered before the profile is built from config(),
    // and the context is initialised after the model has its user.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        registerConfigSections();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        for (const auto &[id, name] : {std::pair{AliceId, "alice"}, std::pair{BobId, "bob"}, std::pair{CarolId, "carol"}})
            engine()->userEngine()->createUser(User(id, QString::fromLatin1(name), QStringLiteral("hash"),
                                                    UserStatus::Active, false, UserProperties(), 1000, 1000));
        // The model learns its user through the event loop, not from createUser() directly. On a
        // time-out the assertion leaves SetUp() at once, so coreActions stays null and GoogleTest
        // skips the test body but still runs TearDown().
        ASSERT_TRUE(testkit::waitUntil([&] { return model()->myUserId() == AliceId; }));
        coreActions = new testkit::StandInCoreActions(context());
        context()->init(coreActions, nullptr);
    }

    void TearDown() override
    {
        // The profile goes first, then tasks still running in the global thread pool are waited
        // for, so that none of them overlaps the base class's teardown.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // Sections of the views under test, registered before the profile is built.
    virtual void registerConfigSections() {}

    // These accessors go through alice, so they may be used only between its creation in SetUp()
    // and its reset in TearDown().
    ViewContext *context() const { return alice->viewContext(); }
    Model *model() const { return alice->model(); }
    Engine *engine() const { return alice->engine(); }
    Profile *profile() const { return alice->profile(); }

    // Builds fresh properties and sets all three flags: relationProperties(true, false) means
    // pinned, not archived and not muted, whatever the room's relation held before.
    static UserToRoomRelationProperties relationProperties(bool pinned, bool archived, bool muted = false)
    {
        UserToRoomRelationProperties properties;
        properties.setPinned(pinned);
        properties.setArchived(archived);
        properties.setNotificationsMuted(muted);
        return properties;
    }

    // Alice and Bob become the members. `mine` applies to Alice's side only; Bob gets default
    // properties. The creation time also serves as the update time.
    void addPublicRoom(qint64 roomId, const QString &name, qint64 createdMillis = 1000,
                       const UserToRoomRelationProperties &mine = UserToRoomRelationProperties())
    {
        engine()->roomEngine()->createRoom(
            Room(roomId, RoomType::Public, name, RoomProperties(), createdMillis, createdMillis),
            UserToRoomRelationSet({UserToRoomRelation(AliceId, roomId, mine),
                                   UserToRoomRelation(BobId, roomId, UserToRoomRelationProperties())}));
    }

    // A private room is stored without a name; its members are Alice and the peer, who should be
    // one of the users stored by SetUp() or added by the test.
    void addPrivateRoom(qint64 roomId, qint64 peerId, qint64 createdMillis = 1000,
                        const UserToRoomRelationProperties &mine = UserToRoomRelationProperties())
    {
        engine()->roomEngine()->createRoom(
            Room(roomId, RoomType::Private, QString(), RoomProperties(), createdMillis, createdMillis),
            UserToRoomRelationSet({UserToRoomRelation(AliceId, roomId, mine),
                                   UserToRoomRelation(peerId, roomId, UserToRoomRelationProperties())}));
    }

    void setMyRelation(qint64 roomId, const UserToRoomRelationProperties &properties)
    {
        engine()->userToRoomRelationEngine()->updateUserToRoomRelation(UserToRoomRelation(AliceId, roomId, properties));
    }

    // Only builds the message; addMessages() stores it. Room comes before user here, but the
    // TextMessage constructor takes the user first, so take care when changing either list.
    TextMessage message(qint64 id, qint64 roomId, qint64 userId, const QString &text, qint64 createdMillis,
                        qint64 parentId = 0)
    {
        return TextMessage(id, userId, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                           TextMessageProperties(), createdMillis, createdMillis);
    }

    void addMessages(const QList<TextMessage> &messages)
    {
        engine()->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messages));
    }

    // Reads the whole section, changes one field and writes it back, so the section's other
    // settings keep their values.
    void setCurrentRoom(qint64 roomId)
    {
        MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(profile());
        config.m_currentRoomId = roomId;
        config.saveTo(profile());
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    testkit::StandInCoreActions *coreActions = nullptr;
};

// Inline, so that several test sources can include this header without defining the pointer twice.
inline testkit::ServerFixture *LocalRoomsFixture::s_server = nullptr;

} // namespace testkit
