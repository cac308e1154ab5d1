#pragma once

#include <QString>

namespace client_server_protocol {

// Why the server did not create a self-registered account.
class UserSelfRegistrationError
{
public:
    enum Value : signed char {
        NoError = 0,
        UserSelfRegistrationDisabled = 1,
        InvalidUserName = 2,
        InvalidPassword = 3,
        EmailAddressVerificationFailed = 4,
        CannotCreateUserInDatabase = 5,
        UnspecifiedError = 6,
    };

    constexpr UserSelfRegistrationError(Value value = NoError) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives UnspecifiedError.
    static UserSelfRegistrationError fromInt(int value);
    QString name() const;

    constexpr bool operator==(const UserSelfRegistrationError &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const UserSelfRegistrationError &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};

} // namespace client_server_protocol
