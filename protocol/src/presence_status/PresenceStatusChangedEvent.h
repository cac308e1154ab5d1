/*
 * Carries user ids with their presence statuses as one field, which PresenceStatusMapElement packs
 * into a single ByteArray element.
 */
#pragma once

#include "core/Message.h"
#include "presence_status/PresenceStatusMap.h"

namespace client_server_protocol {

// The new presence statuses of the users whose status changed.
class PresenceStatusChangedEvent : public Message<PresenceStatusChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(PresenceStatusChangedEvent)

public:
    PresenceStatusChangedEvent() = default;
    explicit PresenceStatusChangedEvent(const QMap<qint64, PresenceStatus> &presenceStatuses)
        : Message(false), m_presenceStatuses(presenceStatuses)
    {
    }

    const QMap<qint64, PresenceStatus> &presenceStatuses() const { return m_presenceStatuses; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_presenceStatuses, PresenceStatusMapElement))

private:
    // Held as PresenceStatusMap, the Type that PresenceStatusMapElement writes and reads; the
    // getter hands it out by reference as its QMap base.
    PresenceStatusMap m_presenceStatuses;
};

} // namespace client_server_protocol
