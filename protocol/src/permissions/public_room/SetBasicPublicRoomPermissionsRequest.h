/*
 * Pairs the request that sets the basic permissions of public rooms with its response. The request
 * carries just the permission layer beside the request id, as no single room is addressed. The
 * response adds no fields.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// Replaces the basic permissions of all public rooms.
class SetBasicPublicRoomPermissionsRequest : public Message<SetBasicPublicRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetBasicPublicRoomPermissionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetBasicPublicRoomPermissionsRequest() = default;
    SetBasicPublicRoomPermissionsRequest(int requestId, const RoomPermissions &basicPublicRoomPermissions)
        : Message(requestId), m_basicPublicRoomPermissions(basicPublicRoomPermissions)
    {
    }

    const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

    // A layer whose bytes are rejected fails the whole request, so a partly read layer does not
    // reach the field.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicPublicRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_basicPublicRoomPermissions.toString()"))

private:
    RoomPermissions m_basicPublicRoomPermissions;
};

// Answers SetBasicPublicRoomPermissionsRequest; unlike the fetch response, it leaves kErrorOnWire
// alone.
class SetBasicPublicRoomPermissionsResponse : public Message<SetBasicPublicRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetBasicPublicRoomPermissionsResponse)

public:
    using Message::Message;
    SetBasicPublicRoomPermissionsResponse() = default;
};

} // namespace client_server_protocol
