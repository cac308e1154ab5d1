// Whole calls between profiles over the in-process server: each course is a list of
// steps, after each of which every profile's call peers of the room must settle to what
// the step expects; the requests the server received are counted per course.
#include "../fixtures/CallProfiles.h"

#include "core/NetworkMessageType.h"

#include <functional>

namespace call_test {
namespace {

namespace csp = client_server_protocol;
using Type = csp::NetworkMessageType;

// Past a time-out on every clock: the call peers apply them on a ticking second.
constexpr qint64 DialingTime = 32000;
// Long enough for peers in a closing state, such as declined, cancelled, timed out or busy, to be
// dropped.
constexpr qint64 ClosingStateTime = 5000;

// Four clients for three users: alice, bob and carol, with bob logged in twice. The second bob
// shares his user id, so other clients list one bob, while each of his connections has call peers
// of its own.
class CallCoursesTest : public CallProfiles
{
protected:
    void SetUp() override
    {
        CallProfiles::SetUp();
        alice = addProfile("alice");
        bob = addProfile("bob");
        carol = addProfile("carol");
        bobElsewhere = addProfile("bob");
        ASSERT_TRUE(alice && bob && carol && bobElsewhere);
        // Room ids must be positive, because a step uses 0 to mean the room of its course.
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
    }

    // The server's counts run on from course to course, so each course takes them before and after
    // and compares the differences.
    QMap<Type::Value, int> requestCounts()
    {
        QMap<Type::Value, int> counts;
        for (const Type::Value type : {Type::StartOutgoingDialingRequest, Type::CancelOutgoingDialingRequest,
                                       Type::AcceptIncomingCallRequest, Type::EndCallRequest})
            counts.insert(type, s_server->receivedMessageCount(type));
        return counts;
    }

    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    testkit::ViewClientProfile *carol = nullptr;
    testkit::ViewClientProfile *bobElsewhere = nullptr;
};

// Runs a table of courses. Each step does one thing and then waits for all four clients to agree
// with the table; after the last step the request counts are compared and both rooms must be
// empty, so the next course starts without peers.
TEST_F(CallCoursesTest, CallsEndTheSameOnEveryClientAndAtTheServer)
{
    const qint64 a = userIdOf(*alice);
    const qint64 b = userIdOf(*bob);
    const qint64 c = userIdOf(*carol);
    // A member of General that no profile logs in as.
    const qint64 admin = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("admin")).userId();
    ASSERT_GT(admin, 0);
    using S = CallState;
    const Peers none;

    // What alice, bob, carol and bob's second profile hold after the step.
    struct Step
    {
        std::function<void()> act;
        Peers alice, bob, carol, bobElsewhere;
        // The room checked, when not the course's.
        qint64 roomId = 0;
    };
    struct Course
    {
        const char *name;
        qint64 roomId;
        QList<Step> steps;
        // Starts, cancels, accepts and ends the server received.
        QList<int> requests;
    };
    // These helpers return a closure that holds copies of the ids, so it can run later, when the
    // loop reaches its step; manager() is called only then.
    const auto dial = [this](testkit::ViewClientProfile *caller, qint64 roomId, const FlatSet<qint64> &callees) {
        return [=] { manager(caller)->startOutgoingDialing(roomId, callees); };
    };
    const auto accept = [this](testkit::ViewClientProfile *callee, qint64 roomId, qint64 caller) {
        return [=] { manager(callee)->acceptIncomingCall(roomId, caller); };
    };
    const auto hangUp = [this](testkit::ViewClientProfile *profile, qint64 roomId) {
        return [=] { manager(profile)->endCall(roomId); };
    };
    // While dialing, the caller's list holds the callee and the callee's list holds the caller; a
    // client lists its own user only once on the line.
    const Peers aliceDialsBob{{b, S::OutgoingDialingInProgress}};
    // Also used for carol: a callee who is being rung sees the caller alone, not the other
    // callees.
    const Peers bobRung{{a, S::IncomingDialingInProgress}};
    // For bob this holds even after carol has joined: of the three only alice, who dialed, lists
    // everybody, while carol holds alice and herself.
    const Peers aliceAndBob{{a, S::OnTheLineInCall}, {b, S::OnTheLineInCall}};

    // Each row gives the action, then the peers of alice, bob, carol and bob's second profile. In
    // the first course both of bob's connections ring, and once one accepts the other holds
    // nothing. Its counts {1, 0, 1, 2} mean one start, no cancel, one accept and two ends: the
    // side that hangs up sends one and the side left alone sends the other. A decline counts as an
    // end, while a dialing that times out sends nothing.
    const QList<Course> courses = {
        {"accept, then the caller hangs up", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {accept(bob, design, a), aliceAndBob, aliceAndBob, none, none},
          {hangUp(alice, design), none, none, none, none}},
         {1, 0, 1, 2}},
        {"accept, then the callee hangs up", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {accept(bob, design, a), aliceAndBob, aliceAndBob, none, none},
          {hangUp(bob, design), none, none, none, none}},
         {1, 0, 1, 2}},
        {"decline", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {[=, this] { manager(bob)->declineIncomingCall(design, a); },
           {{b, S::OutgoingDialingDeclinedByCallee}}, none, none, none},
          {[this] { advance(ClosingStateTime); }, none, none, none, none}},
         {1, 0, 0, 1}},
        {"cancel", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {[=, this] { manager(alice)->cancelOutgoingDialing(design, {b}); }, none,
           {{a, S::IncomingDialingCanceledByCaller}}, none, {{a, S::IncomingDialingCanceledByCaller}}},
          {[this] { advance(ClosingStateTime); }, none, none, none, none}},
         {1, 1, 0, 0}},
        {"no answer", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {[this] { advance(DialingTime); }, {{b, S::DialTimedOut}}, {{a, S::DialTimedOut}}, none, {{a, S::DialTimedOut}}},
          {[this] { advance(ClosingStateTime); }, none, none, none, none}},
         {1, 0, 0, 0}},
        {"three parties end when one is left", general,
         {{dial(alice, general, {b, c}), {{b, S::OutgoingDialingInProgress}, {c, S::OutgoingDialingInProgress}},
           bobRung, bobRung, bobRung},
          {accept(bob, general, a), {{a, S::OnTheLineInCall}, {b, S::OnTheLineInCall}, {c, S::OutgoingDialingInProgress}},
           aliceAndBob, bobRung, none},
          {accept(carol, general, a), {{a, S::OnTheLineInCall}, {b, S::OnTheLineInCall}, {c, S::OnTheLineInCall}},
           aliceAndBob, {{a, S::OnTheLineInCall}, {c, S::OnTheLineInCall}}, none},
          // Alice and carol stay on the line together.
          {hangUp(bob, general), {{a, S::OnTheLineInCall}, {c, S::OnTheLineInCall}}, none,
           {{a, S::OnTheLineInCall}, {c, S::OnTheLineInCall}}, none},
          // Alice is left alone: her client ends the call.
          {hangUp(carol, general), none, none, none, none}},
         {1, 0, 2, 3}},
        {"accept on the callee's second connection", design,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung},
          {accept(bobElsewhere, design, a), aliceAndBob, none, none, aliceAndBob},
          {hangUp(bobElsewhere, design), none, none, none, none}},
         {1, 0, 1, 2}},
        {"an offline callee", general,
         {{dial(alice, general, {admin}), none, none, none, none}},
         {1, 0, 0, 0}},
        {"a busy callee", general,
         {{dial(alice, design, {b}), aliceDialsBob, bobRung, none, bobRung, design},
          {accept(bob, design, a), aliceAndBob, aliceAndBob, none, none, design},
          {dial(carol, general, {b}), none, none, {{b, S::CalleeIsBusy}}, none},
          {[this] { advance(ClosingStateTime); }, none, none, none, none},
          {hangUp(bob, design), none, none, none, none, design}},
         {2, 0, 1, 2}},
    };

    for (const Course &course : courses) {
        SCOPED_TRACE(course.name);
        const QMap<Type::Value, int> before = requestCounts();
        for (int i = 0; i < course.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step &step = course.steps.at(i);
            // The busy-callee course needs this: alice calls bob in Design, while the course's own
            // room is General, where carol then finds him busy.
            const qint64 roomId = step.roomId ? step.roomId : course.roomId;
            step.act();
            const QList<std::pair<testkit::ViewClientProfile *, Peers>> expected = {
                {alice, step.alice}, {bob, step.bob}, {carol, step.carol}, {bobElsewhere, step.bobElsewhere}};
            // All four lists are read again on each try, since changes reach the other clients
            // through the server at different times. A mismatch is reported without stopping, so
            // the remaining steps still run.
            EXPECT_TRUE(testkit::waitUntil([&] {
                for (const auto &[profile, peers] : expected) {
                    if (peersOf(profile, roomId) != peers)
                        return false;
                }
                return true;
            })) << "alice " << peersOf(alice, roomId).size() << ", bob " << peersOf(bob, roomId).size() << ", carol "
                << peersOf(carol, roomId).size() << ", bob elsewhere " << peersOf(bobElsewhere, roomId).size();
        }
        // The server has answered everything that was sent.
        testkit::processEventsFor(100);
        const QMap<Type::Value, int> after = requestCounts();
        // In the three-party course this gives {1, 0, 2, 3}: one start covers both callees, bob
        // and carol each accept, and the three ends come from bob, carol and alice, whose client
        // ends the call when she is left alone.
        const QList<int> received = {
            after[Type::StartOutgoingDialingRequest] - before[Type::StartOutgoingDialingRequest],
            after[Type::CancelOutgoingDialingRequest] - before[Type::CancelOutgoingDialingRequest],
            after[Type::AcceptIncomingCallRequest] - before[Type::AcceptIncomingCallRequest],
            after[Type::EndCallRequest] - before[Type::EndCallRequest]};
        EXPECT_EQ(received, course.requests);
        // Both rooms are checked because the busy-callee course uses both; a leftover peer would
        // spoil the next course.
        for (testkit::ViewClientProfile *profile : {alice, bob, carol, bobElsewhere}) {
            EXPECT_TRUE(peersOf(profile, general).isEmpty());
            EXPECT_TRUE(peersOf(profile, design).isEmpty());
        }
    }
}

} // namespace
} // namespace call_test
