/*
 * Pairs the request that sets one user's permissions in one room with its response. The user id,
 * the room id and the permission layer go out in that order, the layer as one nested element. The
 * request writes its own debug text, because that text lists the ids in another order than the
 * wire.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// Replaces the personal permissions of one user in one room.
class SetPersonalRoomPermissionsRequest : public Message<SetPersonalRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetPersonalRoomPermissionsRequest)

public:
    SetPersonalRoomPermissionsRequest() = default;
    SetPersonalRoomPermissionsRequest(int requestId, qint64 userId, qint64 roomId,
                                      const RoomPermissions &personalRoomPermissions)
        : Message(requestId), m_userId(userId), m_roomId(roomId), m_personalRoomPermissions(personalRoomPermissions)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

    // No label is given to the permissions here, since the toString below supplies it by hand.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_personalRoomPermissions, PermissionsElement<RoomPermissions>))

    // The room before the user, unlike the wire order.
    QString toString() const override
    {
        // Debug text only: changing the order here does not affect the bytes. A default-built
        // request prints 0 for both ids.
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("m_isNull", isNull());
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_userId", QString::number(m_userId));
        helper.append("m_personalRoomPermissions.toString()", m_personalRoomPermissions.toString());
        return helper.toString();
    }

private:
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    RoomPermissions m_personalRoomPermissions;
};

// Answers SetPersonalRoomPermissionsRequest and adds nothing to what the Response base holds.
class SetPersonalRoomPermissionsResponse : public Message<SetPersonalRoomPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetPersonalRoomPermissionsResponse)

public:
    using Message::Message;
    SetPersonalRoomPermissionsResponse() = default;
};

} // namespace client_server_protocol
