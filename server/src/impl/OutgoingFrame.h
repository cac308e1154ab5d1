#pragma once

#include <QByteArray>

#include <memory>

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class MemoryBudget;

// One encoded frame on its way out, shared by every connection that sends it, and
// counted once in the memory budget while any of them still holds it.
class OutgoingFrame
{
public:
    OutgoingFrame(QByteArray bytes, std::shared_ptr<MemoryBudget> budget);
    ~OutgoingFrame();
    OutgoingFrame(const OutgoingFrame &) = delete;
    OutgoingFrame &operator=(const OutgoingFrame &) = delete;

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    std::shared_ptr<MemoryBudget> m_budget;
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

} // namespace ombrix_server_impl
