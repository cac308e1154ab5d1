/*
 * Carries one user id and a set of room ids, so that several rooms need only one request.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Adds a user to several public rooms.
class AddUserToPublicRoomsRequest : public Message<AddUserToPublicRoomsRequest, Request>
{
    OMBRIX_MESSAGE(AddUserToPublicRoomsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    AddUserToPublicRoomsRequest() = default;
    AddUserToPublicRoomsRequest(int requestId, qint64 userId, const FlatSet<qint64> &roomIds)
        : Message(requestId), m_userId(userId), m_roomIds(roomIds)
    {
    }

    qint64 userId() const { return m_userId; }
    const FlatSet<qint64> &roomIds() const { return m_roomIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_roomIds, IdSet))

private:
    qint64 m_userId = 0;
    // Holds the rooms asked for; the rooms the user was really added to are listed in
    // AddUserToPublicRoomsResponse.
    FlatSet<qint64> m_roomIds;
};

} // namespace client_server_protocol
