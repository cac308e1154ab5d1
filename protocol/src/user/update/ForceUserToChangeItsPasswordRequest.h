#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes a user account change its password at its next login.
class ForceUserToChangeItsPasswordRequest : public Message<ForceUserToChangeItsPasswordRequest, Request>
{
    OMBRIX_MESSAGE(ForceUserToChangeItsPasswordRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    ForceUserToChangeItsPasswordRequest() = default;
    ForceUserToChangeItsPasswordRequest(int requestId, qint64 userId) : Message(requestId), m_userId(userId) {}

    qint64 userId() const { return m_userId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64))

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
