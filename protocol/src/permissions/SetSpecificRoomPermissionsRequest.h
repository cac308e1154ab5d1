/*
 * Pairs the request that sets the permissions of one room with its response. Unlike the personal
 * variant, the request names no user, only the room id followed by the permission layer. The
 * response brings no fields of its own.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// Replaces the permissions of one room that apply to all its members.
class SetSpecificRoomPermissionsRequest : public Message<SetSpecificRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetSpecificRoomPermissionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetSpecificRoomPermissionsRequest() = default;
    SetSpecificRoomPermissionsRequest(int requestId, qint64 roomId, const RoomPermissions &specificRoomPermissions)
        : Message(requestId), m_roomId(roomId), m_specificRoomPermissions(specificRoomPermissions)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }

    // The layer counts as one element however many permissions it holds, so the message keeps two
    // fields. If its bytes are rejected, reading the request fails.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_specificRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_specificRoomPermissions.toString()"))

private:
    qint64 m_roomId = 0;
    RoomPermissions m_specificRoomPermissions;
};

// Answers SetSpecificRoomPermissionsRequest, using the base constructors as they are.
class SetSpecificRoomPermissionsResponse : public Message<SetSpecificRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetSpecificRoomPermissionsResponse)

public:
    using Message::Message;
    SetSpecificRoomPermissionsResponse() = default;
};

} // namespace client_server_protocol
