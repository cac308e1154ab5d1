/*
 * Delivers the full basic layer for public rooms after a change, with no room id because it covers
 * all of them.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of all public rooms after a change.
class BasicPublicRoomPermissionsChangedEvent : public Message<BasicPublicRoomPermissionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(BasicPublicRoomPermissionsChangedEvent)

public:
    static constexpr unsigned kDebugHead = DebugHead::None;

    BasicPublicRoomPermissionsChangedEvent() = default;
    explicit BasicPublicRoomPermissionsChangedEvent(const RoomPermissions &basicPublicRoomPermissions)
        : Message(false), m_basicPublicRoomPermissions(basicPublicRoomPermissions)
    {
    }

    // The reference points into the event, so copy the permissions if they must outlive it.
    const RoomPermissions &basicPublicRoomPermissions() const { return m_basicPublicRoomPermissions; }

    // The layer is read through PermissionsElement, which assigns the field only after its bytes
    // have parsed.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicPublicRoomPermissions, PermissionsElement<RoomPermissions>)
            .withLabel("m_basicPublicRoomPermissions.toString()"))

private:
    RoomPermissions m_basicPublicRoomPermissions;
};

} // namespace client_server_protocol
