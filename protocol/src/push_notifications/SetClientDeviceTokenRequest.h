#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Gives the server the token under which the client's device receives push notifications.
class SetClientDeviceTokenRequest : public Message<SetClientDeviceTokenRequest, Request>
{
    OMBRIX_MESSAGE(SetClientDeviceTokenRequest)

public:
    SetClientDeviceTokenRequest() = default;
    SetClientDeviceTokenRequest(int requestId, const QString &clientDeviceToken)
        : Message(requestId), m_clientDeviceToken(clientDeviceToken)
    {
    }

    const QString &clientDeviceToken() const { return m_clientDeviceToken; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_clientDeviceToken, String).secret())

private:
    QString m_clientDeviceToken;
};

} // namespace client_server_protocol
