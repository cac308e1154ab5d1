/*
 * Carries one PresenceStatus next to the request id, set at construction and declared as an enum
 * field with the byName option.
 */
#pragma once

#include "PresenceStatus.h"
#include "core/Message.h"

namespace client_server_protocol {

// Sets the presence status the user chose for themselves.
class SetPresenceStatusRequest : public Message<SetPresenceStatusRequest, Request>
{
    OMBRIX_MESSAGE(SetPresenceStatusRequest)

public:
    SetPresenceStatusRequest() = default;
    SetPresenceStatusRequest(int requestId, PresenceStatus presenceStatus)
        : Message(requestId), m_presenceStatus(presenceStatus)
    {
    }

    PresenceStatus presenceStatus() const { return m_presenceStatus; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_presenceStatus, Enum<PresenceStatus>).byName())

private:
    // PresenceStatus is a class, so its own default constructor decides the value in a
    // default-constructed request.
    PresenceStatus m_presenceStatus;
};

} // namespace client_server_protocol
