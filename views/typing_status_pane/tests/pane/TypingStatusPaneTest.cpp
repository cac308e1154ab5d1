/*
 * Checks the pane against real traffic: bob and carol change typing states in their own clients,
 * the server passes them on, and alice's model raises the events that her panes follow. The server
 * is shared by the whole suite, while the three logged-in clients are made anew for each test.
 * Since states arrive asynchronously, expected changes are awaited with a condition, and expected
 * silence is checked after processing events for a fixed time.
 */
#include "TypingStatusPane.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "internationalization/Tr.h"
#include "typing/TypingStates.h"
#include "widgets/animated_indicators/TypingIndicator.h"

#include "testkit/ClientProfile.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the first room of that name, or -1, which callers catch by asserting that the id is
// above 0.
qint64 roomIdByName(Engine *engine, const QString &name)
{
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (room.roomName() == name)
            return room.roomId();
    }
    return -1;
}

// Alice watches; bob and carol type from clients of their own.
class TypingStatusPaneTest : public testkit::ConfigFixture
{
protected:
    // One server serves all tests of the suite, so its counters carry over from test to test and
    // have to be compared with a value read beforehand.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs;
        // resetting clients that were never made does no harm.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        bob = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
        carol = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("carol"));
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        ASSERT_TRUE(carol->loginAndWaitForFirstSync());
        general = roomIdByName(alice->engine(), QStringLiteral("General"));
        ASSERT_GT(general, 0);
        topic = alice->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(general).textMessageId();
        ASSERT_GT(topic, 0);
        // A second message to serve as a parent, so that typing in one discussion can be told from
        // typing in another.
        otherTopic = alice->engine()->textMessageEngine()->findPreviousTextMessageInRoom(topic).textMessageId();
        ASSERT_GT(otherTopic, 0);
    }

    void TearDown() override
    {
        // The display language is global, so it is put back for the tests that expect English
        // texts.
        Tr::setDisplayLanguage(Tr::English);
        // The clients go before the base fixture is torn down, as alice was built on its
        // configuration.
        carol.reset();
        bob.reset();
        alice.reset();
        ConfigFixture::TearDown();
    }

    // Plays the part of the client's message editor. The call returns before alice's side has
    // heard of the change, so a test has to wait for the effect. The parent id is that of a
    // message, 0 for the room itself, or -1 for typing without a parent.
    static void type(testkit::ClientProfile &client, qint64 roomId, bool isTyping, qint64 parentTextMessageId)
    {
        client.model()->roomPool()->getOrCreateCRoom(roomId)->localTypingStates()
            ->onTypingStateChangedInLocalTextMessageEditor(isTyping, -1, parentTextMessageId);
    }

    QString displayName(const QString &userName) const
    {
        return alice->engine()->userEngine()->findUserByUserName(userName).displayName();
    }

    qint64 userId(const QString &userName) const
    {
        return alice->engine()->userEngine()->findUserByUserName(userName).userId();
    }

    // The panes in these tests are never shown, so isVisible would be false for the indicator in
    // any case. isHidden instead reflects what the pane last set with hide or setVisible.
    static bool isIndicatorShown(const TypingStatusPane &pane)
    {
        for (QObject *child : pane.children()) {
            if (auto *indicator = dynamic_cast<TypingIndicator *>(child))
                return !indicator->isHidden();
        }
        return false;
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bob;
    std::unique_ptr<testkit::ClientProfile> carol;
    qint64 general = -1;
    qint64 topic = -1;
    qint64 otherTopic = -1;
};

testkit::ServerFixture *TypingStatusPaneTest::s_server = nullptr;

TEST_F(TypingStatusPaneTest, OneThenTwoUsersInAscendingIdOrderThenNobody)
{
    TypingStatusPane pane(general, 0, alice->model(), nullptr);
    // The expected texts are bob, both, carol and nobody, so the count goes 1, 2, 3, 4.
    QSignalSpy changed(&pane, &TypingStatusPane::changed);
    EXPECT_FALSE(pane.isActive());
    EXPECT_FALSE(isIndicatorShown(pane));

    type(*bob, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.isActive(); }));
    EXPECT_EQ(pane.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" is typing"));
    EXPECT_TRUE(isIndicatorShown(pane));
    EXPECT_EQ(changed.count(), 1);

    type(*carol, general, true, 0);
    // The ids are compared at run time, so the test does not depend on which of the two users has
    // the lower one.
    const bool bobFirst = userId(QStringLiteral("bob")) < userId(QStringLiteral("carol"));
    const QString first = displayName(bobFirst ? QStringLiteral("bob") : QStringLiteral("carol"));
    const QString second = displayName(bobFirst ? QStringLiteral("carol") : QStringLiteral("bob"));
    const QString both = first + QStringLiteral(", ") + second + QStringLiteral(" are typing");
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.text() == both; })) << pane.text().toStdString();
    EXPECT_EQ(changed.count(), 2);

    type(*bob, general, false, 0);
    // The leading space and "is" tell the singular from " are typing", so this waits until one
    // name is left.
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.text().endsWith(QStringLiteral(" is typing")); }));
    EXPECT_EQ(pane.text(), displayName(QStringLiteral("carol")) + QStringLiteral(" is typing"));
    type(*carol, general, false, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return !pane.isActive(); }));
    EXPECT_TRUE(pane.text().isEmpty());
    EXPECT_FALSE(isIndicatorShown(pane));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(TypingStatusPaneTest, ADiscussionPaneShowsItsDiscussionAndTypingWithoutParent)
{
    TypingStatusPane discussion(general, topic, alice->model(), nullptr);
    // The -5 stands for any id of 0 or below, and makes this the pane of the room itself.
    TypingStatusPane room(general, -5, alice->model(), nullptr);

    // In another discussion: neither pane.
    type(*carol, general, true, otherTopic);
    // Nothing should change here, so there is no condition to wait for; the event gets 300 ms to
    // arrive instead.
    testkit::processEventsFor(300);
    EXPECT_FALSE(discussion.isActive());

    type(*bob, general, true, topic);
    ASSERT_TRUE(testkit::waitUntil([&] { return discussion.isActive(); }));
    EXPECT_EQ(discussion.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" is typing"));
    // Bob's event has reached alice by now, so an empty room pane shows that typing with a parent
    // was kept out, for carol's earlier event as well.
    EXPECT_FALSE(room.isActive());

    // Bob also types without a parent: still named once. The server passes on one start
    // of a user and room a second.
    const int typingStates = s_server->receivedMessageCount(client_server_protocol::NetworkMessageType::TypingStateBroadcast);
    type(*bob, general, true, -1);
    // The server must have received the new start before its clock moves. If the clock went first,
    // the start could still fall within the second in which it is held back.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return s_server->receivedMessageCount(client_server_protocol::NetworkMessageType::TypingStateBroadcast)
            > typingStates;
    }));
    s_server->clock().advance(1000);
    s_server->dropIdleConnections();
    // An event without a parent reaches both panes. The discussion then finds bob under its own
    // parent and without one, and names him once because duplicate ids are dropped; carol, in the
    // other discussion, stays out.
    ASSERT_TRUE(testkit::waitUntil([&] { return room.isActive(); }));
    EXPECT_EQ(discussion.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" is typing"));
    EXPECT_EQ(room.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" is typing"));
}

TEST_F(TypingStatusPaneTest, AnotherDisplayLanguage)
{
    // The language is set before any text is composed, since the texts are looked up at that
    // moment.
    Tr::setDisplayLanguage(Tr::German);
    TypingStatusPane pane(general, 0, alice->model(), nullptr);
    type(*bob, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.isActive(); }));
    EXPECT_EQ(pane.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" tippt"));
    type(*carol, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.text().endsWith(QStringLiteral(" tippen")); }));
    // Changing the language does not touch the shown line; carol's stop below causes it to be
    // composed again. The Vietnamese entries in the text table are null pointers, so the English
    // text is expected.
    Tr::setDisplayLanguage(Tr::Vietnamese);
    type(*carol, general, false, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.text().endsWith(QStringLiteral(" is typing")); }));
}

TEST_F(TypingStatusPaneTest, EventsOfOtherRoomsAndUnchangedTextsAnnounceNothing)
{
    TypingStatusPane pane(general, 0, alice->model(), nullptr);
    QSignalSpy changed(&pane, &TypingStatusPane::changed);
    const qint64 design = roomIdByName(alice->engine(), QStringLiteral("Design"));
    ASSERT_GT(design, 0);
    // The pane belongs to General, so handle drops an event of Design at the room comparison and
    // emits nothing.
    type(*bob, design, true, 0);
    testkit::processEventsFor(300);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(pane.isActive());

    type(*bob, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; }));
    // A renewal of the same state gives the same text.
    bob->model()->roomPool()->getOrCreateCRoom(general)->localTypingStates()->findTypingState(
        bob->model()->myUserId(), -1, 0)->emitPositiveTypingStateModelEvent();
    // If the renewal reaches the pane, handle composes the line again and finds it equal to the
    // old one, so the count stays at 1.
    testkit::processEventsFor(300);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TypingStatusPaneTest, UnknownRoomsAndUsersAreLoggedAndLeftOut)
{
    // A remote state of a user the engine does not hold, beside bob's.
    TypingStatusPane pane(general, 0, alice->model(), nullptr);
    type(*bob, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return pane.isActive(); }));
    testkit::LogCapture log;
    // The state is put straight into alice's model, past the server, so user 987654 need not exist
    // anywhere.
    alice->model()->roomPool()->getOrCreateCRoom(general)->remoteTypingStates()->onIncomingTypingStateBroadcast(
        987654, true, -1, 0);
    // The logged line proves that the pane has composed its text with the unknown user present, so
    // the check that bob alone is named comes after the event, not before it.
    ASSERT_TRUE(testkit::waitUntil([&] { return log.contains(QStringLiteral("User not found by userId=987654.")); }));
    EXPECT_EQ(pane.text(), displayName(QStringLiteral("bob")) + QStringLiteral(" is typing"));

    // No event comes for room 424242, so composeWhoIsTypingText is called directly. Building the
    // pane does not look the room up.
    TypingStatusPane nowhere(424242, 0, alice->model(), nullptr);
    EXPECT_TRUE(nowhere.composeWhoIsTypingText().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=424242.")));
}

TEST_F(TypingStatusPaneTest, APaneMadeWhileUsersTypeWaitsForTheNextEvent)
{
    type(*bob, general, true, 0);
    // The watcher tells when bob's typing has reached alice's model. A pane made after that has
    // missed the event, and the constructor does not read the current states.
    TypingStatusPane watcher(general, 0, alice->model(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return watcher.isActive(); }));
    TypingStatusPane late(general, 0, alice->model(), nullptr);
    EXPECT_FALSE(late.isActive());
    // Any matching event will do: the late pane then composes its line from all the states held at
    // that time, not just from carol's.
    type(*carol, general, true, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return late.isActive(); }));
}

} // namespace
