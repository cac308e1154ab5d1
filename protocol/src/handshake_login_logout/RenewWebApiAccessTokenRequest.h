#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for a new Web API access token of a user; the new token invalidates the old one.
class RenewWebApiAccessTokenRequest : public Message<RenewWebApiAccessTokenRequest, Request>
{
    OMBRIX_MESSAGE(RenewWebApiAccessTokenRequest)

public:
    RenewWebApiAccessTokenRequest() = default;
    RenewWebApiAccessTokenRequest(int requestId, qint64 targetUserId, qint64 expireUtcInMillis)
        : Message(requestId), m_targetUserId(targetUserId), m_expireUtcInMillis(expireUtcInMillis)
    {
    }

    qint64 targetUserId() const { return m_targetUserId; }
    // -1: no expiry.
    qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_targetUserId, Int64),
        OMBRIX_FIELD(m_expireUtcInMillis, Int64))

private:
    qint64 m_targetUserId = 0;
    qint64 m_expireUtcInMillis = 0;
};

} // namespace client_server_protocol
