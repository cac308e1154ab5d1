#pragma once

#include "core/NetworkMessage.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// A message that answers a request by its id; most responses carry a ResponseError.
class Response : public NetworkMessage
{
public:
    // A null response (request id 0, no error).
    explicit Response(NetworkMessageType type);
    Response(NetworkMessageType type, int requestId, const ResponseError &error);

    bool isResponse() const override;
    QString toString() const override;

    int requestId() const { return m_requestId; }
    const ResponseError &error() const { return m_error; }

protected:
    Response(const Response &) = default;
    Response &operator=(const Response &) = default;

    int m_requestId;
    ResponseError m_error;
};

} // namespace client_server_protocol
