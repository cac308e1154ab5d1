#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Creates the private chat of the sender with another user.
class CreatePrivateRoomRequest : public Message<CreatePrivateRoomRequest, Request>
{
    OMBRIX_MESSAGE(CreatePrivateRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    CreatePrivateRoomRequest() = default;
    CreatePrivateRoomRequest(int requestId, qint64 userId) : Message(requestId), m_userId(userId) {}

    qint64 userId() const { return m_userId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64))

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
