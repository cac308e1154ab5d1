#pragma once

#include <QString>

namespace client_server_protocol {

// Why the server could not mail an e-mail address verification code.
class SendEmailAddressVerificationCodeError
{
public:
    enum Value : signed char {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        EmailAddressVerificationDisabled = 2,
        UsernameIsAlreadyInUse = 3,
        EmailAddressIsAlreadyInUse = 4,
        InvalidSmtpServerOptions = 5,
        EmailSendingError = 6,
        TimedOut = 7,
        UnspecifiedError = 8,
    };

    constexpr SendEmailAddressVerificationCodeError(Value value = NoError) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives UnspecifiedError.
    static SendEmailAddressVerificationCodeError fromInt(int value);
    QString name() const;

    constexpr bool operator==(const SendEmailAddressVerificationCodeError &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const SendEmailAddressVerificationCodeError &other) const
    {
        return m_value != other.m_value;
    }

private:
    Value m_value;
};

} // namespace client_server_protocol
