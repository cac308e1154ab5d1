#pragma once

#include "UserStatus.h"
#include "core/Message.h"

namespace client_server_protocol {

// Changes the account status of a user: resume, suspend, delete or cancel a deletion.
class SetUserStatusRequest : public Message<SetUserStatusRequest, Request>
{
    OMBRIX_MESSAGE(SetUserStatusRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetUserStatusRequest() = default;
    SetUserStatusRequest(int requestId, qint64 userId, const UserStatus &userStatus)
        : Message(requestId), m_userId(userId), m_userStatus(userStatus)
    {
    }

    qint64 userId() const { return m_userId; }
    UserStatus userStatus() const { return m_userStatus; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userStatus, Enum<UserStatus>).byName())

private:
    qint64 m_userId = 0;
    UserStatus m_userStatus = UserStatus::Active;
};

// The server's answer to a SetUserStatusRequest: only its ResponseError.
class SetUserStatusResponse : public Message<SetUserStatusResponse, Response>
{
    OMBRIX_MESSAGE(SetUserStatusResponse)

public:
    using Message::Message;
    SetUserStatusResponse() = default;
};

} // namespace client_server_protocol
