#pragma once

#include "core/NetworkMessageType.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class MemoryBudget;

// One encoded frame on its way out, shared by every connection that sends it, and
// counted once in the memory budget while any of them still holds it. A response's
// frame knows what it answers.
class OutgoingFrame
{
public:
    OutgoingFrame(QByteArray bytes, std::shared_ptr<MemoryBudget> budget,
                  client_server_protocol::NetworkMessageType responseType =
                      client_server_protocol::NetworkMessageType::Unknown,
                  int requestId = -1);
    ~OutgoingFrame();
    OutgoingFrame(const OutgoingFrame &) = delete;
    OutgoingFrame &operator=(const OutgoingFrame &) = delete;

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    bool isResponse() const { return m_responseType != client_server_protocol::NetworkMessageType::Unknown; }
    client_server_protocol::NetworkMessageType responseType() const { return m_responseType; }
    int requestId() const { return m_requestId; }

private:
    QByteArray m_bytes;
    std::shared_ptr<MemoryBudget> m_budget;
    client_server_protocol::NetworkMessageType m_responseType;
    int m_requestId;
};

using SharedFrame = std::shared_ptr<const OutgoingFrame>;

// The frame of the message as the server sends it. This is the one place where every
// outgoing frame is held to the frame limit: a response that does not fit becomes its
// error response (or, for a type without one, a server error event naming the request),
// any other message that does not fit is dropped; both are logged. Null when nothing is
// to be sent.
SharedFrame encodeFrame(const client_server_protocol::NetworkMessage &message,
                        const std::shared_ptr<MemoryBudget> &budget);
// The frame payload of the message, or empty bytes when it exceeds the limit (logged).
QByteArray encodePayloadWithinLimit(const client_server_protocol::NetworkMessage &message);
// What answers the request of a response of that type with the reason instead: its
// error response, or for a type without one a server error event naming the request.
std::unique_ptr<client_server_protocol::NetworkMessage>
errorAnswer(client_server_protocol::NetworkMessageType responseType, int requestId, const QString &reason);

} // namespace ombrix_server_impl
