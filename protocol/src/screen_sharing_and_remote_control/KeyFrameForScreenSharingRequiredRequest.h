/*
 * Carries a room id and a publisher's user id to the accessors, and defines the answering
 * response, which has no fields beyond its base class.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A viewer asks the publisher of a room for a key frame.
class KeyFrameForScreenSharingRequiredRequest : public Message<KeyFrameForScreenSharingRequiredRequest, Request>
{
    OMBRIX_MESSAGE(KeyFrameForScreenSharingRequiredRequest)

public:
    KeyFrameForScreenSharingRequiredRequest() = default;
    // Both ids are qint64, so the compiler does not catch them swapped: the room comes first, the
    // publisher second.
    KeyFrameForScreenSharingRequiredRequest(int requestId, qint64 roomId, qint64 screenPublisherUserId)
        : Message(requestId), m_roomId(roomId), m_screenPublisherUserId(screenPublisherUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_screenPublisherUserId, Int64))

private:
    qint64 m_roomId = -1;
    qint64 m_screenPublisherUserId = -1;
};

class KeyFrameForScreenSharingRequiredResponse : public Message<KeyFrameForScreenSharingRequiredResponse, Response>
{
    OMBRIX_MESSAGE(KeyFrameForScreenSharingRequiredResponse)

public:
    using Message::Message;
    // Declared separately because inheriting constructors leaves out the base's default one.
    KeyFrameForScreenSharingRequiredResponse() = default;
};

} // namespace client_server_protocol
