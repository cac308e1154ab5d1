/*
 * Pairs the request that sets the basic global permissions with its response. The request needs no
 * id besides the request id, since the layer is common to all users. The response has no fields of
 * its own.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "GlobalPermissions.h"

namespace client_server_protocol {

// Replaces the basic global permissions (common to all users).
class SetBasicGlobalPermissionsRequest : public Message<SetBasicGlobalPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetBasicGlobalPermissionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetBasicGlobalPermissionsRequest() = default;
    SetBasicGlobalPermissionsRequest(int requestId, const GlobalPermissions &basicGlobalPermissions)
        : Message(requestId), m_basicGlobalPermissions(basicGlobalPermissions)
    {
    }

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

    // The whole layer is sent, not a difference: a key left out of the bytes reads back as
    // Inherited.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicGlobalPermissions, PermissionsElement<GlobalPermissions>)
            .withLabel("m_basicGlobalPermissions.toString()"))

private:
    GlobalPermissions m_basicGlobalPermissions;
};

// Answers SetBasicGlobalPermissionsRequest without repeating the permissions.
class SetBasicGlobalPermissionsResponse : public Message<SetBasicGlobalPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetBasicGlobalPermissionsResponse)

public:
    using Message::Message;
    SetBasicGlobalPermissionsResponse() = default;
};

} // namespace client_server_protocol
