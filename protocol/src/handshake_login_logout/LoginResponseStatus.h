#pragma once

#include <QString>

// The outcome of a login, with the English explanation the login dialog shows.
class LoginResponseStatus
{
public:
    // There is no 7.
    enum Value : quint8 {
        Success = 0,
        NoSuchUserError = 1,
        InvalidPasswordError = 2,
        UnknownError = 3,
        AccountIsNotActiveError = 4,
        DirectoryServerInvalidCredentialsError = 5,
        DirectoryServerUnavailableError = 6,
        DirectoryServerMisconfigurationError = 8,
        DirectoryServerDuplicateUsersError = 9,
        DirectoryServerUserSearchError = 10,
        DirectoryServerUnsupportedUserNameError = 11,
    };

    LoginResponseStatus() = default;
    LoginResponseStatus(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    // Any number outside the table logs and gives UnknownError.
    static LoginResponseStatus fromInt(int value);
    QString name() const;
    QString explanationText() const;

    friend bool operator==(LoginResponseStatus a, LoginResponseStatus b) { return a.m_value == b.m_value; }
    friend bool operator!=(LoginResponseStatus a, LoginResponseStatus b) { return a.m_value != b.m_value; }

private:
    Value m_value = UnknownError;
};
