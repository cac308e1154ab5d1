#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The rooms to which an AddUserToPublicRoomsRequest added the user, in the order the
// server gave them (not normalised).
class AddUserToPublicRoomsResponse : public Message<AddUserToPublicRoomsResponse, Response>
{
    OMBRIX_MESSAGE(AddUserToPublicRoomsResponse)

public:
    AddUserToPublicRoomsResponse() = default;
    AddUserToPublicRoomsResponse(int requestId, const ResponseError &error, const QList<qint64> &userAddedToRoomIds)
        : Message(requestId, error), m_userAddedToRoomIds(userAddedToRoomIds)
    {
    }
    AddUserToPublicRoomsResponse(int requestId, const ResponseError &error)
        : AddUserToPublicRoomsResponse(requestId, error, QList<qint64>())
    {
    }

    const QList<qint64> &userAddedToRoomIds() const { return m_userAddedToRoomIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userAddedToRoomIds, Int64List))

private:
    QList<qint64> m_userAddedToRoomIds;
};

} // namespace client_server_protocol
