#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the thumbnails of a set of users.
class UserThumbnailsRequest : public Message<UserThumbnailsRequest, Request>
{
    OMBRIX_MESSAGE(UserThumbnailsRequest)

public:
    // The debug text has neither a null entry nor the request id.
    static constexpr unsigned kDebugHead = DebugHead::None;

    UserThumbnailsRequest() = default;
    UserThumbnailsRequest(int requestId, const FlatSet<qint64> &userIds) : Message(requestId), m_userIds(userIds) {}

    const FlatSet<qint64> &userIds() const { return m_userIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userIds, IdSet).bySize().withLabel("m_userIds.size()"))

private:
    FlatSet<qint64> m_userIds;
};

} // namespace client_server_protocol
