#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's checksum over the room pictures, compared only for equality. No error
// element.
class RoomPicturesChecksumResponse : public Message<RoomPicturesChecksumResponse, Response>
{
    OMBRIX_MESSAGE(RoomPicturesChecksumResponse)

public:
    static constexpr bool kErrorOnWire = false;

    RoomPicturesChecksumResponse() = default;
    RoomPicturesChecksumResponse(int requestId, const QByteArray &roomPicturesChecksum)
        : Message(requestId, ResponseError()), m_roomPicturesChecksum(roomPicturesChecksum)
    {
    }

    const QByteArray &roomPicturesChecksum() const { return m_roomPicturesChecksum; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomPicturesChecksum, ByteArray))

private:
    QByteArray m_roomPicturesChecksum;
};

} // namespace client_server_protocol
