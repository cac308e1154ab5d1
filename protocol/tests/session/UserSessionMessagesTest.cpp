/*
 * Checks the messages that list, create, change and delete user sessions, together with the
 * session records nested inside them. A session is itself a serialized argument list stored as a
 * byte array, and the sessions response nests these once more in an outer list. The tests
 * therefore build input level by level, break it at a chosen depth and compare the critical lines
 * that the readers log. Direct reads cover list order, empty bytes and unknown client types.
 */
#include "SessionTestSupport.h"

#include "ClientType.h"
#include "serializers/UserSessionInfoSerializer.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

using namespace client_server_protocol;
using namespace session_test;
using client_server_protocol_impl::UserSessionInfoSerializer;

namespace {

// Sixteen bytes that begin with a zero and hold more zeros inside, so code that treated the hash
// as a zero-terminated string would lose most of it.
const QByteArray kHash = QByteArray::fromHex("00ff10200000000000000000000000a1");
// The address is a 32-bit number with the first octet in the top byte: 0x0a000001 prints as
// 10.0.0.1. The client type prints as its number, here 3.
const UserSessionInfo kDesktop(kHash, 1700000000000, 0x0a000001, ClientType::LinuxDesktop);
// Differs from the desktop session in each field, so swapped list elements are noticed. Its hash
// is just two bytes long, and its address has the top bit set, which would turn negative if it
// were read as a signed 32-bit value.
const UserSessionInfo kPhone(QByteArray::fromHex("0102"), 1700000005000, 0xc0a80002, ClientType::Android);
const QString kDesktopText = QStringLiteral(
    "QString UserSessionInfo[m_userSessionIdHash=00ff10200000000000000000000000a1, "
    "m_userSessionCreatedUtcInMillis=1700000000000, m_clientIpV4Address=10.0.0.1, m_clientType=3]");

// Packs already serialized elements into one list and returns its bytes, the form in which the
// sessions response carries its sessions. The elements aren't checked, so a test can slip a broken
// session into a well-formed outer list.
QByteArray listBytes(const QList<QByteArray> &elements)
{
    ArgList list;
    for (const QByteArray &element : elements)
        list.appendByteArray(element);
    return list.data();
}

// The response text gives the number of sessions, not their content, so equality of the sessions
// rests on the helper's comparison of fields and arguments. A created event around a null session
// is still a non-null event.
TEST(UserSessionMessages, RoundTrip)
{
    runAll({
        roundTrip("sessions request", UserSessionInfosRequest(1, 42), NetworkMessageType::UserSessionInfosRequest,
                  "UserSessionInfosRequest[requestId()=1, m_userId=42]"),
        roundTrip("sessions response",
                  UserSessionInfosResponse(1, ResponseError(), 42, UserSessionInfoList({kPhone, kDesktop})),
                  NetworkMessageType::UserSessionInfosResponse,
                  "UserSessionInfosResponse[m_requestId=1, m_error=ResponseError[m_errorCode=0, m_errorText=], "
                  "m_userId=42, m_userSessionInfos.size()=2]"),
        roundTrip("sessions refused", UserSessionInfosResponse(2, ResponseError("denied"), 0, UserSessionInfoList()),
                  NetworkMessageType::UserSessionInfosResponse,
                  "UserSessionInfosResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, m_errorText=denied], "
                  "m_userId=0, m_userSessionInfos.size()=0]"),
        roundTrip("delete session", DeleteUserSessionRequest(3, kHash), NetworkMessageType::DeleteUserSessionRequest,
                  "DeleteUserSessionRequest[requestId()=3, userSessionIdHash=00ff10200000000000000000000000a1]"),
        roundTrip("session deleted", DeleteUserSessionResponse(3, ResponseError()),
                  NetworkMessageType::DeleteUserSessionResponse,
                  "DeleteUserSessionResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]"),
        roundTrip("created", UserSessionCreatedEvent(kDesktop), NetworkMessageType::UserSessionCreatedEvent,
                  "UserSessionCreatedEvent[m_userSessionInfo=" + kDesktopText + "]"),
        roundTrip("created without session", UserSessionCreatedEvent(UserSessionInfo()),
                  NetworkMessageType::UserSessionCreatedEvent,
                  "UserSessionCreatedEvent[m_userSessionInfo=QString UserSessionInfo[Null]]"),
        roundTrip("deleted", UserSessionDeletedEvent(kHash), NetworkMessageType::UserSessionDeletedEvent,
                  "UserSessionDeletedEvent[m_userSessionIdHash=00ff10200000000000000000000000a1]"),
        roundTrip("changed", UserSessionInfoChangedEvent(kDesktop), NetworkMessageType::UserSessionInfoChangedEvent,
                  "UserSessionInfoChangedEvent[m_userSessionInfo=" + kDesktopText + "]"),
    });
}

// Getters of a null message return null or empty values, so callers can read them without testing
// the message first.
TEST(UserSessionMessages, NullMessages)
{
    EXPECT_EQ(UserSessionInfosRequest().toString(), "UserSessionInfosRequest[Null]");
    EXPECT_EQ(DeleteUserSessionRequest().toString(), "DeleteUserSessionRequest[Null]");
    EXPECT_TRUE(UserSessionCreatedEvent().userSessionInfo().isNull());
    EXPECT_TRUE(UserSessionInfosResponse().userSessionInfos().isEmpty());
}

TEST(UserSessionMessages, MalformedArguments)
{
    // Starts from real serializer output, so the shortened session below differs from a valid one
    // in its missing last element alone.
    const QByteArray desktop = UserSessionInfoSerializer::toByteArray(kDesktop);
    // Unpacks the session and keeps the hash, creation time and address. The client type at index
    // 3 is cut off, which is why the expected error names a qint8 at that index.
    const ArgList threeElementSession = prefix([&] {
        ArgList list;
        ArgList::fromByteArray(desktop, &list);
        return list;
    }(), 3);
    // The outer list is well formed and its last argument has the right type, but the bytes inside
    // don't decode as a list. The failure thus comes from the nested level.
    const ArgList notAList = Args().i32(1).bytes({}).i64(42).bytes("\xff\xff");
    // Here the nested list decodes, but its element 0 is an Int32 where the bytes of a session are
    // expected.
    const ArgList intInList = Args().i32(1).bytes({}).i64(42).bytes(Args().i32(5).data());
    // One level deeper still: the nested list and its element are readable, and only the session
    // inside is too short.
    const ArgList shortSession = Args().i32(1).bytes({}).i64(42).bytes(listBytes({threeElementSession.data()}));
    // A missing or mistyped outer argument gives just the line with the wrong arguments. A fault
    // inside nested bytes gives two lines, first the cause and then the complete outer list, and
    // the helper compares their order as well. The empty bytes in second place stand for the
    // response error and are accepted as such, so they aren't the reason for a refusal.
    runAll({
        malformed<UserSessionInfosRequest>("no user id", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<UserSessionInfosRequest>("user id as Int32", Args().i32(1).i32(42), wrongArgs(Args().i32(1).i32(42))),
        malformed<UserSessionInfosResponse>("no sessions", Args().i32(1).bytes({}).i64(42),
                                            wrongArgs(Args().i32(1).bytes({}).i64(42))),
        malformed<UserSessionInfosResponse>("sessions not a list", notAList,
                                            QStringList{quoted("Cannot create ArgList from QByteArray"), wrongArgs(notAList)}),
        malformed<UserSessionInfosResponse>("element not a byte array", intInList,
                                            QStringList{quoted("Cannot read QByteArray by index 0"), wrongArgs(intInList)}),
        malformed<UserSessionInfosResponse>("session of three elements", shortSession,
                                            QStringList{quoted("Cannot read qint8 by index 3"), wrongArgs(shortSession)}),
        // This reader logs its reader's error text alone.
        malformed<DeleteUserSessionRequest>("no hash", Args().i32(1), quoted("Cannot read QByteArray by index 1")),
        malformed<DeleteUserSessionRequest>("hash as String", Args().i32(1).str("00ff"),
                                            quoted("Cannot read QByteArray by index 1")),
        malformed<DeleteUserSessionResponse>("no error", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<UserSessionCreatedEvent>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<UserSessionCreatedEvent>("session of three elements", Args().bytes(threeElementSession.data()),
                                           QStringList{quoted("Cannot read qint8 by index 3"),
                                                       wrongArgs(Args().bytes(threeElementSession.data()))}),
        malformed<UserSessionDeletedEvent>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<UserSessionDeletedEvent>("hash as Int64", Args().i64(1), wrongArgs(Args().i64(1))),
        malformed<UserSessionInfoChangedEvent>("session as String", Args().str("x"), wrongArgs(Args().str("x"))),
        malformed<UserSessionInfoChangedEvent>("session not a list", Args().bytes("\x01"),
                                               QStringList{quoted("Cannot create ArgList from QByteArray"),
                                                           wrongArgs(Args().bytes("\x01"))}),
    });
}

// The phone session was created five seconds after the desktop one but is sent first, so a reader
// that sorted by creation time would fail here.
TEST(UserSessionMessages, SessionListKeepsItsOrder)
{
    const ArgList list = Args().i32(1).bytes({}).i64(42)
                               .bytes(listBytes({UserSessionInfoSerializer::toByteArray(kPhone),
                                                UserSessionInfoSerializer::toByteArray(kDesktop)}));
    const UserSessionInfosResponse read = readQuietly<UserSessionInfosResponse>(list);
    EXPECT_EQ(read.userId(), 42);
    EXPECT_EQ(read.userSessionInfos(), UserSessionInfoList({kPhone, kDesktop}));

    // Empty bytes mean a list without sessions and are read quietly, whereas undecodable bytes
    // such as ff ff make the reader refuse the message.
    EXPECT_TRUE(readQuietly<UserSessionInfosResponse>(Args().i32(1).bytes({}).i64(42).bytes({}))
                    .userSessionInfos()
                    .isEmpty());
}

// An empty byte array as the session argument is valid and differs from an absent argument, which
// is refused. The event itself is non-null and only the session in it is null, so a receiver has
// to test both.
TEST(UserSessionMessages, EmptySessionBytesGiveANullSession)
{
    const UserSessionCreatedEvent created = readQuietly<UserSessionCreatedEvent>(Args().bytes({}));
    EXPECT_TRUE(created.userSessionInfo().isNull());
    EXPECT_EQ(created.toString(), "UserSessionCreatedEvent[m_userSessionInfo=QString UserSessionInfo[Null]]");
    const UserSessionInfoChangedEvent changed = readQuietly<UserSessionInfoChangedEvent>(Args().bytes({}));
    EXPECT_FALSE(changed.isNull());
    EXPECT_TRUE(changed.userSessionInfo().isNull());
}

TEST(UserSessionMessages, UnknownClientTypeReadsAsUnknown)
{
    // Built by hand in wire order: hash, creation time, address, client type. The serializer
    // starts from a ClientType value, while this test needs the raw number 9.
    const QByteArray session = Args().bytes(kHash).i64(1).u32(1).i8(9).data();
    const UserSessionInfoChangedEvent read =
        readQuietly<UserSessionInfoChangedEvent>(Args().bytes(session), {"Unexpected intValue: 9"});
    // The unknown type costs one critical line but not the session: the hash read before it is
    // kept.
    EXPECT_EQ(read.userSessionInfo().clientType(), ClientType::Unknown);
    EXPECT_EQ(read.userSessionInfo().userSessionIdHash(), kHash);
}

// Sixteen zero bytes must print as 32 digits. A conversion that stopped at the first zero byte
// would print nothing, and one that went through a number would drop the leading zeros.
TEST(UserSessionMessages, HashShowsAllItsBytes)
{
    const QByteArray zeros(16, '\0');
    EXPECT_EQ(DeleteUserSessionRequest(1, zeros).toString(),
              "DeleteUserSessionRequest[requestId()=1, userSessionIdHash=00000000000000000000000000000000]");
}

} // namespace
