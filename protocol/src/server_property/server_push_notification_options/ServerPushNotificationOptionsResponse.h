/*
 * Returns a push notification options record together with the request id and a ResponseError. The
 * constructor takes error and record side by side, so a sender reporting an error still has to
 * supply some record.
 */
#pragma once

#include "ServerPushNotificationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server's push notification options; a record that does not decode gives the null record.
class ServerPushNotificationOptionsResponse : public Message<ServerPushNotificationOptionsResponse, Response>
{
    OMBRIX_MESSAGE(ServerPushNotificationOptionsResponse)

public:
    ServerPushNotificationOptionsResponse() = default;
    ServerPushNotificationOptionsResponse(int requestId, const ResponseError &error,
                                          const ServerPushNotificationOptions &serverPushNotificationOptions)
        : Message(requestId, error), m_serverPushNotificationOptions(serverPushNotificationOptions)
    {
    }

    // Look at the record as well as the error: bytes that do not decode show up here as the null
    // record. The reference lives no longer than the message.
    const ServerPushNotificationOptions &serverPushNotificationOptions() const
    {
        return m_serverPushNotificationOptions;
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_serverPushNotificationOptions, ByteForm<ServerPushNotificationOptions>)
            .withLabel("m_serverPushNotificationOptions.toString()").keptOutOfFailureLog())

private:
    ServerPushNotificationOptions m_serverPushNotificationOptions;
};

} // namespace client_server_protocol
