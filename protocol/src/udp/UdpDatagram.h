#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

#include <memory>

class AesCrypt;

// The byte forms of the encrypted UDP channel, for both ends.
//
// Every datagram carries one sealed block (AesCrypt: 16-byte IV, then the ciphertext)
// of the ArgList [ByteArray session id, ByteArray envelope], the envelope written
// without compression. A client datagram is the ArgList [ByteArray 16-byte session
// hash, ByteArray sealed block]; a server datagram is the sealed block alone.
//
// Readers take outside bytes: they return null for anything that does not open under
// the key, names another session, or carries a type that does not travel over UDP in
// that direction, and never log datagram contents.
class UdpDatagram
{
public:
    enum class Direction { ClientToServer, ServerToClient };

    static constexpr int SessionHashLength = 16;

    UdpDatagram() = delete;

    // Whether messages of the type travel over UDP in the direction.
    static bool travels(client_server_protocol::NetworkMessageType type, Direction direction);

    // Empty when the message cannot be sealed (a key that is not 32 bytes long).
    static QByteArray writeClientDatagram(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                                          const client_server_protocol::NetworkMessage &message);
    static QByteArray writeServerDatagram(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                                          const client_server_protocol::NetworkMessage &message);

    // The session hash at the head of a client datagram; empty when the bytes are not
    // in the client form. The server looks the session up by it.
    static QByteArray sessionHashOfClientDatagram(const QByteArray &datagram);

    // The message of a client datagram of the session, as the server reads it.
    static std::unique_ptr<client_server_protocol::NetworkMessage>
    readClientDatagram(AesCrypt &crypt, const QByteArray &datagram, const QByteArray &key,
                       const QByteArray &userSessionId);
    // The message of a server datagram meant for the session, as the client reads it.
    static std::unique_ptr<client_server_protocol::NetworkMessage>
    readServerDatagram(AesCrypt &crypt, const QByteArray &datagram, const QByteArray &key,
                       const QByteArray &userSessionId);

private:
    static QByteArray seal(AesCrypt &crypt, const QByteArray &key, const QByteArray &userSessionId,
                           const client_server_protocol::NetworkMessage &message);
    static std::unique_ptr<client_server_protocol::NetworkMessage>
    open(AesCrypt &crypt, const QByteArray &sealedBlock, const QByteArray &key, const QByteArray &userSessionId,
         Direction direction);
    static bool readClientForm(const QByteArray &datagram, QByteArray *sessionHash, QByteArray *sealedBlock);
};
