/*
 * Carries the set of room ids to look up, next to the request id; rooms and memberships come back
 * together in one RoomsByRoomIdsResponse.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Fetches rooms, with their memberships, by id.
class RoomsByRoomIdsRequest : public Message<RoomsByRoomIdsRequest, Request>
{
    OMBRIX_MESSAGE(RoomsByRoomIdsRequest)

public:
    RoomsByRoomIdsRequest() = default;
    RoomsByRoomIdsRequest(int requestId, const FlatSet<qint64> &roomIds) : Message(requestId), m_roomIds(roomIds) {}

    const FlatSet<qint64> &roomIds() const { return m_roomIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomIds, IdSet))

private:
    FlatSet<qint64> m_roomIds;
};

} // namespace client_server_protocol
