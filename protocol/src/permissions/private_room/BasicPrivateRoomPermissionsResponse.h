/*
 * Returns the full basic permission layer of private rooms in answer to the matching fetch
 * request.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of all private rooms now in force. No error element.
class BasicPrivateRoomPermissionsResponse : public Message<BasicPrivateRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(BasicPrivateRoomPermissionsResponse)

public:
    // Turns off the error element, so the permission layer is the content this response adds on
    // the wire.
    static constexpr bool kErrorOnWire = false;

    BasicPrivateRoomPermissionsResponse() = default;
    // The base receives a default ResponseError, because this message has no way to send another
    // one.
    BasicPrivateRoomPermissionsResponse(int requestId, const RoomPermissions &basicPrivateRoomPermissions)
        : Message(requestId, ResponseError()), m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
    {
    }

    const RoomPermissions &basicPrivateRoomPermissions() const { return m_basicPrivateRoomPermissions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicPrivateRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_basicPrivateRoomPermissions.toString()"))

private:
    RoomPermissions m_basicPrivateRoomPermissions;
};

} // namespace client_server_protocol
