#pragma once

#include "ClientType.h"
#include "core/Message.h"

namespace client_server_protocol {

// Logs a user in with name and password, naming the client's platform and its push
// device token.
class LoginRequest : public Message<LoginRequest, Request>
{
    OMBRIX_MESSAGE(LoginRequest)

public:
    LoginRequest() = default;
    LoginRequest(int requestId, const QString &userName, const QString &password, ClientType clientType,
                 const QString &clientDeviceToken, bool isClientSignedByProductionCertificate)
        : Message(requestId)
        , m_userName(userName)
        , m_password(password)
        , m_clientType(clientType)
        , m_clientDeviceToken(clientDeviceToken)
        , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    bool isClientSignedByProductionCertificate() const { return m_isClientSignedByProductionCertificate; }

    // Older clients send name and password only: client type and token come as a pair,
    // the production flag after them, true when absent.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_password, String).secret().hidden(),
        OMBRIX_FIELD(m_clientType, Enum<ClientType>).whenSizeAbove(4).byName(),
        OMBRIX_FIELD(m_clientDeviceToken, String).withPrevious().secret(),
        OMBRIX_FIELD(m_isClientSignedByProductionCertificate, Bool).whenSizeAbove(5).orElse(true))

private:
    QString m_userName;
    QString m_password;
    ClientType m_clientType;
    QString m_clientDeviceToken;
    bool m_isClientSignedByProductionCertificate = false;
};

} // namespace client_server_protocol
