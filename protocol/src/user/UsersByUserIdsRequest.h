#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for the users of a set of ids.
class UsersByUserIdsRequest : public Message<UsersByUserIdsRequest, Request>
{
    OMBRIX_MESSAGE(UsersByUserIdsRequest)

public:
    UsersByUserIdsRequest() = default;
    UsersByUserIdsRequest(int requestId, const FlatSet<qint64> &userIds) : Message(requestId), m_userIds(userIds) {}

    const FlatSet<qint64> &userIds() const { return m_userIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userIds, IdSet))

private:
    FlatSet<qint64> m_userIds;
};

} // namespace client_server_protocol
