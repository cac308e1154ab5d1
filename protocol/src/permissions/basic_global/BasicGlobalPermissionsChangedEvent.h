/*
 * Delivers the full basic global permission layer after a change, so a receiver needs no earlier
 * state to apply it.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permissions (common to all users) after a change.
class BasicGlobalPermissionsChangedEvent : public Message<BasicGlobalPermissionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(BasicGlobalPermissionsChangedEvent)

public:
    static constexpr unsigned kDebugHead = DebugHead::None;

    BasicGlobalPermissionsChangedEvent() = default;
    // Marked explicit so that a GlobalPermissions value does not turn into an event by accident.
    explicit BasicGlobalPermissionsChangedEvent(const GlobalPermissions &basicGlobalPermissions)
        : Message(false), m_basicGlobalPermissions(basicGlobalPermissions)
    {
    }

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

    // The single field is a nested byte array; bytes the layer rejects make the event fail to
    // read.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_basicGlobalPermissions, PermissionsElement<GlobalPermissions>)
            .withLabel("m_basicGlobalPermissions.toString()"))

private:
    GlobalPermissions m_basicGlobalPermissions;
};

} // namespace client_server_protocol
