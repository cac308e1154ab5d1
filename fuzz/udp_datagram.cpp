// The readers of both UDP datagram forms over arbitrary bytes. The first byte picks
// what the rest is: 0 a server datagram, 1 a client datagram, 2 and 3 the plaintext
// list that is sealed here under the known key (in the server or the client form), so
// that the fuzzer reaches the list, session and envelope checks behind the cipher.
// Every accepted message must travel over UDP in its direction and come back
// unchanged from a write and a second read.
#include "crypto/AesCrypt.h"
#include "serialization/ArgList.h"
#include "udp/UdpDatagram.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

using client_server_protocol::NetworkMessage;
using Direction = UdpDatagram::Direction;

const QByteArray key = QByteArray::fromHex("8899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677");
const QByteArray sessionId("fuzz-session-id");

void checkAccepted(AesCrypt &crypt, const NetworkMessage &message, Direction direction)
{
    check(!message.isNull());
    check(UdpDatagram::travels(message.type(), direction));
    (void)message.toString();
    std::unique_ptr<NetworkMessage> again;
    if (direction == Direction::ServerToClient) {
        again = UdpDatagram::readServerDatagram(
            crypt, UdpDatagram::writeServerDatagram(crypt, key, sessionId, message), key, sessionId);
    } else {
        again = UdpDatagram::readClientDatagram(
            crypt, UdpDatagram::writeClientDatagram(crypt, key, sessionId, message), key, sessionId);
    }
    check(again != nullptr);
    check(again->type() == message.type());
    check(again->toArgs() == message.toArgs());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    static AesCrypt crypt;
    if (size == 0)
        return 0;

    const int mode = data[0] % 4;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray datagram = bytes;
    if (mode >= 2) {
        datagram = crypt.encrypt(bytes, key);
        if (mode == 3) {
            ArgList outer;
            outer.appendByteArray(NetworkMessage::userSessionIdHash(sessionId));
            outer.appendByteArray(datagram);
            datagram = outer.data();
        }
    }

    if (mode % 2 == 0) {
        if (const auto message = UdpDatagram::readServerDatagram(crypt, datagram, key, sessionId))
            checkAccepted(crypt, *message, Direction::ServerToClient);
    } else {
        const QByteArray hash = UdpDatagram::sessionHashOfClientDatagram(datagram);
        check(hash.isEmpty() || hash.size() == UdpDatagram::SessionHashLength);
        const auto message = UdpDatagram::readClientDatagram(crypt, datagram, key, sessionId);
        if (message) {
            check(hash == NetworkMessage::userSessionIdHash(sessionId));
            checkAccepted(crypt, *message, Direction::ClientToServer);
        }
    }
    return 0;
}
