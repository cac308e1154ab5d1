/*
 * Carries the id of the user whose sessions are wanted, under a request id.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the sessions of a user.
class UserSessionInfosRequest : public Message<UserSessionInfosRequest, Request>
{
    OMBRIX_MESSAGE(UserSessionInfosRequest)

public:
    // The two flags are combined with a bitwise or, so both parts are selected for the debug text.
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    UserSessionInfosRequest() = default;
    UserSessionInfosRequest(int requestId, qint64 userId) : Message(requestId), m_userId(userId) {}

    qint64 userId() const { return m_userId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64))

private:
    qint64 m_userId = 0;
};

} // namespace client_server_protocol
