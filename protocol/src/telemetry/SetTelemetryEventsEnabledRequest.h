/*
 * Sends one on/off flag under a request id and declares the response to it, which has no fields of
 * its own. One message type serves both directions of the switch.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Switches the server's telemetry events for this session on or off.
class SetTelemetryEventsEnabledRequest : public Message<SetTelemetryEventsEnabledRequest, Request>
{
    OMBRIX_MESSAGE(SetTelemetryEventsEnabledRequest)

public:
    // Picks IsNull here, where the set requests for server options pick RequestId.
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetTelemetryEventsEnabledRequest() = default;
    SetTelemetryEventsEnabledRequest(int requestId, bool isTelemetryEventsEnabled)
        : Message(requestId), m_isTelemetryEventsEnabled(isTelemetryEventsEnabled)
    {
    }

    bool isTelemetryEventsEnabled() const { return m_isTelemetryEventsEnabled; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_isTelemetryEventsEnabled, Bool))

private:
    // A default-constructed request therefore reads as switching the events off.
    bool m_isTelemetryEventsEnabled = false;
};

class SetTelemetryEventsEnabledResponse : public Message<SetTelemetryEventsEnabledResponse, Response>
{
    OMBRIX_MESSAGE(SetTelemetryEventsEnabledResponse)

public:
    using Message::Message;
    SetTelemetryEventsEnabledResponse() = default;
};

} // namespace client_server_protocol
