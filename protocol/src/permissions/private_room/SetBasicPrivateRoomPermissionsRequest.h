/*
 * Pairs the request that sets the basic permissions of private rooms with its response. The layer
 * is the same RoomPermissions type used for public rooms, so only the message type tells the two
 * apart. The response adds no fields.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// Replaces the basic permissions of all private rooms.
class SetBasicPrivateRoomPermissionsRequest : public Message<SetBasicPrivateRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetBasicPrivateRoomPermissionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetBasicPrivateRoomPermissionsRequest() = default;
    SetBasicPrivateRoomPermissionsRequest(int requestId, const RoomPermissions &basicPrivateRoomPermissions)
        : Message(requestId), m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
    {
    }

    const RoomPermissions &basicPrivateRoomPermissions() const { return m_basicPrivateRoomPermissions; }

    // Sent as one complete layer; keys missing from its bytes come back as Inherited.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicPrivateRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_basicPrivateRoomPermissions.toString()"))

private:
    RoomPermissions m_basicPrivateRoomPermissions;
};

// Answers SetBasicPrivateRoomPermissionsRequest and does not echo the new layer.
class SetBasicPrivateRoomPermissionsResponse : public Message<SetBasicPrivateRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetBasicPrivateRoomPermissionsResponse)

public:
    using Message::Message;
    SetBasicPrivateRoomPermissionsResponse() = default;
};

} // namespace client_server_protocol
