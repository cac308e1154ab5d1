/*
 * Pins the byte layout of UDP datagrams in both directions and the conditions under which a reader
 * gives null instead of a message. The inner plaintext is a list of session id and message
 * envelope, sealed by AesCrypt. A client datagram is an outer list of a session hash and that
 * sealed block, while a server datagram is the sealed block alone. On receipt the hash can be read
 * without a key; opening the block then allows the session id and message type to be checked.
 */
#include "udp/UdpDatagram.h"

#include "UdpCryptKeyChangedEvent.h"
#include "testkit/UdpTestSupport.h"
#include "core/ResponseError.h"
#include "crypto/AesCrypt.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "testkit/LogCapture.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using namespace udp_test;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::OpusFrameEvent;
using client_server_protocol::ResponseError;
using client_server_protocol::TransmitOpusFrameCommand;
using client_server_protocol::UdpCryptKeyChangedEvent;
using client_server_protocol::UdpPingRequest;
using client_server_protocol::UdpPingResponse;
using Direction = UdpDatagram::Direction;

QByteArray envelope(const NetworkMessage &message)
{
    return message.toByteArray(false);
}

TEST(UdpDatagram, ClientDatagramHasTheSessionHashAndTheSealedListInFront)
{
    AesCrypt crypt;
    const TransmitOpusFrameCommand command(-1, OmbrixAudioFrame(QByteArray(120, 'o'), 7, 960));
    const QByteArray expectedEnvelope = envelope(command);
    const int e = int(expectedEnvelope.size());

    const QByteArray datagram = UdpDatagram::writeClientDatagram(crypt, testKey, sessionId, command);

    // Each list element has a 5-byte head: the byte 24 and a 32-bit little-endian length. In front
    // of the inner list stand 5 + 16 for the hash, 5 for the sealed block's head and 16 for the
    // IV, 42 in all; inside, 5 + 32 for the session id and 5 for the envelope's head make 42
    // again. The assertion also keeps the offsets below in range.
    ASSERT_EQ(datagram.size(), 84 + e);
    EXPECT_EQ(quint8(datagram[0]), 24);
    EXPECT_EQ(le32(datagram, 1), 16);
    EXPECT_EQ(datagram.mid(5, 16), sha1Head(sessionId));
    EXPECT_EQ(quint8(datagram[21]), 24);
    EXPECT_EQ(le32(datagram, 22), 16 + 42 + e);

    const QByteArray plaintext = crypt.decrypt(datagram.mid(26), testKey);
    ASSERT_EQ(plaintext.size(), 42 + e);
    EXPECT_EQ(quint8(plaintext[0]), 24);
    EXPECT_EQ(le32(plaintext, 1), 32);
    EXPECT_EQ(plaintext.mid(5, 32), sessionId);
    EXPECT_EQ(quint8(plaintext[37]), 24);
    EXPECT_EQ(le32(plaintext, 38), e);
    EXPECT_EQ(plaintext.mid(42), expectedEnvelope);
    // The envelope starts with the message type as a 16-bit little-endian number: 394 is the bytes
    // 8a 01.
    EXPECT_EQ(qFromLittleEndian<quint16>(expectedEnvelope.constData()), 394);
}

TEST(UdpDatagram, ServerDatagramIsTheSealedListAlone)
{
    AesCrypt crypt;
    const UdpPingResponse response(17, ResponseError());
    const QByteArray datagram = UdpDatagram::writeServerDatagram(crypt, testKey, sessionId, response);
    const QByteArray plaintext = crypt.decrypt(datagram, testKey);
    // There is no hash and no outer list here, so the IV is the sole overhead.
    EXPECT_EQ(datagram.size(), 16 + plaintext.size());
    EXPECT_EQ(plaintext, byteArrayList({sessionId, envelope(response)}));
}

TEST(UdpDatagram, EqualMessagesNeverGiveEqualDatagrams)
{
    AesCrypt crypt;
    const UdpPingRequest ping(5);
    // Hash and plaintext are the same in both; the fresh IV, and with it the ciphertext, makes the
    // difference.
    EXPECT_NE(UdpDatagram::writeClientDatagram(crypt, testKey, sessionId, ping),
              UdpDatagram::writeClientDatagram(crypt, testKey, sessionId, ping));
}

TEST(UdpDatagram, SealingUnderAKeyOfAnotherLengthGivesNoDatagram)
{
    AesCrypt crypt;
    testkit::LogCapture log;
    // The lengths are 0, 31 and 33. The client form must come out empty too, not as a hash in
    // front of an empty block.
    for (const QByteArray &key : {QByteArray(), testKey.left(31), testKey + 'x'}) {
        EXPECT_TRUE(UdpDatagram::writeClientDatagram(crypt, key, sessionId, UdpPingRequest(1)).isEmpty());
        EXPECT_TRUE(UdpDatagram::writeServerDatagram(crypt, key, sessionId, UdpPingResponse(1, {})).isEmpty());
    }
}

TEST(UdpDatagram, EachEndReadsWhatTheOtherWrites)
{
    AesCrypt crypt;
    const OpusFrameEvent event(42, 3, OmbrixAudioFrame(QByteArray("opus"), 9, 1920));
    const auto fromServer = UdpDatagram::readServerDatagram(
        crypt, UdpDatagram::writeServerDatagram(crypt, testKey, sessionId, event), testKey, sessionId);
    ASSERT_NE(fromServer, nullptr);
    EXPECT_EQ(fromServer->toArgs(), event.toArgs());

    const UdpPingRequest ping(99);
    const QByteArray clientDatagram = UdpDatagram::writeClientDatagram(crypt, testKey, sessionId, ping);
    // This call takes no key, so a receiver can use the hash to find the session before it opens
    // the block.
    EXPECT_EQ(UdpDatagram::sessionHashOfClientDatagram(clientDatagram), sha1Head(sessionId));
    const auto fromClient = UdpDatagram::readClientDatagram(crypt, clientDatagram, testKey, sessionId);
    ASSERT_NE(fromClient, nullptr);
    EXPECT_EQ(fromClient->type(), NetworkMessageType::UdpPingRequest);
    EXPECT_EQ(fromClient->toArgs(), ping.toArgs());
}

TEST(UdpDatagram, OnlyTheMediaAndPingTypesTravelAndEachOnlyOneWay)
{
    const NetworkMessageType toServer[] = {NetworkMessageType::TransmitAudioFrameCommand,
                                           NetworkMessageType::TransmitOpusFrameCommand,
                                           NetworkMessageType::UdpPingRequest};
    const NetworkMessageType toClient[] = {NetworkMessageType::AudioFrameEvent, NetworkMessageType::OpusFrameEvent,
                                           NetworkMessageType::UdpPingResponse};
    for (NetworkMessageType type : toServer) {
        EXPECT_TRUE(UdpDatagram::travels(type, Direction::ClientToServer)) << type.name().toStdString();
        EXPECT_FALSE(UdpDatagram::travels(type, Direction::ServerToClient)) << type.name().toStdString();
    }
    for (NetworkMessageType type : toClient) {
        EXPECT_TRUE(UdpDatagram::travels(type, Direction::ServerToClient)) << type.name().toStdString();
        EXPECT_FALSE(UdpDatagram::travels(type, Direction::ClientToServer)) << type.name().toStdString();
    }
    // Being a known message type is not enough: even the TCP ping response is refused in both
    // directions.
    for (NetworkMessageType type : {NetworkMessageType::TcpPingResponse, NetworkMessageType::UdpCryptKeyChangedEvent,
                                    NetworkMessageType::LoginResponse, NetworkMessageType::Unknown}) {
        EXPECT_FALSE(UdpDatagram::travels(type, Direction::ServerToClient)) << type.name().toStdString();
        EXPECT_FALSE(UdpDatagram::travels(type, Direction::ClientToServer)) << type.name().toStdString();
    }
}

TEST(UdpDatagram, ServerDatagramsThatTheClientDrops)
{
    AesCrypt crypt;
    const QByteArray pingResponse = envelope(UdpPingResponse(3, {}));
    const auto seal = [&](const QByteArray &plaintext) { return crypt.encrypt(plaintext, testKey); };
    QByteArray otherSession = sessionId;
    // Only the last byte changes, so a comparison that stops early would accept it. The row relies
    // on sessionId not ending in 'N' itself.
    otherSession[31] = 'N';
    struct Case
    {
        const char *name;
        QByteArray datagram;
        // The id that the client passes as its own. It is empty only in the row without a session,
        // where the empty id inside would otherwise match it.
        QByteArray storedSessionId;
    };
    // The unknown type is the bytes 10 27, little-endian 10000. The broken envelope keeps three
    // bytes: the two of the type and one more.
    const Case cases[] = {
        {"sealed under another key", crypt.encrypt(byteArrayList({sessionId, pingResponse}), otherKey), sessionId},
        {"another session, last byte", seal(byteArrayList({otherSession, pingResponse})), sessionId},
        {"another session, shorter", seal(byteArrayList({sessionId.left(31), pingResponse})), sessionId},
        {"another session, longer", seal(byteArrayList({sessionId + 'x', pingResponse})), sessionId},
        {"no session stored", seal(byteArrayList({QByteArray(), pingResponse})), QByteArray()},
        {"fewer than 16 bytes", QByteArray(15, 'x'), sessionId},
        {"a bare IV", QByteArray(16, 'x'), sessionId},
        {"empty", QByteArray(), sessionId},
        {"plaintext not a list", seal(QByteArray("\xff\x01\x02", 3)), sessionId},
        {"one element only", seal(byteArrayList({sessionId})), sessionId},
        {"session id not a byte array",
         [&] {
             // The characters are those of the right id, but stored as a string element, so the
             // element's type alone must cause the drop.
             ArgList list;
             list.appendString(QString::fromLatin1(sessionId));
             list.appendByteArray(pingResponse);
             return seal(list.data());
         }(),
         sessionId},
        {"envelope empty", seal(byteArrayList({sessionId, QByteArray()})), sessionId},
        {"envelope of an unknown type", seal(byteArrayList({sessionId, QByteArray("\x10\x27", 2)})), sessionId},
        {"envelope arguments broken", seal(byteArrayList({sessionId, pingResponse.left(3)})), sessionId},
        {"a type that travels over TLS",
         seal(byteArrayList({sessionId, envelope(UdpCryptKeyChangedEvent(QByteArray(32, 'k')))})), sessionId},
        {"a type that travels to the server", seal(byteArrayList({sessionId, envelope(UdpPingRequest(3))})),
         sessionId},
        {"a client datagram", UdpDatagram::writeClientDatagram(crypt, testKey, sessionId, UdpPingResponse(3, {})),
         sessionId},
    };
    testkit::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UdpDatagram::readServerDatagram(crypt, c.datagram, testKey, c.storedSessionId), nullptr);
    }
    // The capture spans all rows. A drop may be logged, but no line may show the session id,
    // neither raw nor as hex.
    for (const QString &line : log.messages()) {
        EXPECT_FALSE(line.contains(QString::fromLatin1(sessionId)));
        EXPECT_FALSE(line.contains(QString::fromLatin1(sessionId.toHex())));
    }

    // Elements after the second are ignored.
    const auto accepted = UdpDatagram::readServerDatagram(
        crypt, seal(byteArrayList({sessionId, pingResponse, QByteArray("more")})), testKey, sessionId);
    // The counterpart to the rows above: the same key, id and helper give a readable datagram, so
    // the drops come from what the rows change.
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->type(), NetworkMessageType::UdpPingResponse);
}

TEST(UdpDatagram, ClientDatagramsThatTheServerDrops)
{
    AesCrypt crypt;
    const QByteArray ping = envelope(UdpPingRequest(8));
    // A valid block under the right key, reused so that several rows differ only in the outer
    // list.
    const QByteArray sealed = crypt.encrypt(byteArrayList({sessionId, ping}), testKey);
    const QByteArray otherSession = QByteArray("someone else's session id");
    struct Case
    {
        const char *name;
        QByteArray datagram;
        // Says whether the outer list alone yields a hash. That step does not open the block, so
        // rows with a wrong key or session inside still have one.
        bool hasHash;
    };
    // The truncated row keeps 40 bytes: 21 for the complete hash element and 19 of the second one,
    // its 5-byte head and 14 bytes of data. The lookup must still give nothing, so a complete hash
    // is not enough when the list is cut.
    const Case cases[] = {
        {"hash of another session", byteArrayList({sha1Head(otherSession), sealed}), true},
        {"session inside differs from the hash's",
         byteArrayList({sha1Head(sessionId), crypt.encrypt(byteArrayList({otherSession, ping}), testKey)}), true},
        {"sealed under another key",
         byteArrayList({sha1Head(sessionId), crypt.encrypt(byteArrayList({sessionId, ping}), otherKey)}), true},
        {"hash of 15 bytes", byteArrayList({sha1Head(sessionId).left(15), sealed}), false},
        {"hash of 17 bytes", byteArrayList({sha1Head(sessionId) + 'x', sealed}), false},
        {"no sealed block", byteArrayList({sha1Head(sessionId)}), false},
        {"the server form", sealed, false},
        {"truncated", byteArrayList({sha1Head(sessionId), sealed}).left(40), false},
        {"a type that travels to the client",
         byteArrayList({sha1Head(sessionId),
                        crypt.encrypt(byteArrayList({sessionId, envelope(UdpPingResponse(8, {}))}), testKey)}),
         true},
    };
    testkit::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UdpDatagram::sessionHashOfClientDatagram(c.datagram).isEmpty(), !c.hasHash);
        // The first row must be dropped although its block is right for this session: the reader
        // has to compare the hash with the given session id and not rely on an earlier lookup.
        EXPECT_EQ(UdpDatagram::readClientDatagram(crypt, c.datagram, testKey, sessionId), nullptr);
    }
}

} // namespace
