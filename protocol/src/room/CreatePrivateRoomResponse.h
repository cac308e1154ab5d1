#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The id of the private room that a CreatePrivateRoomRequest created; -1 when none was.
// The id element is optional: a reply without it (or with another element there) still
// reads, with -1.
class CreatePrivateRoomResponse : public Message<CreatePrivateRoomResponse, Response>
{
    OMBRIX_MESSAGE(CreatePrivateRoomResponse)

public:
    CreatePrivateRoomResponse() = default;
    CreatePrivateRoomResponse(int requestId, const ResponseError &error, qint64 createdRoomId)
        : Message(requestId, error), m_createdRoomId(createdRoomId)
    {
    }
    CreatePrivateRoomResponse(int requestId, const ResponseError &error)
        : CreatePrivateRoomResponse(requestId, error, -1)
    {
    }
    CreatePrivateRoomResponse(int requestId, qint64 createdRoomId)
        : CreatePrivateRoomResponse(requestId, ResponseError(), createdRoomId)
    {
    }

    qint64 createdRoomId() const { return m_createdRoomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_createdRoomId, Int64))

    static CreatePrivateRoomResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        const QByteArray errorBytes = reader.nextByteArray();
        if (reader.hasError()) {
            logReadFailure(args, reader);
            return CreatePrivateRoomResponse();
        }
        qint64 createdRoomId = -1;
        args.getInt64(2, &createdRoomId); // leaves -1 when absent or of another type
        return CreatePrivateRoomResponse(requestId, ResponseError::fromResponseElement(errorBytes), createdRoomId);
    }

private:
    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
