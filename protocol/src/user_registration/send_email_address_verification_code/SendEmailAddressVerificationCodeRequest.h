/*
 * Carries the user name and the e-mail address that a code is requested for, both stored unchanged
 * under one request id.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server to mail a verification code to an e-mail address.
class SendEmailAddressVerificationCodeRequest : public Message<SendEmailAddressVerificationCodeRequest, Request>
{
    OMBRIX_MESSAGE(SendEmailAddressVerificationCodeRequest)

public:
    SendEmailAddressVerificationCodeRequest() = default;
    // Name comes before address; both are strings, so swapped arguments would compile and put each
    // value into the other's field.
    SendEmailAddressVerificationCodeRequest(int requestId, const QString &userName, const QString &emailAddress)
        : Message(requestId), m_userName(userName), m_emailAddress(emailAddress)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_emailAddress, String))

private:
    QString m_userName;
    QString m_emailAddress;
};

} // namespace client_server_protocol
