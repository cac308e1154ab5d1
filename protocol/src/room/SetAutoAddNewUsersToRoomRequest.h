/*
 * Carries a room id and the wanted value of one room setting, paired with a reply that adds no
 * fields of its own. The value is absolute, not a toggle, so sending the same request twice asks
 * for the same state.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Sets whether users created later become members of a room automatically.
class SetAutoAddNewUsersToRoomRequest : public Message<SetAutoAddNewUsersToRoomRequest, Request>
{
    OMBRIX_MESSAGE(SetAutoAddNewUsersToRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetAutoAddNewUsersToRoomRequest() = default;
    SetAutoAddNewUsersToRoomRequest(int requestId, qint64 roomId, bool autoAddNewUsersToRoom)
        : Message(requestId), m_roomId(roomId), m_autoAddNewUsersToRoom(autoAddNewUsersToRoom)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool autoAddNewUsersToRoom() const { return m_autoAddNewUsersToRoom; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_autoAddNewUsersToRoom, Bool))

private:
    qint64 m_roomId = 0;
    // Also false in a default-constructed request, so the flag alone does not tell that from a
    // request to switch the setting off.
    bool m_autoAddNewUsersToRoom = false;
};

class SetAutoAddNewUsersToRoomResponse : public Message<SetAutoAddNewUsersToRoomResponse, Response>
{
    OMBRIX_MESSAGE(SetAutoAddNewUsersToRoomResponse)

public:
    using Message::Message;
    SetAutoAddNewUsersToRoomResponse() = default;
};

} // namespace client_server_protocol
