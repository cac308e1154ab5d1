/*
 * Wraps one push notification options record in a message that is no reply and so takes no request
 * id. The record is fixed at construction and offered through a const accessor.
 */
#pragma once

#include "ServerPushNotificationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server announces new push notification options.
class ServerPushNotificationOptionsChangedEvent
    : public Message<ServerPushNotificationOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(ServerPushNotificationOptionsChangedEvent)

public:
    ServerPushNotificationOptionsChangedEvent() = default;
    // Explicit, so a bare options record never turns into an event by itself. The base gets false
    // where the requests pass their id.
    explicit ServerPushNotificationOptionsChangedEvent(const ServerPushNotificationOptions &options)
        : Message(false)
        , m_serverPushNotificationOptions(options)
    {
    }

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
