/*
 * Carries the set of user ids whose statuses are wanted, next to the request id that the Message
 * base takes; the statuses come back in a PresenceStatusesResponse.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the presence statuses of users.
class PresenceStatusesRequest : public Message<PresenceStatusesRequest, Request>
{
    OMBRIX_MESSAGE(PresenceStatusesRequest)

public:
    PresenceStatusesRequest() = default;
    PresenceStatusesRequest(int requestId, const FlatSet<qint64> &userIds) : Message(requestId), m_userIds(userIds) {}

    const FlatSet<qint64> &userIds() const { return m_userIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userIds, IdSet).whenMore())

private:
    FlatSet<qint64> m_userIds;
};

} // namespace client_server_protocol
