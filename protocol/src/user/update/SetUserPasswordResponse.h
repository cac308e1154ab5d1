#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetUserPasswordRequest, with the account of the request.
class SetUserPasswordResponse : public Message<SetUserPasswordResponse, Response>
{
    OMBRIX_MESSAGE(SetUserPasswordResponse)

public:
    SetUserPasswordResponse() = default;
    SetUserPasswordResponse(int requestId, const ResponseError &error, qint64 userId)
        : Message(requestId, error), m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64))

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
