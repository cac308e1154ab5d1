#pragma once

#include "core/Message.h"
#include "serializers/RoomPictureSerializer.h"

#include "RoomPicture.h"

namespace client_server_protocol {

// The answer to a RoomPictureRequest: whether the room has a picture, whether the
// client's copy is current, or the current picture. No error element.
class RoomPictureResponse : public Message<RoomPictureResponse, Response>
{
    OMBRIX_MESSAGE(RoomPictureResponse)

public:
    enum Status : qint8 {
        StatusNotFound = 0,
        StatusNotModified = 1,
        CreatedOrUpdated = 2,
    };

    static constexpr bool kErrorOnWire = false;

    RoomPictureResponse() = default;
    RoomPictureResponse(int requestId, Status status, qint64 roomId, const RoomPicture &roomPicture)
        : Message(requestId, ResponseError()), m_status(status), m_roomId(roomId), m_roomPicture(roomPicture)
    {
    }

    Status status() const { return m_status; }
    qint64 roomId() const { return m_roomId; }
    const RoomPicture &roomPicture() const { return m_roomPicture; }

    // A received status byte; numbers outside the table give StatusNotModified.
    static Status castToStatus(qint8 statusValue);
    static QString displayName(Status status);

    // The raw status byte; fromArgs maps it through castToStatus once the whole list has
    // been read.
    struct StatusElement
    {
        using Type = Status;
        static void write(ArgList &args, Status status) { args.appendInt8(static_cast<signed char>(status)); }
        static bool read(ArgReader &reader, Status *status)
        {
            const signed char value = reader.nextInt8();
            if (reader.hasError())
                return false;
            *status = static_cast<Status>(value);
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_status, StatusElement).hidden(),
        OMBRIX_FIELD(m_roomId, Int64).hidden(),
        OMBRIX_FIELD(m_roomPicture, Serialized<RoomPicture, client_server_protocol_impl::RoomPictureSerializer>)
            .hidden())

    static RoomPictureResponse fromArgs(const ArgList &args)
    {
        RoomPictureResponse message = Message::fromArgs(args);
        if (!message.isNull())
            message.m_status = castToStatus(static_cast<qint8>(message.m_status));
        return message;
    }

    QString toString() const override;

private:
    Status m_status = StatusNotModified;
    qint64 m_roomId = -1;
    RoomPicture m_roomPicture;
};

} // namespace client_server_protocol
