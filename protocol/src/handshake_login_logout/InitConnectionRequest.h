#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Names the user session that the client holds from its last login on a new connection.
class InitConnectionRequest : public Message<InitConnectionRequest, Request>
{
    OMBRIX_MESSAGE(InitConnectionRequest)

public:
    InitConnectionRequest() = default;
    InitConnectionRequest(int requestId, const QByteArray &userSessionId)
        : Message(requestId), m_userSessionId(userSessionId)
    {
    }

    const QByteArray &userSessionId() const { return m_userSessionId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionId, ByteArray).secret())

private:
    QByteArray m_userSessionId;
};

} // namespace client_server_protocol
