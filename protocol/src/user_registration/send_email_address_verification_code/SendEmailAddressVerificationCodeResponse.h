/*
 * Reports the result of mailing a code as an error value plus a text, both under a request id. The
 * outcome lies in these two fields, not in the ResponseError, which the constructor leaves at its
 * default.
 */
#pragma once

#include "core/Message.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"

namespace client_server_protocol {

// The outcome of a SendEmailAddressVerificationCodeRequest with the server's text about
// a failure; no error element travels.
class SendEmailAddressVerificationCodeResponse : public Message<SendEmailAddressVerificationCodeResponse, Response>
{
    OMBRIX_MESSAGE(SendEmailAddressVerificationCodeResponse)

public:
    static constexpr bool kErrorOnWire = false;

    SendEmailAddressVerificationCodeResponse() = default;
    // Stores both values as given; nothing here makes sure that the text is empty for NoError or
    // filled for a failure.
    SendEmailAddressVerificationCodeResponse(
        int requestId, const SendEmailAddressVerificationCodeError &sendEmailAddressVerificationCodeError,
        const QString &errorString)
        : Message(requestId, ResponseError()),
          m_sendEmailAddressVerificationCodeError(sendEmailAddressVerificationCodeError), m_errorString(errorString)
    {
    }

    SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError() const
    {
        return m_sendEmailAddressVerificationCodeError;
    }
    const QString &errorString() const { return m_errorString; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_sendEmailAddressVerificationCodeError, Enum<SendEmailAddressVerificationCodeError>).byName(),
        OMBRIX_FIELD(m_errorString, String))

private:
    // Needs no initialiser because the error class defaults to NoError. A default-constructed
    // response therefore holds NoError too, so that value alone does not prove that the server
    // answered.
    SendEmailAddressVerificationCodeError m_sendEmailAddressVerificationCodeError;
    QString m_errorString;
};

} // namespace client_server_protocol
