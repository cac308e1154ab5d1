/*
 * Carries a user id together with that user's session list, so even an empty list still says whom
 * it belongs to. Unlike an answer without an error element, it takes its ResponseError from the
 * caller.
 */
#pragma once

#include "UserSessionInfoList.h"
#include "core/Message.h"
#include "serializers/UserSessionInfoSerializer.h"

namespace client_server_protocol {

// The sessions of a user, in the server's order.
class UserSessionInfosResponse : public Message<UserSessionInfosResponse, Response>
{
    OMBRIX_MESSAGE(UserSessionInfosResponse)

public:
    UserSessionInfosResponse() = default;
    UserSessionInfosResponse(int requestId, const ResponseError &error, qint64 userId,
                             const UserSessionInfoList &userSessionInfos)
        : Message(requestId, error), m_userId(userId), m_userSessionInfos(userSessionInfos)
    {
    }

    qint64 userId() const { return m_userId; }
    const UserSessionInfoList &userSessionInfos() const { return m_userSessionInfos; }

    // The list goes through the same serializer as the single session in the created and changed
    // events, so a change there affects all three messages.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userSessionInfos,
                     Serialized<UserSessionInfoList, client_server_protocol_impl::UserSessionInfoSerializer>)
            .bySize()
            .withLabel("m_userSessionInfos.size()"))

private:
    qint64 m_userId = 0;
    UserSessionInfoList m_userSessionInfos;
};

} // namespace client_server_protocol
