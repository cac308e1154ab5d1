/*
 * Answers a request with a map of user id to presence status, tied to it by the request id and
 * packed into one ByteArray element.
 */
#pragma once

#include "core/Message.h"
#include "presence_status/PresenceStatusMap.h"

namespace client_server_protocol {

// The presence statuses of the asked users. Carries no ResponseError on the wire.
class PresenceStatusesResponse : public Message<PresenceStatusesResponse, Response>
{
    OMBRIX_MESSAGE(PresenceStatusesResponse)

public:
    static constexpr bool kErrorOnWire = false;

    PresenceStatusesResponse() = default;
    // Takes no error parameter: with kErrorOnWire false the error does not travel, so a default
    // ResponseError fills its place.
    PresenceStatusesResponse(int requestId, const QMap<qint64, PresenceStatus> &presenceStatuses)
        : Message(requestId, ResponseError()), m_presenceStatuses(presenceStatuses)
    {
    }

    const QMap<qint64, PresenceStatus> &presenceStatuses() const { return m_presenceStatuses; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_presenceStatuses, PresenceStatusMapElement))

private:
    PresenceStatusMap m_presenceStatuses;
};

} // namespace client_server_protocol
