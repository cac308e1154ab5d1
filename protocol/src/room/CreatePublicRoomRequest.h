/*
 * Carries the name of the room to create, next to the request id that the Message base takes; the
 * new room's id comes back in a CreatePublicRoomResponse.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Creates a public room with the given name.
class CreatePublicRoomRequest : public Message<CreatePublicRoomRequest, Request>
{
    OMBRIX_MESSAGE(CreatePublicRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    CreatePublicRoomRequest() = default;
    CreatePublicRoomRequest(int requestId, const QString &roomName) : Message(requestId), m_roomName(roomName) {}

    const QString &roomName() const { return m_roomName; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomName, String))

private:
    // A null string in a default-constructed request.
    QString m_roomName;
};

} // namespace client_server_protocol
