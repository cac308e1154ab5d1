/*
 * Carries a user name, an e-mail address and the code to be checked under one request id; the
 * class stores the three strings unchanged and validates none of them.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Checks the verification code that was mailed to an e-mail address; the code is shown
// by its length only.
class CheckEmailAddressVerificationCodeRequest : public Message<CheckEmailAddressVerificationCodeRequest, Request>
{
    OMBRIX_MESSAGE(CheckEmailAddressVerificationCodeRequest)

public:
    CheckEmailAddressVerificationCodeRequest() = default;
    // Three strings of the same type follow each other, so the compiler accepts them in a wrong
    // order; callers must pass name, address, code.
    CheckEmailAddressVerificationCodeRequest(int requestId, const QString &userName, const QString &emailAddress,
                                             const QString &verificationCode)
        : Message(requestId), m_userName(userName), m_emailAddress(emailAddress), m_verificationCode(verificationCode)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

    // secret() is set on the code alone; the name and the address do not carry it.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_emailAddress, String),
        OMBRIX_FIELD(m_verificationCode, String).secret())

private:
    QString m_userName;
    QString m_emailAddress;
    QString m_verificationCode;
};

} // namespace client_server_protocol
