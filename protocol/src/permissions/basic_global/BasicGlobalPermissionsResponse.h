/*
 * Returns the full basic global permission layer in answer to the matching fetch request.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permissions (common to all users) now in force. No error element.
class BasicGlobalPermissionsResponse : public Message<BasicGlobalPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(BasicGlobalPermissionsResponse)

public:
    // With no error on the wire, the permissions are what the receiver gets from this response.
    static constexpr bool kErrorOnWire = false;

    BasicGlobalPermissionsResponse() = default;
    // Takes no error argument and hands the base a default ResponseError, in line with
    // kErrorOnWire being false.
    BasicGlobalPermissionsResponse(int requestId, const GlobalPermissions &basicGlobalPermissions)
        : Message(requestId, ResponseError()), m_basicGlobalPermissions(basicGlobalPermissions)
    {
    }

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicGlobalPermissions, PermissionsElement<GlobalPermissions>)
            .withLabel("m_basicGlobalPermissions.toString()"))

private:
    GlobalPermissions m_basicGlobalPermissions;
};

} // namespace client_server_protocol
