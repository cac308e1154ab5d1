/*
 * Plays out calls between several logged-in users and checks who is told what, and who counts as
 * being on the line. A call starts with dialing, which makes the callees ring; accepting puts both
 * sides on the line, while declining, cancelling, hanging up, losing the last session or a timeout
 * ends things. A response tells the sender only whether the request was accepted, and what happens
 * to others arrives as events. The helpers take the events they expect out of the clients' queues,
 * which is what lets a later check for the absence of call events mean something.
 */
#include "call/AcceptIncomingCallRequest.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndedEvent.h"
#include "call/CancelOutgoingDialingRequest.h"
#include "call/EndCallRequest.h"
#include "call/IncomingDialingStartedEvent.h"
#include "call/StartOutgoingDialingRequest.h"
#include "core/Request.h"
#include "impl/CallRelay.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace csp = client_server_protocol;
using ombrix_server_impl::CallRelay;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// Each test gets a new fixture, so no call or dialing carries over from one test to the next.
class CallTest : public ::testing::Test
{
protected:
    // Alice, bob and carol log in once each, so a test begins with three logged-in connections.
    // Some tests wait for exact counts and rely on this.
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        general = idOf("room", "General");
        design = idOf("room", "Design");
        operations = idOf("room", "Operations");
        alice = login("alice");
        bob = login("bob");
        carol = login("carol");
        ASSERT_TRUE(alice && bob && carol);
    }

    // Both arguments go into the statement as they stand, so pass plain names without quotes. A
    // missing row gives -1, not a failure.
    qint64 idOf(const char *table, const char *name)
    {
        const auto rows = server.querySql(
            QStringLiteral("SELECT id FROM %1 WHERE name = '%2'").arg(QLatin1String(table), QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    std::unique_ptr<ProtocolClient> login(const char *name) { return server.loggedInClient(QString::fromLatin1(name)); }

    // Sends the request and returns the error text of its response ("" for success).
    template<typename Response>
    QString request(ProtocolClient &client, const csp::Request &request)
    {
        // The empty string means success, so tests compare with QString(). A missing response gets
        // a text of its own and fails such a comparison.
        client.send(request);
        const auto response = client.waitFor<Response>();
        if (!response)
            return QStringLiteral("no response");
        return response->error().hasError() ? response->error().errorText() : QString();
    }

    // Success means the dialing request was accepted, not that somebody rings. A callee who cannot
    // be reached is reported to the caller by a CallEndedEvent.
    QString dial(ProtocolClient &caller, qint64 roomId, const QList<qint64> &callees)
    {
        return request<csp::StartOutgoingDialingResponse>(
            caller, csp::StartOutgoingDialingRequest(csp::Request::nextRequestId(), roomId, FlatSet<qint64>(callees)));
    }
    // Names the callees to withdraw, so part of a group dialing can be cancelled. It succeeds even
    // when nothing is left to cancel.
    QString cancel(ProtocolClient &caller, qint64 roomId, const QList<qint64> &callees)
    {
        return request<csp::CancelOutgoingDialingResponse>(
            caller, csp::CancelOutgoingDialingRequest(csp::Request::nextRequestId(), roomId, FlatSet<qint64>(callees)));
    }
    // A dialing is found by the room and its caller. Without one still open, the request is
    // refused.
    QString accept(ProtocolClient &callee, qint64 roomId, qint64 callerUserId)
    {
        return request<csp::AcceptIncomingCallResponse>(
            callee, csp::AcceptIncomingCallRequest(csp::Request::nextRequestId(), roomId, callerUserId));
    }
    // Serves both for declining and for hanging up; the reason tells them apart. A decline passes
    // the id of the one who dialed, a hang-up the id of the one who leaves.
    QString endCall(ProtocolClient &client, qint64 roomId, qint64 callerUserId, csp::CallEndReason reason)
    {
        return request<csp::EndCallResponse>(
            client, csp::EndCallRequest(csp::Request::nextRequestId(), roomId, callerUserId, reason));
    }

    // Whether the callee is on the line somewhere, as a probe that calls it in General
    // finds; a callee that rings instead is let go again.
    bool isBusy(ProtocolClient &callee)
    {
        // Admin logs in at the first probe and not in SetUp, so that tests counting connections
        // see three until then. Wait for such counts before calling isBusy.
        if (!admin)
            admin = login("admin");
        EXPECT_EQ(dial(*admin, general, {callee.userId()}), QString());
        // The round trip brings in what the server sent before its reply, so a busy report is in
        // the queue by now and its absence means the callee rings.
        EXPECT_TRUE(admin->roundTrip());
        if (admin->hasQueued(csp::NetworkMessageType::CallEndedEvent)) {
            const auto ended = admin->waitFor<csp::CallEndedEvent>();
            // An end for another reason, such as a callee who is not logged in, counts as not
            // busy.
            return ended && ended->callEndReason() == csp::CallEndReason::CalleeIsBusy;
        }
        // Ringing, cancelling and reading the end event leave this callee session's queue without
        // traces of the probe, so it does not disturb a later expectNoCallEvents. The callee must
        // be a member of General for this to work.
        EXPECT_TRUE(callee.waitFor<csp::IncomingDialingStartedEvent>());
        EXPECT_EQ(cancel(*admin, general, {callee.userId()}), QString());
        EXPECT_TRUE(callee.waitFor<csp::CallEndedEvent>());
        return false;
    }

    // The next CallEndedEvent of the client, checked field by field.
    void expectEnded(ProtocolClient &client, qint64 roomId, qint64 enderUserId, csp::CallEndReason reason,
                     qint64 callerUserId)
    {
        // An ASSERT in a helper leaves the helper but not the test, so the caller goes on after a
        // missing event.
        const auto event = client.waitFor<csp::CallEndedEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), roomId);
        EXPECT_EQ(event->callEnderUserId(), enderUserId);
        EXPECT_EQ(event->callEndReason(), reason) << event->callEndReason().name().toStdString();
        EXPECT_EQ(event->callerUserId(), callerUserId);
    }

    // Also removes the ringing event from the queue, which a later check for no call events
    // depends on.
    void expectRinging(ProtocolClient &callee, qint64 roomId, qint64 callerUserId)
    {
        const auto event = callee.waitFor<csp::IncomingDialingStartedEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), roomId);
        EXPECT_EQ(event->callerUserId(), callerUserId);
    }

    // Everything the server sent the clients is in their queues, and none of it is a call
    // event.
    void expectNoCallEvents(std::initializer_list<ProtocolClient *> clients)
    {
        // It looks at the queues without emptying them. Events a test expects must therefore have
        // been read before, or they are counted here as surplus.
        for (ProtocolClient *client : clients) {
            ASSERT_TRUE(client->roundTrip());
            EXPECT_FALSE(client->hasQueued(csp::NetworkMessageType::IncomingDialingStartedEvent));
            EXPECT_FALSE(client->hasQueued(csp::NetworkMessageType::CallAcceptedEvent));
            EXPECT_FALSE(client->hasQueued(csp::NetworkMessageType::CallEndedEvent));
        }
    }

    // Alice and Bob on the line in the room.
    void connectAliceAndBob(qint64 roomId)
    {
        // Reads both bob's ringing and alice's accepted event, so the two clients start the actual
        // test without call events in their queues.
        ASSERT_EQ(dial(*alice, roomId, {bob->userId()}), QString());
        expectRinging(*bob, roomId, alice->userId());
        ASSERT_EQ(accept(*bob, roomId, alice->userId()), QString());
        ASSERT_TRUE(alice->waitFor<csp::CallAcceptedEvent>());
    }

    // Declared first and so destroyed last, after the clients connected to it.
    ServerFixture server;
    qint64 general = -1;
    qint64 design = -1;
    qint64 operations = -1;
    std::unique_ptr<ProtocolClient> alice;
    std::unique_ptr<ProtocolClient> bob;
    std::unique_ptr<ProtocolClient> carol;
    // Stays null until isBusy needs it.
    std::unique_ptr<ProtocolClient> admin;
};

// The basic case: one caller, one callee, and a dialing that is used up by the first accept.
TEST_F(CallTest, AcceptedDialingPutsBothOnTheLineAndTellsTheCaller)
{
    ASSERT_EQ(dial(*alice, design, {bob->userId()}), QString());
    expectRinging(*bob, design, alice->userId());

    ASSERT_EQ(accept(*bob, design, alice->userId()), QString());
    const auto accepted = alice->waitFor<csp::CallAcceptedEvent>();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->roomId(), design);
    EXPECT_EQ(accepted->calleeUserId(), bob->userId());
    EXPECT_EQ(accepted->callerUserId(), alice->userId());
    // The probe calls from General while this call is in Design, so it shows that being on the
    // line counts across rooms.
    EXPECT_TRUE(isBusy(*alice));
    EXPECT_TRUE(isBusy(*bob));
    // The accepting session is not told of its own accept.
    expectNoCallEvents({bob.get()});

    // A second accept finds no dialing.
    EXPECT_NE(accept(*bob, design, alice->userId()), QString());
}

// A group dialing ends callee by callee: bob's decline leaves carol ringing, and the cancellation
// then concerns her alone.
TEST_F(CallTest, DeclineAndCancelEndTheDialingForTheOtherSide)
{
    ASSERT_EQ(dial(*alice, general, {bob->userId(), carol->userId()}), QString());
    expectRinging(*bob, general, alice->userId());
    expectRinging(*carol, general, alice->userId());

    ASSERT_EQ(endCall(*bob, general, alice->userId(), csp::CallEndReason::DialingDeclinedByCallee), QString());
    // Two users appear in the event: the one who ended it, here bob, and the one who dialed, still
    // alice.
    expectEnded(*alice, general, bob->userId(), csp::CallEndReason::DialingDeclinedByCallee, alice->userId());

    ASSERT_EQ(cancel(*alice, general, {carol->userId()}), QString());
    expectEnded(*carol, general, alice->userId(), csp::CallEndReason::DialingCanceledByCaller, alice->userId());
    // Nothing is left to decline, and cancelling twice tells nobody.
    EXPECT_NE(endCall(*carol, general, alice->userId(), csp::CallEndReason::DialingDeclinedByCallee), QString());
    // The second cancel succeeds without doing anything. An event from it would show up in the
    // check that follows.
    EXPECT_EQ(cancel(*alice, general, {carol->userId()}), QString());
    expectNoCallEvents({bob.get(), carol.get()});
}

// The request itself succeeds in these cases; the reason why nobody rings comes as an event that
// names the callee as the one who ended it.
TEST_F(CallTest, CalleesThatCannotBeCalledAreReportedToTheCaller)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        qint64 roomId;
        std::function<qint64()> callee;
        csp::CallEndReason reason;
    };
    // The offline row comes last because it disconnects carol. Earlier, she would be offline in
    // the membership row too, and that row would have two possible reasons. The wait for two
    // connections lets the server notice her leaving before alice dials.
    const QList<Case> cases = {
        // Carol is not a member of Design.
        {"not a member", [] {}, design, [this] { return carol->userId(); }, csp::CallEndReason::CalleeIsWrongError},
        {"the caller", [] {}, design, [this] { return alice->userId(); }, csp::CallEndReason::CalleeIsWrongError},
        {"offline", [this] { carol->disconnectFromServer(); testkit::waitUntil([this] { return server.loggedInConnectionCount() == 2; }); },
         general, [this] { return carol->userId(); }, csp::CallEndReason::CalleeIsNotLoggedInError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the dialing and leaves its effect in place for the rows after it.
        c.arrange();
        const qint64 callee = c.callee();
        ASSERT_EQ(dial(*alice, c.roomId, {callee}), QString());
        expectEnded(*alice, c.roomId, callee, c.reason, alice->userId());
    }
}

// Bob and alice talk in Design while carol calls them from General, so the refusal does not depend
// on the room.
TEST_F(CallTest, CalleeOnTheLineIsBusy)
{
    connectAliceAndBob(design);
    ASSERT_EQ(dial(*carol, general, {bob->userId(), alice->userId()}), QString());
    // One refusal per callee, in the order of the callee set.
    FlatSet<qint64> refused;
    // The ids are collected in a set, so the test accepts the two refusals in either order but
    // needs both callees.
    for (int i = 0; i < 2; ++i) {
        const auto event = carol->waitFor<csp::CallEndedEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), general);
        EXPECT_EQ(event->callEndReason(), csp::CallEndReason::CalleeIsBusy);
        EXPECT_EQ(event->callerUserId(), carol->userId());
        refused.insert(event->callEnderUserId());
    }
    EXPECT_EQ(refused, FlatSet<qint64>({alice->userId(), bob->userId()}));
    expectNoCallEvents({alice.get(), bob.get()});
}

// The clock is moved by hand, so thirty seconds pass without waiting. The dialing ends when
// dropIdleConnections runs, and neither side gets an event.
TEST_F(CallTest, DialingEndsSilentlyAfterThirtySecondsOnTheServerClock)
{
    ASSERT_EQ(dial(*alice, design, {bob->userId()}), QString());
    expectRinging(*bob, design, alice->userId());

    // The sessions stay active, so only the dialing is old.
    server.clock().advance(CallRelay::DialingTimeoutInMillis - 1000);
    // The traffic makes the sessions count as active shortly before the limit. Without it they
    // could be dropped as idle, which would end the dialing for another reason.
    ASSERT_TRUE(alice->roundTrip() && bob->roundTrip());
    server.dropIdleConnections();
    server.clock().advance(1000);
    // The age of the dialing is now (timeout - 1000) + 1000, exactly the timeout, and that already
    // counts as too old.
    server.dropIdleConnections();
    expectNoCallEvents({alice.get(), bob.get()});
    EXPECT_NE(accept(*bob, design, alice->userId()), QString());

    // One second less, and the dialing still stands.
    ASSERT_EQ(dial(*alice, design, {bob->userId()}), QString());
    expectRinging(*bob, design, alice->userId());
    // One millisecond below the timeout the same sweep has to leave the dialing alone.
    server.clock().advance(CallRelay::DialingTimeoutInMillis - 1);
    ASSERT_TRUE(alice->roundTrip() && bob->roundTrip());
    server.dropIdleConnections();
    // Accepting is the proof that it survived, since an expired dialing would be refused as above.
    EXPECT_EQ(accept(*bob, design, alice->userId()), QString());
}

// Follows a call of three down to nobody: the caller leaving does not end it, but a call with one
// participant left is over.
TEST_F(CallTest, HangingUpTellsTheOthersAndACallOfOneIsOver)
{
    // Alice calls Bob and Carol in General; both accept.
    ASSERT_EQ(dial(*alice, general, {bob->userId(), carol->userId()}), QString());
    expectRinging(*bob, general, alice->userId());
    expectRinging(*carol, general, alice->userId());
    ASSERT_EQ(accept(*bob, general, alice->userId()), QString());
    ASSERT_EQ(accept(*carol, general, alice->userId()), QString());
    // Two callees accepted, so two events wait for alice, and both are taken out here.
    ASSERT_TRUE(alice->waitFor<csp::CallAcceptedEvent>());
    ASSERT_TRUE(alice->waitFor<csp::CallAcceptedEvent>());

    ASSERT_EQ(endCall(*alice, general, alice->userId(), csp::CallEndReason::HungUp), QString());
    expectEnded(*bob, general, alice->userId(), csp::CallEndReason::HungUp, alice->userId());
    expectEnded(*carol, general, alice->userId(), csp::CallEndReason::HungUp, alice->userId());
    // Alice started the call and is free, while bob stays on the line with carol.
    EXPECT_FALSE(isBusy(*alice));
    EXPECT_TRUE(isBusy(*bob));

    ASSERT_EQ(endCall(*carol, general, carol->userId(), csp::CallEndReason::HungUp), QString());
    // For a hang-up the caller field carries the one who hangs up, carol in this case, and not
    // alice who once dialed.
    expectEnded(*bob, general, carol->userId(), csp::CallEndReason::HungUp, carol->userId());
    // Bob did nothing himself; carol's leaving brought the number from two to one and freed him.
    EXPECT_FALSE(isBusy(*bob));
    // Bob's client finishes the call of one by itself; its hang-up is answered and ends
    // nothing more.
    EXPECT_EQ(endCall(*bob, general, bob->userId(), csp::CallEndReason::HungUp), QString());
    expectNoCallEvents({alice.get(), carol.get()});
}

// At the moment alice hangs up, bob is on the line and carol still rings, so the same request has
// to end two different things.
TEST_F(CallTest, HangingUpWithdrawsTheCallersOpenDialings)
{
    ASSERT_EQ(dial(*alice, general, {bob->userId(), carol->userId()}), QString());
    expectRinging(*bob, general, alice->userId());
    expectRinging(*carol, general, alice->userId());
    ASSERT_EQ(accept(*bob, general, alice->userId()), QString());
    ASSERT_EQ(endCall(*alice, general, alice->userId(), csp::CallEndReason::HungUp), QString());
    // Carol never joined, so for her it is a cancelled dialing, while bob is told of a hang-up.
    expectEnded(*carol, general, alice->userId(), csp::CallEndReason::DialingCanceledByCaller, alice->userId());
    expectEnded(*bob, general, alice->userId(), csp::CallEndReason::HungUp, alice->userId());
    EXPECT_NE(accept(*carol, general, alice->userId()), QString());
}

// A user may have several sessions and all of bob's ring. Once one accepts, the other is told, so
// that it can stop ringing.
TEST_F(CallTest, AcceptOnOneSessionReachesTheCalleesOtherSessions)
{
    std::unique_ptr<ProtocolClient> bobElsewhere = login("bob");
    ASSERT_TRUE(bobElsewhere);
    ASSERT_EQ(dial(*alice, design, {bob->userId()}), QString());
    expectRinging(*bob, design, alice->userId());
    expectRinging(*bobElsewhere, design, alice->userId());

    ASSERT_EQ(accept(*bob, design, alice->userId()), QString());
    const auto elsewhere = bobElsewhere->waitFor<csp::CallAcceptedEvent>();
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->calleeUserId(), bob->userId());
    EXPECT_EQ(elsewhere->callerUserId(), alice->userId());
    ASSERT_TRUE(alice->waitFor<csp::CallAcceptedEvent>());
    // The accepting session learns the outcome from its response and gets no event on top.
    expectNoCallEvents({bob.get()});
}

// Being on the line belongs to the user and not to a session: it ends when the last session is
// gone.
TEST_F(CallTest, LastSessionGoneHangsTheUserUp)
{
    std::unique_ptr<ProtocolClient> bobElsewhere = login("bob");
    ASSERT_TRUE(bobElsewhere);
    connectAliceAndBob(design);
    // The event on the second session is read so that the accept is known to have reached it
    // before it leaves.
    ASSERT_TRUE(bobElsewhere->waitFor<csp::CallAcceptedEvent>());

    // One of Bob's sessions goes: Bob is still on the line.
    bobElsewhere->disconnectFromServer();
    // The server notices the lost connection a little later. Of four connections three remain:
    // alice, bob and carol, as admin is not logged in yet.
    ASSERT_TRUE(testkit::waitUntil([this] { return server.loggedInConnectionCount() == 3; }));
    expectNoCallEvents({alice.get()});
    EXPECT_TRUE(isBusy(*alice));

    bob->disconnectFromServer();
    // Losing the last connection looks to alice like a normal hang-up, with bob both as the one
    // who ended it and in the caller field.
    expectEnded(*alice, design, bob->userId(), csp::CallEndReason::HungUp, bob->userId());
    // The call of one is over on the server too.
    EXPECT_FALSE(isBusy(*alice));
}

// Checks both directions of a lost connection during dialing, with different reasons for the side
// that remains.
TEST_F(CallTest, CallerGoneWithdrawsItsDialingsAndCalleeGoneEndsThem)
{
    ASSERT_EQ(dial(*alice, general, {carol->userId()}), QString());
    expectRinging(*carol, general, alice->userId());
    // Carol already rings for alice and rings for bob as well: ringing does not make a callee
    // busy.
    ASSERT_EQ(dial(*bob, general, {carol->userId()}), QString());
    expectRinging(*carol, general, bob->userId());
    alice->disconnectFromServer();
    expectEnded(*carol, general, alice->userId(), csp::CallEndReason::DialingCanceledByCaller, alice->userId());

    carol->disconnectFromServer();
    // Alice's dialing was withdrawn before, so bob's is the one left to end. The reason says that
    // the callee is no longer logged in, with carol as the one who ended it.
    expectEnded(*bob, general, carol->userId(), csp::CallEndReason::CalleeIsNotLoggedInError, bob->userId());
}

// These requests fail as a whole: the sender gets an error in the response, and the server writes
// a line about it.
TEST_F(CallTest, RequestsOfNonMembersAndUnknownRoomsAreRefusedAndLogged)
{
    struct Case
    {
        const char *name;
        std::function<QString()> send;
    };
    const qint64 unknownRoom = 987654;
    // In the last row room and user are in order. Hanging up without a call is answered with
    // success elsewhere, so the reason code is what gets the request refused.
    const QList<Case> cases = {
        {"dial in a room of others", [&] { return dial(*carol, design, {alice->userId()}); }},
        {"dial in an unknown room", [&] { return dial(*alice, unknownRoom, {bob->userId()}); }},
        {"cancel in a room of others", [&] { return cancel(*carol, design, {alice->userId()}); }},
        {"accept in a room of others", [&] { return accept(*carol, design, alice->userId()); }},
        {"end in an unknown room",
         [&] { return endCall(*alice, unknownRoom, alice->userId(), csp::CallEndReason::HungUp); }},
        {"end with a reason that ends no call",
         [&] { return endCall(*alice, general, alice->userId(), csp::CallEndReason::CalleeIsBusy); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per row keeps the line of an earlier refusal from satisfying this one. The log
        // is read right after the response, so the line has to be written by then.
        testkit::LogCapture log;
        EXPECT_NE(c.send(), QString());
        EXPECT_TRUE(log.anyContains(QStringLiteral("refused:")));
    }
    expectNoCallEvents({alice.get(), bob.get()});
}

// The list holds 1001 ids. It is refused as a whole instead of being shortened, so none of the
// three clients may ring, even if its id is among them.
TEST_F(CallTest, TooManyCalleesAreRefused)
{
    QList<qint64> many;
    for (qint64 id = 1; id <= 1001; ++id)
        many.append(id);
    EXPECT_NE(dial(*alice, general, many), QString());
    expectNoCallEvents({alice.get(), bob.get(), carol.get()});
}

} // namespace
