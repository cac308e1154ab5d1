/*
 * Hands the server the token of the device for VoIP, and defines the response that reports success
 * or an error. The token is the request's only field.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Registers the device's VoIP token with the user's session.
class SetVoIPDeviceTokenRequest : public Message<SetVoIPDeviceTokenRequest, Request>
{
    OMBRIX_MESSAGE(SetVoIPDeviceTokenRequest)

public:
    SetVoIPDeviceTokenRequest() = default;
    SetVoIPDeviceTokenRequest(int requestId, const QString &voIPDeviceToken)
        : Message(requestId), m_voIPDeviceToken(voIPDeviceToken)
    {
    }

    const QString &voIPDeviceToken() const { return m_voIPDeviceToken; }

    // The token is marked secret and labelled by its length, which keeps its text out of the debug
    // output while the wire still carries it whole.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_voIPDeviceToken, String).secret().withLabel("m_voIPDeviceToken.length()"))

private:
    QString m_voIPDeviceToken;
};

class SetVoIPDeviceTokenResponse : public Message<SetVoIPDeviceTokenResponse, Response>
{
    OMBRIX_MESSAGE(SetVoIPDeviceTokenResponse)

public:
    using Message::Message;
    SetVoIPDeviceTokenResponse() = default;
};

} // namespace client_server_protocol
