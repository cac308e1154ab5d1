/*
 * Acknowledges a snapshots request by its id, with no snapshots inside.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Carries the request id alone.
class TelemetrySnapshotsResponse : public Message<TelemetrySnapshotsResponse, Response>
{
    OMBRIX_MESSAGE(TelemetrySnapshotsResponse)

public:
    // The error is not sent, so the constructor fills the base with a default ResponseError.
    static constexpr bool kErrorOnWire = false;

    TelemetrySnapshotsResponse() = default;
    explicit TelemetrySnapshotsResponse(int requestId) : Message(requestId, ResponseError()) {}
};

} // namespace client_server_protocol
