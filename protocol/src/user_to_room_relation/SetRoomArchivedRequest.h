#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Archives a room for the sending user, or takes it out of the archive.
// The flag is read only from a list of exactly three elements; any other length reads
// as false.
class SetRoomArchivedRequest : public Message<SetRoomArchivedRequest, Request>
{
    OMBRIX_MESSAGE(SetRoomArchivedRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetRoomArchivedRequest() = default;
    SetRoomArchivedRequest(int requestId, qint64 roomId, bool isRoomArchived)
        : Message(requestId), m_roomId(roomId), m_isRoomArchived(isRoomArchived)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool isRoomArchived() const { return m_isRoomArchived; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_isRoomArchived, Bool).whenSizeIs(3).orElse(false))

private:
    qint64 m_roomId = 0;
    bool m_isRoomArchived = false;
};

class SetRoomArchivedResponse : public Message<SetRoomArchivedResponse, Response>
{
    OMBRIX_MESSAGE(SetRoomArchivedResponse)

public:
    using Message::Message;
    SetRoomArchivedResponse() = default;
};

} // namespace client_server_protocol
