/*
 * Sends a request id with an upper limit on the number of snapshots wanted.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for at most m_maxSnapshotsCount telemetry snapshots.
class TelemetrySnapshotsRequest : public Message<TelemetrySnapshotsRequest, Request>
{
    OMBRIX_MESSAGE(TelemetrySnapshotsRequest)

public:
    TelemetrySnapshotsRequest() = default;
    TelemetrySnapshotsRequest(int requestId, int maxSnapshotsCount)
        : Message(requestId), m_maxSnapshotsCount(maxSnapshotsCount)
    {
    }

    // The number is passed on as given; neither zero nor a negative limit is rejected in this
    // class.
    int maxSnapshotsCount() const { return m_maxSnapshotsCount; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_maxSnapshotsCount, Int32))

private:
    int m_maxSnapshotsCount = 0;
};

} // namespace client_server_protocol
