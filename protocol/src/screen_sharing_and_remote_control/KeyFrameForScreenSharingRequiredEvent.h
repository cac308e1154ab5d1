/*
 * Holds one room id, set in the constructor and handed out unchanged, with a debug head chosen by
 * kDebugHead.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A viewer of the sharer's room needs a key frame.
class KeyFrameForScreenSharingRequiredEvent : public Message<KeyFrameForScreenSharingRequiredEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(KeyFrameForScreenSharingRequiredEvent)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor;

    KeyFrameForScreenSharingRequiredEvent() = default;
    // explicit keeps a bare number from turning into an event by implicit conversion.
    explicit KeyFrameForScreenSharingRequiredEvent(qint64 roomId) : Message(false), m_roomId(roomId) {}

    qint64 roomId() const { return m_roomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64))

private:
    qint64 m_roomId = -1;
};

} // namespace client_server_protocol
