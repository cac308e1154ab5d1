#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the users-to-rooms chart of the sender unless it matches the checksum of the
// client's own chart (empty while the client knows no own user record).
class UsersToRoomsChartRequest : public Message<UsersToRoomsChartRequest, Request>
{
    OMBRIX_MESSAGE(UsersToRoomsChartRequest)

public:
    UsersToRoomsChartRequest() = default;
    UsersToRoomsChartRequest(int requestId, const QByteArray &slaveChartChecksum)
        : Message(requestId), m_slaveChartChecksum(slaveChartChecksum)
    {
    }

    const QByteArray &slaveChartChecksum() const { return m_slaveChartChecksum; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_slaveChartChecksum, ByteArray))

private:
    QByteArray m_slaveChartChecksum;
};

} // namespace client_server_protocol
