/*
 * Drives a running server through real client connections and checks who gets whose intercom
 * state, voice, camera frames and snapshots. Every test logs in its sessions, and most then
 * declare which rooms a user listens to, talks to, watches or streams to, send something from one
 * session, and look at what the others receive. Requests, video and snapshots travel over the TCP
 * client, while voice travels as UDP datagrams that need a ping first. Waiting for an answer
 * before the next step fixes the order of events, and a round trip before checking for silence
 * gives a stray message time to arrive.
 */
#include "core/Request.h"
#include "crypto/AesCrypt.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "udp/UdpDatagram.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "video/VideoFrameEvent.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// One logged-in session with a UDP socket whose endpoint the server knows.
struct Session
{
    // The helpers below use this pointer unchecked, so a test asserts it right after login.
    std::unique_ptr<ProtocolClient> tcp;
    std::unique_ptr<QUdpSocket> udp;
};

// GoogleTest builds a new fixture for each test, so summaries, counters and the clock don't carry
// over from one test to the next.
class IntercomTest : public ::testing::Test
{
protected:
    // A failed assertion here is fatal, and GoogleTest then skips the test body, so no test runs
    // against a server that didn't start.
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        general = idOf("room", "General");
        design = idOf("room", "Design");
        operations = idOf("room", "Operations");
    }

    // Both names are pasted into the SQL text, so pass literals without quotes in them. An unknown
    // name gives -1 and no test failure.
    qint64 idOf(const char *table, const char *name)
    {
        // The two-argument arg() fills both places in one pass, so a percent sign in the first
        // value can't be taken for a placeholder.
        const auto rows =
            server.querySql(QStringLiteral("SELECT id FROM %1 WHERE name = '%2'").arg(QLatin1String(table), QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // Calling this twice with one name gives two sessions of the same user, which the tests on
    // session lifetime and SSRCs rely on. The socket is bound here, but the server learns its port
    // from registerUdp().
    Session login(const char *name)
    {
        Session session;
        session.tcp = server.loggedInClient(QString::fromLatin1(name));
        session.udp = std::make_unique<QUdpSocket>();
        // Port 0 lets the system pick a free port, so several sessions can share the loopback
        // address. The check is EXPECT because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(session.udp->bind(QHostAddress::LocalHost, 0));
        return session;
    }

    // A UDP ping and its answer: the server then sends this session's datagrams here.
    bool registerUdp(Session &session)
    {
        const int requestId = csp::Request::nextRequestId();
        sendDatagram(session, csp::UdpPingRequest(requestId));
        return receive(session, csp::NetworkMessageType::UdpPingResponse) != nullptr;
    }

    // The datagram is built with the key and session id that the TCP login supplied, so login has
    // to come first. Nothing is awaited here, and a caller that needs to know it arrived must look
    // for its effect.
    void sendDatagram(Session &session, const csp::NetworkMessage &message)
    {
        session.udp->writeDatagram(
            UdpDatagram::writeClientDatagram(crypt, session.tcp->udpCryptKey(), session.tcp->userSessionId(), message),
            QHostAddress::LocalHost, server.port());
    }

    // The next datagram of the type, opened; null when none comes within the time.
    std::unique_ptr<csp::NetworkMessage> receive(Session &session, csp::NetworkMessageType type,
                                                 int timeoutMs = 20000)
    {
        // Stays null unless the lambda below finds a match, so a timeout needs no separate
        // handling.
        std::unique_ptr<csp::NetworkMessage> found;
        testkit::waitUntil(
            [&] {
                // Reads on until the wanted type turns up and leaves later datagrams in the socket
                // for the next call. Those read on the way are dropped for good: waiting for an
                // AudioFrameEvent throws away an OpusFrameEvent queued before it.
                while (session.udp->hasPendingDatagrams()) {
                    const QByteArray bytes = session.udp->receiveDatagram().data();
                    auto message = UdpDatagram::readServerDatagram(crypt, bytes, session.tcp->udpCryptKey(),
                                                                   session.tcp->userSessionId());
                    // A datagram that didn't open gives null and is passed over like one of
                    // another type.
                    if (message && message->type() == type) {
                        found = std::move(message);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    // Takes the type to wait for from the message class itself, so the two can't disagree.
    template<typename Message>
    std::optional<Message> receiveMessage(Session &session, int timeoutMs = 20000)
    {
        const std::unique_ptr<csp::NetworkMessage> message = receive(session, Message::kType, timeoutMs);
        if (!message)
            return std::nullopt;
        // The cast holds because receive() returns a message whose type() equals kType. The result
        // is a copy, since the received object dies with the local pointer.
        return Message(static_cast<const Message &>(*message));
    }

    // Replaces the user's whole summary: a set left out is sent empty and so ends that activity.
    // Returning after the answer lets a test send frames straight away under the new rooms.
    // ASSERT_TRUE on the result says that an answer came, not that the server accepted it; that is
    // in error().
    std::optional<csp::SetUserIntercomSummaryResponse> setSummary(Session &session, const FlatSet<qint64> &listen,
                                                                  const FlatSet<qint64> &talk,
                                                                  const FlatSet<qint64> &watch = {},
                                                                  const FlatSet<qint64> &stream = {})
    {
        session.tcp->send(csp::SetUserIntercomSummaryRequest(csp::Request::nextRequestId(), listen, talk, watch, stream));
        return session.tcp->waitFor<csp::SetUserIntercomSummaryResponse>();
    }

    // No answer in time gives the same empty list as an answer without summaries.
    QList<UserIntercomSummary> summaries(Session &session)
    {
        session.tcp->send(csp::UserIntercomSummariesRequest(csp::Request::nextRequestId()));
        const auto response = session.tcp->waitFor<csp::UserIntercomSummariesResponse>();
        return response ? response->userIntercomSummaries() : QList<UserIntercomSummary>();
    }

    // Sessions are locals of the test bodies, so they are destroyed before this server is.
    ServerFixture server;
    AesCrypt crypt;
    // The ids hold -1 until SetUp() has looked them up.
    qint64 general = -1;
    qint64 design = -1;
    qint64 operations = -1;
};

TEST_F(IntercomTest, SummaryKeepsOnlyMemberRoomsAndReachesThoseWhoShareARoom)
{
    Session alice = login("alice");
    Session bob = login("bob");
    Session carol = login("carol");
    ASSERT_TRUE(alice.tcp && bob.tcp && carol.tcp);

    // Operations is not alice's room; 987654 is nobody's.
    const auto response = setSummary(alice, {general, design, operations, 987654}, {design, operations}, {design}, {});
    ASSERT_TRUE(response);
    // Rooms the user may not use are left out quietly, without an error.
    EXPECT_FALSE(response->error().hasError());

    // The listen set {general, design, operations, 987654} shrinks to {general, design}, and the
    // talk set {design, operations} to {design}.
    const UserIntercomSummary expected(alice.tcp->userId(), {general, design}, {design}, {design}, {});
    // Alice is in the list because the sender is told of its own change too. Taking the event here
    // also leaves bob's queue empty for the check at the end.
    for (Session *receiver : {&bob, &carol, &alice}) {
        const auto event = receiver->tcp->waitFor<csp::UserIntercomSummaryChangedEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->userIntercomSummary(), expected);
    }
    EXPECT_EQ(summaries(carol), QList<UserIntercomSummary>({expected}));

    // The same summary again changes nothing and tells nobody.
    ASSERT_TRUE(setSummary(alice, {general, design, operations}, {design}, {design}, {}));
    // TCP keeps order, so an event sent to bob before this round trip would be queued by its end.
    // Without it, an empty queue could just mean the event was still on its way.
    ASSERT_TRUE(bob.tcp->roundTrip());
    EXPECT_FALSE(bob.tcp->hasQueued(csp::NetworkMessageType::UserIntercomSummaryChangedEvent));
}

TEST_F(IntercomTest, SummariesListEveryUserWhoSharesARoomWithTheAsker)
{
    Session alice = login("alice");
    Session bob = login("bob");
    Session admin = login("admin");
    ASSERT_TRUE(alice.tcp && bob.tcp && admin.tcp);
    ASSERT_TRUE(setSummary(alice, {design}, {design}));
    ASSERT_TRUE(setSummary(bob, {design}, {}));
    ASSERT_TRUE(setSummary(admin, {operations}, {operations}));

    // Compares user ids alone. Both sides are sorted, so the order of the answer doesn't matter,
    // while a duplicate or missing user still fails.
    const auto listed = [&](Session &asker) {
        QList<qint64> users;
        for (const UserIntercomSummary &summary : summaries(asker))
            users.append(summary.userId());
        std::sort(users.begin(), users.end());
        return users;
    };
    QList<qint64> everybody{alice.tcp->userId(), bob.tcp->userId(), admin.tcp->userId()};
    std::sort(everybody.begin(), everybody.end());
    // All three share General.
    EXPECT_EQ(listed(alice), everybody);
    // Bob's own summary is expected in his list, as alice's is in hers.
    EXPECT_EQ(listed(bob), everybody);
}

TEST_F(IntercomTest, SummaryEndsWithTheUsersLastSession)
{
    Session alice = login("alice");
    Session aliceElsewhere = login("alice");
    Session bob = login("bob");
    ASSERT_TRUE(alice.tcp && aliceElsewhere.tcp && bob.tcp);
    ASSERT_TRUE(setSummary(alice, {design}, {design}));
    // Takes the event of the change above, so that an event found after the first logout could
    // come from that logout alone.
    ASSERT_TRUE(bob.tcp->waitFor<csp::UserIntercomSummaryChangedEvent>());

    aliceElsewhere.tcp->send(csp::LogoutRequest(csp::Request::nextRequestId()));
    // Waits until the logout has taken effect; otherwise the checks on bob could run before the
    // server had handled it.
    ASSERT_TRUE(aliceElsewhere.tcp->waitForDisconnected());
    ASSERT_TRUE(bob.tcp->roundTrip());
    EXPECT_FALSE(bob.tcp->hasQueued(csp::NetworkMessageType::UserIntercomSummaryChangedEvent));
    // The summary belongs to the user and stays while alice's other session is logged in.
    EXPECT_EQ(summaries(bob).size(), 1);

    alice.tcp->send(csp::LogoutRequest(csp::Request::nextRequestId()));
    ASSERT_TRUE(alice.tcp->waitForDisconnected());
    const auto ended = bob.tcp->waitFor<csp::UserIntercomSummaryChangedEvent>();
    ASSERT_TRUE(ended);
    // The end is announced as an ordinary change event with all four sets empty, not by a message
    // of its own.
    EXPECT_EQ(ended->userIntercomSummary(), UserIntercomSummary(alice.tcp->userId(), {}, {}, {}, {}));
    EXPECT_TRUE(summaries(bob).isEmpty());
}

TEST_F(IntercomTest, TooManyRoomsAreRefused)
{
    Session alice = login("alice");
    ASSERT_TRUE(alice.tcp);
    QList<qint64> many;
    // The ids run from 1 to 1001, so the set holds 1001 different rooms.
    for (qint64 id = 1; id <= 1001; ++id)
        many.append(id);
    const auto response = setSummary(alice, FlatSet<qint64>(many), {});
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->error().hasError());
    // The request is refused whole: no shortened summary is stored, unlike the case of foreign
    // rooms.
    EXPECT_TRUE(summaries(alice).isEmpty());
}

// Frames go to the sessions of users who listen in a room the sender talks to, as events
// of the sender with one SSRC per sending session; the sender hears itself only with its
// voice echo on.
TEST_F(IntercomTest, VoiceFramesAreRelayedToListenersOfTheRoomsTheSenderTalksTo)
{
    Session alice = login("alice");
    Session bob = login("bob");
    Session carol = login("carol");
    ASSERT_TRUE(alice.tcp && bob.tcp && carol.tcp);
    for (Session *session : {&alice, &bob, &carol})
        ASSERT_TRUE(registerUdp(*session));
    ASSERT_TRUE(setSummary(alice, {}, {design, general}));
    ASSERT_TRUE(setSummary(bob, {design}, {}));
    // Carol listens in General only, where alice talks too; in Operations nobody talks.
    ASSERT_TRUE(setSummary(carol, {general, operations}, {}));

    // The length 5 counts the byte 0x08 and the four letters. The sequence number is the largest
    // that 16 bits hold, and the timestamp lies 296 below 2^32, so either would come back changed
    // if it passed through a signed type of the same width.
    const OmbrixAudioFrame frame(QByteArray("\x08opus", 5), 65535, 4294967000u);
    sendDatagram(alice, csp::TransmitOpusFrameCommand(-1, frame));
    const auto atBob = receiveMessage<csp::OpusFrameEvent>(bob);
    const auto atCarol = receiveMessage<csp::OpusFrameEvent>(carol);
    ASSERT_TRUE(atBob && atCarol);
    EXPECT_EQ(atBob->senderUserId(), alice.tcp->userId());
    EXPECT_EQ(atBob->audioFrame().encodedData(), frame.encodedData());
    EXPECT_EQ(atBob->audioFrame().rtpSequenceNumber(), 65535);
    EXPECT_EQ(atBob->audioFrame().rtpTimestamp(), 4294967000u);
    // Both listeners see one SSRC, as it belongs to the sending session and not to the receiver or
    // the room.
    EXPECT_EQ(atCarol->ssrc(), atBob->ssrc());
    // A check for silence waits out its whole time, so it gets 300 ms and not the default 20
    // seconds.
    EXPECT_FALSE(receive(alice, csp::NetworkMessageType::OpusFrameEvent, 300));

    // The older form keeps the session's SSRC as its channel id.
    sendDatagram(alice, csp::TransmitAudioFrameCommand(OldOmbrixAudioFrame(QByteArray("old"), 7, 1234)));
    // Carol's copy is not read here; her later waits for OpusFrameEvent skip it.
    const auto old = receiveMessage<csp::AudioFrameEvent>(bob);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->senderUserId(), alice.tcp->userId());
    EXPECT_EQ(old->audioChannelId(), atBob->ssrc());
    EXPECT_EQ(old->audioFrame().sequenceNumber(), 7);

    // Echo on: alice hears herself.
    alice.tcp->send(csp::SetUserSessionDiagnosticSettingsRequest(csp::Request::nextRequestId(),
                                                                 UserSessionDiagnosticSettings(true, false, false)));
    // The setting goes over TCP and the frame over UDP, which have no order between them. The
    // round trip makes sure the echo is on before the frame is sent.
    ASSERT_TRUE(alice.tcp->roundTrip());
    sendDatagram(alice, csp::TransmitOpusFrameCommand(-1, frame));
    const auto echo = receiveMessage<csp::OpusFrameEvent>(alice);
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->senderUserId(), alice.tcp->userId());
    EXPECT_EQ(echo->ssrc(), atBob->ssrc());
    // Bob and carol must take this frame now. Left in bob's socket, it would be read as the first
    // frame of alice's other session and carry the old SSRC.
    ASSERT_TRUE(receiveMessage<csp::OpusFrameEvent>(bob));
    ASSERT_TRUE(receiveMessage<csp::OpusFrameEvent>(carol));

    // Another session of alice streams with an SSRC of its own; bob stops listening.
    Session aliceElsewhere = login("alice");
    ASSERT_TRUE(aliceElsewhere.tcp);
    // The endpoint is known per session, so the second login needs a ping of its own.
    ASSERT_TRUE(registerUdp(aliceElsewhere));
    sendDatagram(aliceElsewhere, csp::TransmitOpusFrameCommand(-1, frame));
    const auto second = receiveMessage<csp::OpusFrameEvent>(bob);
    ASSERT_TRUE(second);
    EXPECT_NE(second->ssrc(), atBob->ssrc());
    // Empties carol's socket, so that her next frame can be none but the one sent after bob's
    // change.
    ASSERT_TRUE(receiveMessage<csp::OpusFrameEvent>(carol));
    ASSERT_TRUE(setSummary(bob, {}, {}));
    sendDatagram(alice, csp::TransmitOpusFrameCommand(-1, frame));
    // Carol's copy proves that the server relayed the frame, which gives bob's silence below its
    // meaning.
    ASSERT_TRUE(receiveMessage<csp::OpusFrameEvent>(carol));
    EXPECT_FALSE(receive(bob, csp::NetworkMessageType::OpusFrameEvent, 300));
}

TEST_F(IntercomTest, NobodyListensToASenderWithoutASummary)
{
    Session alice = login("alice");
    Session bob = login("bob");
    ASSERT_TRUE(alice.tcp && bob.tcp);
    ASSERT_TRUE(registerUdp(alice));
    ASSERT_TRUE(registerUdp(bob));
    // Bob listens in both rooms and has registered his socket, so the one thing lacking for a
    // relay is a talk room on alice's side.
    ASSERT_TRUE(setSummary(bob, {design, general}, {}));
    sendDatagram(alice, csp::TransmitOpusFrameCommand(-1, OmbrixAudioFrame(QByteArray("x"), 1, 480)));
    EXPECT_FALSE(receive(bob, csp::NetworkMessageType::OpusFrameEvent, 500));
}

// Camera video: packets and layered frames go over TLS to the sessions of users who
// watch a room the sender streams its camera to, under the sender's own id.
TEST_F(IntercomTest, CameraFramesReachWatchersOfTheRoomsTheSenderStreamsTo)
{
    Session alice = login("alice");
    Session bob = login("bob");
    Session carol = login("carol");
    ASSERT_TRUE(alice.tcp && bob.tcp && carol.tcp);
    ASSERT_TRUE(setSummary(alice, {}, {}, {}, {design}));
    ASSERT_TRUE(setSummary(bob, {}, {}, {design}, {}));
    // Alice streams to Design alone, so carol's watching General must bring her nothing.
    ASSERT_TRUE(setSummary(carol, {}, {}, {general}, {})); // watches elsewhere

    const OmbrixVideoFrame packet(VideoCodingFormat::H264, QByteArray("h264-bytes"), 0, true, 1, 7, 7, QSize(1, 30),
                                  QByteArray());
    alice.tcp->send(csp::TransmitVideoFrameRequest(csp::Request::nextRequestId(), packet));
    const auto atBob = bob.tcp->waitFor<csp::VideoFrameEvent>();
    ASSERT_TRUE(atBob);
    EXPECT_EQ(atBob->senderUserId(), alice.tcp->userId());
    EXPECT_EQ(atBob->videoFrame().encodedData(), packet.encodedData());
    EXPECT_EQ(atBob->videoFrame().presentationTimestamp(), 7);

    const SvcVideoFrame layered(5, true, {SvcVideoFrameLayer(QSize(160, 90), 100, "base"),
                                          SvcVideoFrameLayer(QSize(320, 180), 400, "top")},
                                QSize(320, 180));
    // Moves the server's clock on, so a timestamp read from it now differs from one read earlier.
    server.clock().advance(1234);
    const int requestId = csp::Request::nextRequestId();
    alice.tcp->send(csp::TransmitSvcVideoFrameRequest(requestId, layered));
    const auto answer = alice.tcp->waitFor<csp::TransmitSvcVideoFrameResponse>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->requestId(), requestId);
    // The exact comparison needs a clock that stands still between the answer and this line.
    EXPECT_EQ(answer->serverUtcTimestampInMillis(), server.clock().nowUtcInMillis());
    const auto first = bob.tcp->waitFor<csp::SvcVideoFrameEvent>();
    // Sends the same content again, so that the event ids are what tells the two deliveries apart.
    alice.tcp->send(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), layered));
    const auto second = bob.tcp->waitFor<csp::SvcVideoFrameEvent>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->senderUserId(), alice.tcp->userId());
    EXPECT_EQ(first->svcVideoFrame().layers().size(), 2);
    EXPECT_EQ(first->svcVideoFrame().layers()[1].data(), QByteArray("top"));
    EXPECT_NE(first->svcVideoFrameEventId(), second->svcVideoFrameEventId());

    bob.tcp->send(csp::SvcVideoFrameEventConfirmationCommand(first->svcVideoFrameEventId(), 1));
    // The test awaits no answer to the confirmation, so the round trip on the same connection
    // makes sure the server has read it before the count is checked.
    ASSERT_TRUE(bob.tcp->roundTrip());
    EXPECT_EQ(server.receivedMessageCount(csp::NetworkMessageType::SvcVideoFrameEventConfirmationCommand), 1);
    EXPECT_FALSE(carol.tcp->hasQueued(csp::NetworkMessageType::VideoFrameEvent));
    EXPECT_FALSE(carol.tcp->hasQueued(csp::NetworkMessageType::SvcVideoFrameEvent));
    EXPECT_FALSE(alice.tcp->hasQueued(csp::NetworkMessageType::VideoFrameEvent));

    // The video echo brings the sender's frames back to it.
    alice.tcp->send(csp::SetUserSessionDiagnosticSettingsRequest(csp::Request::nextRequestId(),
                                                                 UserSessionDiagnosticSettings(false, false, true)));
    ASSERT_TRUE(alice.tcp->roundTrip());
    alice.tcp->send(csp::TransmitVideoFrameRequest(csp::Request::nextRequestId(), packet));
    ASSERT_TRUE(alice.tcp->waitFor<csp::VideoFrameEvent>());
    // Takes bob's copy, or the check for an empty queue at the end would find this frame.
    ASSERT_TRUE(bob.tcp->waitFor<csp::VideoFrameEvent>());

    // Nobody watching and no echo: nothing goes anywhere.
    alice.tcp->send(csp::SetUserSessionDiagnosticSettingsRequest(csp::Request::nextRequestId(),
                                                                 UserSessionDiagnosticSettings(false, false, false)));
    ASSERT_TRUE(setSummary(bob, {}, {}, {}, {}));
    alice.tcp->send(csp::TransmitVideoFrameRequest(csp::Request::nextRequestId(), packet));
    // The order matters: alice's round trip shows that the server has read her frame, and bob's
    // then brings in whatever it might have sent him.
    ASSERT_TRUE(alice.tcp->roundTrip());
    ASSERT_TRUE(bob.tcp->roundTrip());
    EXPECT_FALSE(bob.tcp->hasQueued(csp::NetworkMessageType::VideoFrameEvent));
    EXPECT_FALSE(alice.tcp->hasQueued(csp::NetworkMessageType::VideoFrameEvent));
}

// A watcher that takes nothing loses frames; the others keep getting theirs.
TEST_F(IntercomTest, ABackedUpWatcherLosesFramesWithoutHoldingUpTheOthers)
{
    Session alice = login("alice");
    Session bob = login("bob");
    Session carol = login("carol");
    ASSERT_TRUE(alice.tcp && bob.tcp && carol.tcp);
    ASSERT_TRUE(setSummary(alice, {}, {}, {}, {general}));
    ASSERT_TRUE(setSummary(bob, {}, {}, {general}, {}));
    ASSERT_TRUE(setSummary(carol, {}, {}, {general}, {}));
    // Bob's client stops taking data, so what the server sends him piles up while the connection
    // stays open.
    bob.tcp->setReading(false);

    const QByteArray big(64 * 1024, 'v');
    const OmbrixVideoFrame packet(VideoCodingFormat::VP9, big, 0, false, 1, 1, 1, QSize(1, 30), QByteArray());
    // 12 MiB in all, far beyond what the system and the server hold for bob; carol takes
    // each frame before the next is sent.
    const int frames = 192;
    int atCarol = 0;
    for (int i = 0; i < frames; ++i) {
        // Sending and taking go in step, so carol never falls behind and any loss on her side
        // would be a fault of bob's backlog.
        alice.tcp->send(csp::TransmitVideoFrameRequest(csp::Request::nextRequestId(), packet));
        if (carol.tcp->take(csp::NetworkMessageType::VideoFrameEvent))
            ++atCarol;
    }
    EXPECT_EQ(atCarol, frames);
    // Half of the total is 96 frames of 65536 bytes, or 6291456 bytes. Staying below it shows that
    // frames for bob are dropped and not all kept in memory.
    EXPECT_LT(server.bufferedByteCount(), qint64(frames) * big.size() / 2);
    EXPECT_EQ(server.loggedInConnectionCount(), 3); // bob is not dropped for it

    bob.tcp->setReading(true);
    int atBob = 0;
    // The condition never becomes true on purpose: the wait runs its full two seconds and counts
    // whatever arrives, as the number of surviving frames isn't known beforehand.
    testkit::waitUntil([&] {
        while (bob.tcp->take(csp::NetworkMessageType::VideoFrameEvent, 0))
            ++atBob;
        return false;
    }, 2000);
    // Some frames got through before the buffers filled, but fewer than the 192 sent.
    EXPECT_GT(atBob, 0);
    EXPECT_LT(atBob, frames);
}

// Snapshots reach the users who share a room with the sender, under its own id.
TEST_F(IntercomTest, CameraSnapshotsGoToUsersWhoShareARoomUnderTheSendersId)
{
    Session alice = login("alice");
    Session bob = login("bob");
    ASSERT_TRUE(alice.tcp && bob.tcp);
    // Alice puts bob's id in the message, so the check below shows that the server replaces it
    // with the id of the session's user.
    alice.tcp->send(csp::CameraSnapshotBroadcast(bob.tcp->userId(), QByteArray("jpeg")));
    const auto atBob = bob.tcp->waitFor<csp::CameraSnapshotBroadcast>();
    ASSERT_TRUE(atBob);
    EXPECT_EQ(atBob->userId(), alice.tcp->userId());
    EXPECT_EQ(atBob->cameraSnapshotImageData(), QByteArray("jpeg"));
    // Any copy sent back to alice would be queued after this round trip; the sender gets none.
    ASSERT_TRUE(alice.tcp->roundTrip());
    EXPECT_FALSE(alice.tcp->hasQueued(csp::NetworkMessageType::CameraSnapshotBroadcast));
}

} // namespace
