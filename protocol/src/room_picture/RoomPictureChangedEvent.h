#pragma once

#include "core/Message.h"
#include "serializers/RoomPictureSerializer.h"

#include "RoomPicture.h"

namespace client_server_protocol {

// A room's picture as it now is; empty image bytes tell that it was removed.
class RoomPictureChangedEvent : public Message<RoomPictureChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(RoomPictureChangedEvent)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor;

    RoomPictureChangedEvent() = default;
    explicit RoomPictureChangedEvent(const RoomPicture &roomPicture) : Message(false), m_roomPicture(roomPicture) {}

    const RoomPicture &roomPicture() const { return m_roomPicture; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomPicture, Serialized<RoomPicture, client_server_protocol_impl::RoomPictureSerializer>))

private:
    RoomPicture m_roomPicture;
};

} // namespace client_server_protocol
