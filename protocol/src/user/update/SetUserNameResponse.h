#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// The server's answer to a SetUserNameRequest, with the account of the request.
class SetUserNameResponse : public Message<SetUserNameResponse, Response>
{
    OMBRIX_MESSAGE(SetUserNameResponse)

public:
    SetUserNameResponse() = default;
    SetUserNameResponse(int requestId, const ResponseError &error, qint64 userId)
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

Q_DECLARE_METATYPE(client_server_protocol::SetUserNameResponse)
