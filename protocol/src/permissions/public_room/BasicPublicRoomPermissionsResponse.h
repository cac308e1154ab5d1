/*
 * Returns the full basic permission layer of public rooms in answer to the matching fetch request.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of all public rooms now in force. No error element.
class BasicPublicRoomPermissionsResponse : public Message<BasicPublicRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(BasicPublicRoomPermissionsResponse)

public:
    // Goes with the constructor below, which accepts no error: a failure could not be reported
    // through this message.
    static constexpr bool kErrorOnWire = false;

    BasicPublicRoomPermissionsResponse() = default;
    BasicPublicRoomPermissionsResponse(int requestId, const RoomPermissions &basicPublicRoomPermissions)
        : Message(requestId, ResponseError()), m_basicPublicRoomPermissions(basicPublicRoomPermissions)
    {
    }

    // Refers to the response's own copy of the layer, so it must not be used after the response is
    // gone.
    const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicPublicRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_basicPublicRoomPermissions.toString()"))

private:
    RoomPermissions m_basicPublicRoomPermissions;
};

} // namespace client_server_protocol
