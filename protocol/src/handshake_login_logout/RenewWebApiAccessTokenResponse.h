/*
 * Defines the message that brings a renewed access token back to the requester.
 */
#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// The renewed Web API access token. Carries no ResponseError on the wire.
class RenewWebApiAccessTokenResponse : public Message<RenewWebApiAccessTokenResponse, Response>
{
    OMBRIX_MESSAGE(RenewWebApiAccessTokenResponse)

public:
    static constexpr bool kErrorOnWire = false;

    RenewWebApiAccessTokenResponse() = default;
    // The base still takes a ResponseError, so a default one is passed.
    RenewWebApiAccessTokenResponse(int requestId, const QByteArray &webApiAccessToken)
        : Message(requestId, ResponseError()), m_webApiAccessToken(webApiAccessToken)
    {
    }

    const QByteArray &webApiAccessToken() const { return m_webApiAccessToken; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_webApiAccessToken, ByteArray).secret())

private:
    QByteArray m_webApiAccessToken;
};

} // namespace client_server_protocol

// Stands outside the namespace and uses the full name because it specialises a Qt template; this
// lets a QVariant hold the message.
Q_DECLARE_METATYPE(client_server_protocol::RenewWebApiAccessTokenResponse)
