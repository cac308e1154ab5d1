/*
 * Seals messages into UDP datagrams and opens them again, for client and server. Both writers go
 * through seal, and both readers end in open, which checks the session id and the message type
 * before it builds a message. The client form adds a session hash outside the sealed block: the
 * server first calls sessionHashOfClientDatagram to find the session, then readClientDatagram with
 * that session's key and id. The functions keep no state of their own; the caller passes in the
 * AesCrypt, key and session id.
 */
#include "udp/UdpDatagram.h"

#include "crypto/AesCrypt.h"
#include "serialization/ArgList.h"

#include <iterator>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

// One permitted pair of type and direction. The readers consult these rows but the writers do not,
// so a new UDP message needs a row here or the receiving end drops it.
struct UdpMessageType
{
    NetworkMessageType::Value type;
    UdpDatagram::Direction direction;
};

// The only message types accepted from the UDP channel; any other type is dropped.
constexpr UdpMessageType udpMessageTypes[] = {
    {NetworkMessageType::TransmitAudioFrameCommand, UdpDatagram::Direction::ClientToServer},
    {NetworkMessageType::TransmitOpusFrameCommand, UdpDatagram::Direction::ClientToServer},
    {NetworkMessageType::UdpPingRequest, UdpDatagram::Direction::ClientToServer},
    {NetworkMessageType::AudioFrameEvent, UdpDatagram::Direction::ServerToClient},
    {NetworkMessageType::OpusFrameEvent, UdpDatagram::Direction::ServerToClient},
    {NetworkMessageType::UdpPingResponse, UdpDatagram::Direction::ServerToClient},
};

} // namespace

bool UdpDatagram::travels(NetworkMessageType type, Direction direction)
{
    for (const UdpMessageType &row : udpMessageTypes) {
        // Both parts must match the same row: AudioFrameEvent is listed for ServerToClient, so
        // asking for it with ClientToServer gives false.
        if (row.type == type.value() && row.direction == direction)
            return true;
    }
    return false;
}

QByteArray UdpDatagram::writeClientDatagram(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                                            const NetworkMessage &message)
{
    const QByteArray sealedBlock = seal(crypt, key, userSessionId, message);
    // Without this test a failed seal would still yield a non-empty datagram, made of the hash and
    // an empty block.
    if (sealedBlock.isEmpty())
        return {};
    ArgList datagram;
    // The hash stays outside the encryption because the server needs it to choose the key before
    // it can decrypt anything.
    datagram.appendByteArray(NetworkMessage::userSessionIdHash(userSessionId));
    datagram.appendByteArray(sealedBlock);
    return datagram.data();
}

QByteArray UdpDatagram::writeServerDatagram(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                                            const NetworkMessage &message)
{
    return seal(crypt, key, userSessionId, message);
}

QByteArray UdpDatagram::sessionHashOfClientDatagram(const QByteArray &datagram)
{
    QByteArray sessionHash;
    QByteArray sealedBlock;
    // A failed read may already have filled sessionHash, for example with 15 bytes, so the result
    // is dropped instead of returned.
    if (!readClientForm(datagram, &sessionHash, &sealedBlock))
        return {};
    return sessionHash;
}

std::unique_ptr<NetworkMessage> UdpDatagram::readClientDatagram(AesCrypt &crypt, const QByteArray &datagram,
                                                                const QByteArray &key,
                                                                const QByteArray &userSessionId)
{
    QByteArray sessionHash;
    QByteArray sealedBlock;
    // The hash is compared before decryption, so a datagram for another session costs no decrypt.
    // The full session id is compared later, in open.
    if (!readClientForm(datagram, &sessionHash, &sealedBlock)
        || sessionHash != NetworkMessage::userSessionIdHash(userSessionId))
        return nullptr;
    return open(crypt, sealedBlock, key, userSessionId, Direction::ClientToServer);
}

std::unique_ptr<NetworkMessage> UdpDatagram::readServerDatagram(AesCrypt &crypt, const QByteArray &datagram,
                                                                const QByteArray &key,
                                                                const QByteArray &userSessionId)
{
    // A server datagram has no outer hash, so the session is checked only through the id inside
    // the sealed block.
    return open(crypt, datagram, key, userSessionId, Direction::ServerToClient);
}

QByteArray UdpDatagram::seal(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                             const NetworkMessage &message)
{
    // The session id goes first and the envelope second; open reads them back at indexes 0 and 1.
    ArgList plaintext;
    plaintext.appendByteArray(userSessionId);
    plaintext.appendByteArray(message.toByteArray(false));
    return crypt.encrypt(plaintext.data(), key);
}

std::unique_ptr<NetworkMessage> UdpDatagram::open(AesCrypt &crypt, const QByteArray &sealedBlock,
                                                  const QByteArray &key, const QByteArray &userSessionId,
                                                  Direction direction)
{
    // An empty expected id would equal an empty id in the plaintext and pass the comparison below,
    // so it is refused first.
    if (userSessionId.isEmpty())
        return nullptr;
    ArgList plaintext;
    if (!ArgList::fromByteArray(crypt.decrypt(sealedBlock, key), &plaintext))
        return nullptr;
    QByteArray sessionId;
    QByteArray envelope;
    if (!plaintext.getByteArray(0, &sessionId) || !plaintext.getByteArray(1, &envelope) || sessionId != userSessionId)
        return nullptr;
    // The type is read from the envelope and checked before the message is created, so a type not
    // allowed in this direction never gets as far as createFromByteArray.
    if (!travels(NetworkMessage::type(envelope), direction))
        return nullptr;
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(envelope));
}

// On false the output arguments may be partly filled, and callers must not use them. The hash must
// be exactly SessionHashLength bytes; the sealed block only has to be a ByteArray, as its content
// is judged in open.
bool UdpDatagram::readClientForm(const QByteArray &datagram, QByteArray *sessionHash, QByteArray *sealedBlock)
{
    ArgList outer;
    return ArgList::fromByteArray(datagram, &outer) && outer.getByteArray(0, sessionHash)
           && sessionHash->size() == SessionHashLength && outer.getByteArray(1, sealedBlock);
}
