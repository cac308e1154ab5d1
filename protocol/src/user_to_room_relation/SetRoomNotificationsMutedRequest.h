#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Mutes the notifications of a room for the sending user, or turns them on again.
// The flag is read only from a list of exactly three elements; any other length reads
// as false.
class SetRoomNotificationsMutedRequest : public Message<SetRoomNotificationsMutedRequest, Request>
{
    OMBRIX_MESSAGE(SetRoomNotificationsMutedRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetRoomNotificationsMutedRequest() = default;
    SetRoomNotificationsMutedRequest(int requestId, qint64 roomId, bool isRoomNotificationsMuted)
        : Message(requestId), m_roomId(roomId), m_isRoomNotificationsMuted(isRoomNotificationsMuted)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool isRoomNotificationsMuted() const { return m_isRoomNotificationsMuted; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_isRoomNotificationsMuted, Bool).whenSizeIs(3).orElse(false))

private:
    qint64 m_roomId = 0;
    bool m_isRoomNotificationsMuted = false;
};

class SetRoomNotificationsMutedResponse : public Message<SetRoomNotificationsMutedResponse, Response>
{
    OMBRIX_MESSAGE(SetRoomNotificationsMutedResponse)

public:
    using Message::Message;
    SetRoomNotificationsMutedResponse() = default;
};

} // namespace client_server_protocol
