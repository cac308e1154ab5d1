#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Something went wrong on the server.
class ServerErrorEvent : public Message<ServerErrorEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(ServerErrorEvent)

public:
    // "Permission denied."
    static const ServerErrorEvent PermissionDenied;

    ServerErrorEvent() = default;
    explicit ServerErrorEvent(const QString &explanation) : Message(false), m_explanation(explanation) {}

    const QString &explanation() const { return m_explanation; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_explanation, String))

private:
    QString m_explanation;
};

} // namespace client_server_protocol
