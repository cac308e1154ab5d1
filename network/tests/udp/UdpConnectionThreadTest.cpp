/*
 * Exercises a UdpConnectionThread, which works on a thread of its own, with a test peer and
 * registered holders. Calls on the thread and frames emitted through a holder's UdpActiveObject
 * are worked through in order; messages and byte counts come back through signals of the same
 * object. Results are therefore awaited with waitUntil(), apart from the aliveness after a
 * disconnect, which changes within the call. Traffic can pass only once host, session id and key
 * are all set, and the peer can send only after it has heard from the client.
 */
#include "udp/impl/UdpConnectionThread.h"

#include "UdpTestPeer.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "testkit/EventLoopWait.h"
#include "udp/UdpActiveObject.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QThread>

#include <atomic>

namespace {

using namespace udp_test;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using network_impl::UdpConnectionThread;

// What one holder sees, recorded on the test thread.
struct Holder
{
    // The object is the context of each connection, so signals from the other thread are queued to
    // the thread it lives on, and the lists need no lock.
    explicit Holder(UdpConnectionThread &thread)
    {
        thread.registerActiveObject(object);
        QObject::connect(object, &UdpActiveObject::incomingNetworkMessage, object,
                         [this](std::shared_ptr<NetworkMessage> m) { messages.append(m); });
        QObject::connect(object, &UdpActiveObject::udpBytesSent, object, [this](qint64 n) { sent += n; });
        QObject::connect(object, &UdpActiveObject::udpBytesReceived, object, [this](qint64 n) { received += n; });
    }
    // Deleting the object here cuts the connections while the other members still exist, so no
    // lambda can write to a list already destroyed. If the QPointer is null, delete does nothing.
    ~Holder() { delete object; }

    int count(NetworkMessageType type) const
    {
        int n = 0;
        for (const auto &m : messages)
            n += m->type() == type;
        return n;
    }

    QPointer<UdpActiveObject> object = new UdpActiveObject();
    QList<std::shared_ptr<NetworkMessage>> messages;
    qint64 sent = 0;
    qint64 received = 0;
};

class UdpConnectionThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.isListening());
        QObject::connect(&thread, &UdpConnectionThread::udpConnectionAlivenessChanged,
                         [this](bool isAlive) { aliveness.append(isAlive); });
        QObject::connect(&thread, &UdpConnectionThread::errorOccured, [this] { ++errors; });
    }

    void open()
    {
        thread.connectToHost(HostPort(QStringLiteral("127.0.0.1"), peer.port()), ProxySettings());
        thread.setUserSessionId(sessionId);
        thread.setCryptKey(testKey);
    }

    // Declared before the thread, so it is bound first and destroyed only after the thread object
    // is gone.
    UdpTestPeer peer{testKey, sessionId};
    UdpConnectionThread thread;
    QList<bool> aliveness;
    int errors = 0;
};

TEST_F(UdpConnectionThreadTest, RunsUnderItsOwnName)
{
    // No start() call comes before this: the thread is already running once constructed.
    EXPECT_TRUE(thread.isRunning());
    EXPECT_EQ(thread.objectName(), QStringLiteral("network_impl::UdpConnectionThread"));
    EXPECT_FALSE(thread.isUdpConnectionAlive());
}

TEST_F(UdpConnectionThreadTest, EveryHolderGetsEveryMessageAndTheChannelTurnsAlive)
{
    // Both are registered before open(), so neither can miss the answer to the opening ping.
    Holder first(thread);
    Holder second(thread);
    open();
    ASSERT_TRUE(testkit::waitUntil([&] { return first.messages.size() == 1 && second.messages.size() == 1; }));
    EXPECT_EQ(first.messages.first(), second.messages.first()); // one shared message
    EXPECT_EQ(first.count(NetworkMessageType::UdpPingResponse), 1);

    ASSERT_EQ(peer.received().size(), 1);
    EXPECT_EQ(peer.received().first().layoutError, QString());
    EXPECT_EQ(first.sent, peer.received().first().datagram.size());
    EXPECT_EQ(second.sent, first.sent);
    EXPECT_GT(first.received, 0);

    // Aliveness is judged on a tick, so it can follow the answer with a delay; the single entry in
    // aliveness rules out flicker.
    ASSERT_TRUE(testkit::waitUntil([&] { return thread.isUdpConnectionAlive(); }));
    EXPECT_EQ(aliveness, QList<bool>{true});
    EXPECT_EQ(errors, 0);
}

TEST_F(UdpConnectionThreadTest, FramesOfAHolderReachThePeer)
{
    Holder holder(thread);
    open();
    const client_server_protocol::TransmitOpusFrameCommand frame(
        -1, OmbrixAudioFrame(QByteArray("opus packet"), 300, 48000));
    // The answer shows that session id and key are in force and that the peer knows the client's
    // address, which sendToClient() needs further down.
    ASSERT_TRUE(testkit::waitUntil([&] { return !holder.messages.isEmpty(); }));
    emit holder.object->sendTransmitOpusFrameCommand(frame);
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return peer.messageCount(NetworkMessageType::TransmitOpusFrameCommand) == 1; }));
    for (const UdpTestPeer::Received &r : peer.received()) {
        EXPECT_EQ(r.layoutError, QString());
        if (r.message->type() == NetworkMessageType::TransmitOpusFrameCommand) {
            EXPECT_EQ(r.message->toArgs(), frame.toArgs());
        }
    }

    // The server's frames reach the holder.
    const client_server_protocol::OpusFrameEvent event(3, 77, OmbrixAudioFrame(QByteArray("far end"), 1, 2));
    peer.sendToClient(peer.serverDatagram(event));
    ASSERT_TRUE(testkit::waitUntil([&] { return holder.count(NetworkMessageType::OpusFrameEvent) == 1; }));
    EXPECT_EQ(holder.messages.last()->toArgs(), event.toArgs());
}

TEST_F(UdpConnectionThreadTest, AHolderDestroyedWithFramesInFlightLosesOnlyThose)
{
    Holder staying(thread);
    open();
    ASSERT_TRUE(testkit::waitUntil([&] { return !staying.messages.isEmpty(); }));
    {
        // The holder is deleted right after its 50 frames are emitted. How many of them reach the
        // peer is left open, so no count is checked.
        Holder leaving(thread);
        for (int i = 0; i < 50; ++i) {
            emit leaving.object->sendTransmitOpusFrameCommand(
                client_server_protocol::TransmitOpusFrameCommand(-1, OmbrixAudioFrame(QByteArray(100, 'l'), i, i)));
        }
    }
    const client_server_protocol::TransmitOpusFrameCommand last(7, OmbrixAudioFrame(QByteArray("last"), 1, 1));
    emit staying.object->sendTransmitOpusFrameCommand(last);
    // The order of sending holds, so frames of the deleted holder can only come before this one.
    // The message pointer is tested first because it is null for a datagram whose layout was
    // wrong.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return !peer.received().isEmpty() && peer.received().last().message
               && peer.received().last().message->toArgs() == last.toArgs();
    }));
    peer.sendToClient(peer.serverDatagram(client_server_protocol::UdpPingResponse(1, {})));
    // Two are the answer to the opening ping and the one just sent, which shows that the remaining
    // holder still receives.
    ASSERT_TRUE(testkit::waitUntil([&] { return staying.count(NetworkMessageType::UdpPingResponse) == 2; }));
}

TEST_F(UdpConnectionThreadTest, DisconnectingAnnouncesNotAliveAtOnce)
{
    open();
    ASSERT_TRUE(testkit::waitUntil([&] { return thread.isUdpConnectionAlive(); }));
    thread.disconnectFromHost();
    EXPECT_FALSE(thread.isUdpConnectionAlive());
    // The change to false is recorded without waiting for a tick.
    EXPECT_EQ(aliveness, QList<bool>({true, false}));
    // The traffic of the last moments still counts at the next tick.
    ASSERT_TRUE(testkit::waitUntil([&] { return thread.isUdpConnectionAlive(); }));
    EXPECT_EQ(aliveness, QList<bool>({true, false, true}));
}

TEST_F(UdpConnectionThreadTest, ErrorsOfTheConnectionAreRelayed)
{
    thread.connectToHost(HostPort(QStringLiteral("host name with spaces.invalid"), 9), ProxySettings());
    ASSERT_TRUE(testkit::waitUntil([&] { return errors == 1; }));
    // The network reopens on the error; the channel works after that.
    Holder holder(thread);
    open();
    ASSERT_TRUE(testkit::waitUntil([&] { return holder.count(NetworkMessageType::UdpPingResponse) == 1; }));
}

TEST_F(UdpConnectionThreadTest, AClearedSessionStopsTrafficBothWays)
{
    Holder holder(thread);
    open();
    ASSERT_TRUE(testkit::waitUntil([&] { return holder.messages.size() == 1; }));
    thread.setUserSessionId(QByteArray());
    thread.setCryptKey(QByteArray());

    // The datagram is counted as received bytes but not passed on, so the byte count is the only
    // sign to wait for.
    const qint64 receivedBefore = holder.received;
    peer.sendToClient(peer.serverDatagram(client_server_protocol::UdpPingResponse(2, {})));
    ASSERT_TRUE(testkit::waitUntil([&] { return holder.received > receivedBefore; }));

    // Calls and frames are worked through in the order made: the first frame finds no
    // session, the second the restored one.
    const client_server_protocol::TransmitOpusFrameCommand lost(-1, OmbrixAudioFrame(QByteArray("x"), 1, 1));
    const client_server_protocol::TransmitOpusFrameCommand sent(-1, OmbrixAudioFrame(QByteArray("y"), 2, 2));
    emit holder.object->sendTransmitOpusFrameCommand(lost);
    thread.setUserSessionId(sessionId);
    thread.setCryptKey(testKey);
    emit holder.object->sendTransmitOpusFrameCommand(sent);
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return peer.messageCount(NetworkMessageType::TransmitOpusFrameCommand) == 1; }));
    EXPECT_EQ(peer.received().last().message->toArgs(), sent.toArgs());
    // Still the opening answer alone: the datagram read without session id and key never became a
    // message.
    EXPECT_EQ(holder.messages.size(), 1);
}

} // namespace

TEST_F(UdpConnectionThreadTest, APingDueBeforeTheKeyGoesOutOnceTheKeyArrives)
{
    Holder holder(thread);
    thread.connectToHost(HostPort(QStringLiteral("127.0.0.1"), peer.port()), ProxySettings());
    // Let the first ping fall due while nothing can be sealed yet.
    ASSERT_TRUE(testkit::waitUntil([&] { return thread.isRunning(); }));
    // This blocks the test thread only; the connection's own thread goes on meanwhile and finds
    // the ping due.
    QThread::msleep(50);
    thread.setUserSessionId(sessionId);
    thread.setCryptKey(testKey);
    // Well before the 15 s interval: the waiting ping is sent as soon as the key is set.
    ASSERT_TRUE(testkit::waitUntil([&] { return holder.count(NetworkMessageType::UdpPingResponse) == 1; }, 5000));
    // One datagram: the ping held back is sent once, and the time spent waiting for the key leaves
    // no others queued.
    EXPECT_EQ(peer.received().size(), 1);
}
