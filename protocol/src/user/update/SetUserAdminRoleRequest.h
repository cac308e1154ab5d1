#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Gives a user account the administrator role or takes it away.
class SetUserAdminRoleRequest : public Message<SetUserAdminRoleRequest, Request>
{
    OMBRIX_MESSAGE(SetUserAdminRoleRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetUserAdminRoleRequest() = default;
    SetUserAdminRoleRequest(int requestId, qint64 userId, bool isAdmin)
        : Message(requestId), m_userId(userId), m_isAdmin(isAdmin)
    {
    }

    qint64 userId() const { return m_userId; }
    bool isAdmin() const { return m_isAdmin; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_isAdmin, Bool))

private:
    qint64 m_userId = 0;
    bool m_isAdmin = false;
};

// The server's answer to a SetUserAdminRoleRequest: only its ResponseError.
class SetUserAdminRoleResponse : public Message<SetUserAdminRoleResponse, Response>
{
    OMBRIX_MESSAGE(SetUserAdminRoleResponse)

public:
    using Message::Message;
    SetUserAdminRoleResponse() = default;
};

} // namespace client_server_protocol
