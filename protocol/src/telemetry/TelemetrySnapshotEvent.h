/*
 * Carries a single telemetry snapshot per message, without a request id.
 */
#pragma once

#include "TelemetrySnapshot.h"
#include "core/Message.h"

namespace client_server_protocol {

// One telemetry snapshot of the server; undecodable bytes give the default snapshot.
class TelemetrySnapshotEvent : public Message<TelemetrySnapshotEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(TelemetrySnapshotEvent)

public:
    TelemetrySnapshotEvent() = default;
    explicit TelemetrySnapshotEvent(const TelemetrySnapshot &telemetrySnapshot)
        : Message(false), m_telemetrySnapshot(telemetrySnapshot)
    {
    }

    // Bytes that did not decode look here just like a snapshot holding default values, so a reader
    // cannot tell the two apart from this value alone.
    const TelemetrySnapshot &telemetrySnapshot() const { return m_telemetrySnapshot; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_telemetrySnapshot, ByteForm<TelemetrySnapshot>).withLabel("m_telemetrySnapshot.toString()"))

private:
    TelemetrySnapshot m_telemetrySnapshot;
};

} // namespace client_server_protocol
