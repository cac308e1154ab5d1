/*
 * Returns the id of a received layered frame event together with the client's clock reading. The
 * id must be the one taken from the event, since it is the only link between the two messages.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Confirms the handling of one SvcVideoFrameEvent at the client's UTC time.
class SvcVideoFrameEventConfirmationCommand : public Message<SvcVideoFrameEventConfirmationCommand, NetworkMessage>
{
    OMBRIX_MESSAGE(SvcVideoFrameEventConfirmationCommand)

public:
    SvcVideoFrameEventConfirmationCommand() = default;
    // The caller supplies the time, in milliseconds; the class reads no clock. Both arguments are
    // qint64, so the compiler does not notice if they are exchanged.
    SvcVideoFrameEventConfirmationCommand(qint64 svcVideoFrameEventId, qint64 clientUtcTimestampInMillis)
        : Message(false)
        , m_svcVideoFrameEventId(svcVideoFrameEventId)
        , m_clientUtcTimestampInMillis(clientUtcTimestampInMillis)
    {
    }

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 clientUtcTimestampInMillis() const { return m_clientUtcTimestampInMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_svcVideoFrameEventId, Int64),
        OMBRIX_FIELD(m_clientUtcTimestampInMillis, Int64))

private:
    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_clientUtcTimestampInMillis = 0;
};

} // namespace client_server_protocol
