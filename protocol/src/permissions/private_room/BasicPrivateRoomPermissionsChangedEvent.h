/*
 * Delivers the full basic layer for private rooms after a change; it names no room, as it applies
 * to all of them.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of all private rooms after a change.
class BasicPrivateRoomPermissionsChangedEvent : public Message<BasicPrivateRoomPermissionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(BasicPrivateRoomPermissionsChangedEvent)

public:
    static constexpr unsigned kDebugHead = DebugHead::None;

    BasicPrivateRoomPermissionsChangedEvent() = default;
    // Marked explicit so that a plain RoomPermissions, which does not say which rooms it is for,
    // is not silently converted into this event.
    explicit BasicPrivateRoomPermissionsChangedEvent(const RoomPermissions &basicPrivateRoomPermissions)
        : Message(false), m_basicPrivateRoomPermissions(basicPrivateRoomPermissions)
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
