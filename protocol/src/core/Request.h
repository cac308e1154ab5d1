#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// A message that carries a request id chosen by its sender.
class Request : public NetworkMessage
{
public:
    // A null request (request id 0).
    explicit Request(NetworkMessageType type);
    Request(NetworkMessageType type, int requestId);

    bool isRequest() const override;
    QString toString() const override;

    int requestId() const { return m_requestId; }
    // For a resend of a copy under a new id.
    void setRequestId(int requestId) { m_requestId = requestId; }

    // The next id of the process-wide counter that starts at 1; any thread.
    static int nextRequestId();

protected:
    Request(const Request &) = default;
    Request &operator=(const Request &) = default;

    int m_requestId;
};

} // namespace client_server_protocol
