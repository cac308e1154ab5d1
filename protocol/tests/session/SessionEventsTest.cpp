/*
 * Checks the typing, data sync, server error and UDP key events on their way to bytes and back,
 * and how their readers treat missing, mistyped or surplus arguments. Tables feed the shared
 * round-trip and refusal helpers, and direct reads pin down the defaults for optional typing ids.
 * The key event gets special care, since neither its text nor its log lines may reveal the key.
 */
#include "SessionTestSupport.h"

#include "DataSyncRequiredEvent.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// 64 hex digits, hence the size of 32 in the expected text, which shows the length in place of the
// bytes.
const QByteArray kUdpKey = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");

// The typing text leaves out the parent id, so a lost parent id wouldn't show in the string
// comparison; the helper's comparison of the written arguments is what can reveal it.
TEST(SessionEvents, RoundTrip)
{
    runAll({
        roundTrip("typing", TypingStateBroadcast(3, 40, true, -1, 0), NetworkMessageType::TypingStateBroadcast,
                  "TypingStateBroadcast[m_userId=3, m_roomId=40, m_isTyping=true, m_editingTextMessageId=-1]"),
        roundTrip("stopped editing a comment", TypingStateBroadcast(3, 40, false, 812, 800),
                  NetworkMessageType::TypingStateBroadcast,
                  "TypingStateBroadcast[m_userId=3, m_roomId=40, m_isTyping=false, m_editingTextMessageId=812]"),
        roundTrip("data sync required", DataSyncRequiredEvent(false), NetworkMessageType::DataSyncRequiredEvent,
                  "DataSyncRequiredEvent[]"),
        roundTrip("server error", ServerErrorEvent("Disk full"), NetworkMessageType::ServerErrorEvent,
                  "ServerErrorEvent[m_explanation=Disk full]"),
        roundTrip("permission denied", ServerErrorEvent::PermissionDenied, NetworkMessageType::ServerErrorEvent,
                  "ServerErrorEvent[m_explanation=Permission denied.]"),
        roundTrip("udp key", UdpCryptKeyChangedEvent(kUdpKey), NetworkMessageType::UdpCryptKeyChangedEvent,
                  "UdpCryptKeyChangedEvent[m_udpCryptKey.size()=32]"),
    });
}

// A null typing event has editing id -1 but parent id 0, unlike one read from a short list, where
// both are -1.
TEST(SessionEvents, NullMessages)
{
    const TypingStateBroadcast typing;
    EXPECT_EQ(typing.toString(), "TypingStateBroadcast[Null]");
    EXPECT_EQ(typing.editingTextMessageId(), -1);
    EXPECT_EQ(typing.parentTextMessageId(), 0);
    EXPECT_EQ(DataSyncRequiredEvent().toString(), "DataSyncRequiredEvent[Null]");
    EXPECT_EQ(ServerErrorEvent().toString(), "ServerErrorEvent[Null]");
    EXPECT_EQ(UdpCryptKeyChangedEvent().toString(), "UdpCryptKeyChangedEvent[Null]");
    // The shared constant must be a real message, as it is sent like any other server error.
    EXPECT_FALSE(ServerErrorEvent::PermissionDenied.isNull());
}

// The two trailing typing ids may be absent, but when present they must be Int64: an Int32 in
// either place makes the reader refuse the whole message instead of falling back to the default.
TEST(SessionEvents, MalformedArguments)
{
    runAll({
        malformed<TypingStateBroadcast>("no typing flag", Args().i64(3).i64(40), wrongArgs(Args().i64(3).i64(40))),
        malformed<TypingStateBroadcast>("user id as Int32", Args().i32(3).i64(40).b(true),
                                        wrongArgs(Args().i32(3).i64(40).b(true))),
        malformed<TypingStateBroadcast>("editing id as Int32", Args().i64(3).i64(40).b(true).i32(5),
                                        wrongArgs(Args().i64(3).i64(40).b(true).i32(5))),
        malformed<TypingStateBroadcast>("parent id as Int32", Args().i64(3).i64(40).b(true).i64(5).i32(1),
                                        wrongArgs(Args().i64(3).i64(40).b(true).i64(5).i32(1))),
        malformed<ServerErrorEvent>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<ServerErrorEvent>("explanation as ByteArray", Args().bytes("x"), wrongArgs(Args().bytes("x"))),
        // The key is a secret: types and lengths only.
        malformed<UdpCryptKeyChangedEvent>("empty", ArgList(), "Wrong args: \"[]\""),
        malformed<UdpCryptKeyChangedEvent>("key as String", Args().str("key-in-text"),
                                           "Wrong args: \"[String(11)]\"", "key-in-text"),
    });
}

// Three arguments are the minimum, and the trailing ids fill in from left to right. With three
// both ids are -1; a fourth sets the editing id to 812 and leaves the parent at -1. An explicit
// parent id of 0 is kept as 0 and so stays distinct from an absent one.
TEST(SessionEvents, TypingIdsAreOptional)
{
    const TypingStateBroadcast three = readQuietly<TypingStateBroadcast>(Args().i64(3).i64(40).b(true));
    EXPECT_EQ(three.userId(), 3);
    EXPECT_EQ(three.roomId(), 40);
    EXPECT_TRUE(three.isTyping());
    EXPECT_EQ(three.editingTextMessageId(), -1);
    EXPECT_EQ(three.parentTextMessageId(), -1);

    const TypingStateBroadcast four =
        readQuietly<TypingStateBroadcast>(Args().i64(3).i64(40).b(false).i64(812));
    EXPECT_EQ(four.editingTextMessageId(), 812);
    EXPECT_EQ(four.parentTextMessageId(), -1);

    const TypingStateBroadcast five =
        readQuietly<TypingStateBroadcast>(Args().i64(3).i64(40).b(false).i64(812).i64(0));
    EXPECT_EQ(five.parentTextMessageId(), 0);
}

TEST(SessionEvents, DataSyncRequiredIgnoresItsArguments)
{
    testkit::LogCapture log;
    // The builder results are turned into ArgList with list() because a braced range needs
    // elements of a single type.
    for (const ArgList &list : {ArgList(), Args().i32(1).str("x").list(), Args().bytes("anything").list()}) {
        const DataSyncRequiredEvent read = DataSyncRequiredEvent::fromArgs(list);
        EXPECT_FALSE(read.isNull());
        // Surplus arguments are dropped on reading, not carried along, so writing the event again
        // gives an empty list.
        EXPECT_EQ(read.toArgs(), ArgList());
    }
    EXPECT_TRUE(log.messages().isEmpty());

    // A default-constructed event still travels as a non-null one.
    std::unique_ptr<NetworkMessage> received(
        NetworkMessage::createFromByteArray(DataSyncRequiredEvent().toByteArray(false)));
    // Stops the test on a failed read or a wrong type, before the pointer is dereferenced below.
    ASSERT_TRUE(dynamic_cast<DataSyncRequiredEvent *>(received.get()));
    EXPECT_FALSE(received->isNull());
}

} // namespace
