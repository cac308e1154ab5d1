/*
 * Carries a room id, image bytes and the image's properties from the constructor through the field
 * list to const accessors, and pairs them with a response that adds no fields of its own.
 */
#pragma once

#include "core/Message.h"

#include "RoomPictureProperties.h"

namespace client_server_protocol {

// Sets the picture of a room; empty image bytes remove it.
class SetRoomPictureRequest : public Message<SetRoomPictureRequest, Request>
{
    OMBRIX_MESSAGE(SetRoomPictureRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    SetRoomPictureRequest() = default;
    SetRoomPictureRequest(int requestId, qint64 roomId, const QByteArray &roomPictureData,
                          const RoomPictureProperties &roomPictureProperties)
        : Message(requestId), m_roomId(roomId), m_roomPictureData(roomPictureData),
          m_roomPictureProperties(roomPictureProperties)
    {
    }

    qint64 roomId() const { return m_roomId; }
    // The reference points into this message, so copy the array if it must outlive it; QByteArray
    // shares its data, which keeps the copy cheap.
    const QByteArray &roomPictureData() const { return m_roomPictureData; }
    const RoomPictureProperties &roomPictureProperties() const { return m_roomPictureProperties; }

    // The image goes into the debug text by its size, so a large picture does not fill it.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64).withLabel("roomId()"),
        OMBRIX_FIELD(m_roomPictureData, ByteArray).bySize().withLabel("roomPictureData().size()"),
        OMBRIX_FIELD(m_roomPictureProperties, ByteForm<RoomPictureProperties>).withLabel("roomPictureProperties()"))

private:
    qint64 m_roomId = -1;
    QByteArray m_roomPictureData;
    RoomPictureProperties m_roomPictureProperties;
};

class SetRoomPictureResponse : public Message<SetRoomPictureResponse, Response>
{
    OMBRIX_MESSAGE(SetRoomPictureResponse)

public:
    using Message::Message;
    SetRoomPictureResponse() = default;
};

} // namespace client_server_protocol
