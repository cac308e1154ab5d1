/*
 * Sends a whole push notification options record to the server and declares the matching response,
 * which holds only what the Response base gives it. The record is passed as one element, so there
 * is no way to change a single option alone.
 */
#pragma once

#include "ServerPushNotificationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the server's push notification options.
class SetServerPushNotificationOptionsRequest : public Message<SetServerPushNotificationOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetServerPushNotificationOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetServerPushNotificationOptionsRequest() = default;
    SetServerPushNotificationOptionsRequest(int requestId,
                                            const ServerPushNotificationOptions &serverPushNotificationOptions)
        : Message(requestId)
        , m_serverPushNotificationOptions(serverPushNotificationOptions)
    {
    }

    const ServerPushNotificationOptions &serverPushNotificationOptions() const
    {
        return m_serverPushNotificationOptions;
    }

    // The label only names the value in text output. keptOutOfFailureLog() is set on this record
    // in its request, response and event alike; change the three together.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_serverPushNotificationOptions, ByteForm<ServerPushNotificationOptions>)
            .withLabel("m_serverPushNotificationOptions.toString()").keptOutOfFailureLog())

private:
    ServerPushNotificationOptions m_serverPushNotificationOptions;
};

class SetServerPushNotificationOptionsResponse : public Message<SetServerPushNotificationOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetServerPushNotificationOptionsResponse)

public:
    using Message::Message;
    SetServerPushNotificationOptionsResponse() = default;
};

} // namespace client_server_protocol
