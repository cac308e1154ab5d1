#pragma once

#include "core/NetworkMessageType.h"
#include "serialization/ArgList.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

namespace client_server_protocol {

class Request;
class Response;
class ResponseError;

// The base of every protocol message: its type and its null flag. Concrete classes
// follow the pattern of core/Message.h.
class NetworkMessage
{
public:
    // Largest argument size that a compressed envelope may declare.
    static constexpr qint64 MaxUncompressedArgsSize = 64 * 1024 * 1024;
    // Arguments up to this size are never compressed.
    static constexpr qint64 CompressionThreshold = 256;

    NetworkMessage(NetworkMessageType type, bool isNull);
    virtual ~NetworkMessage();

    virtual bool isRequest() const;
    virtual bool isResponse() const;
    virtual ArgList toArgs() const = 0;
    virtual QString toString() const = 0;

    NetworkMessageType type() const { return m_type; }
    bool isNull() const { return m_isNull; }

    // The envelope of the message; compressed only when allowed and worth it.
    QByteArray toByteArray(bool allowCompression) const;
    // The type of the message in an envelope, without reading its arguments.
    static NetworkMessageType type(const QByteArray &serializedNetworkMessage);
    // Reads an envelope; the caller owns the result. Null when it cannot be read.
    static NetworkMessage *createFromByteArray(const QByteArray &serializedNetworkMessage);

    // A heap copy of the message as its own class; the caller owns it.
    NetworkMessage *clone() const;
    // The response that answers the request with the error; null for request types
    // without an error response.
    static QSharedPointer<Response> createErrorResponse(const Request &request, const ResponseError &error);

    // The 16-byte tag of a user session id carried by every UDP datagram.
    static QByteArray userSessionIdHash(const QByteArray &userSessionId);

protected:
    NetworkMessage(const NetworkMessage &) = default;
    NetworkMessage &operator=(const NetworkMessage &) = default;

    NetworkMessageType m_type;
    bool m_isNull;
};

} // namespace client_server_protocol
