/*
 * Carries all the data for a new account in one message: name, password, address and verification
 * code, stored unchanged and unchecked under a request id.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Creates an account without an administrator; the password and the verification code
// are shown by their length only.
class UserSelfRegistrationRequest : public Message<UserSelfRegistrationRequest, Request>
{
    OMBRIX_MESSAGE(UserSelfRegistrationRequest)

public:
    UserSelfRegistrationRequest() = default;
    // All four values are strings, so the compiler cannot notice a wrong order. A swapped password
    // and address would also put the password into a field that is not marked secret().
    UserSelfRegistrationRequest(int requestId, const QString &userName, const QString &password,
                                const QString &emailAddress, const QString &verificationCode)
        : Message(requestId), m_userName(userName), m_password(password), m_emailAddress(emailAddress),
          m_verificationCode(verificationCode)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &emailAddress() const { return m_emailAddress; }
    const QString &verificationCode() const { return m_verificationCode; }

    // The password's label names its size because only the length is shown; the code is secret as
    // well but sets no label of its own.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_password, String).secret().withLabel("m_password.size()"),
        OMBRIX_FIELD(m_emailAddress, String),
        OMBRIX_FIELD(m_verificationCode, String).secret())

private:
    QString m_userName;
    QString m_password;
    QString m_emailAddress;
    QString m_verificationCode;
};

} // namespace client_server_protocol
