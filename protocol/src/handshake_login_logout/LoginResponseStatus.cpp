/*
 * Maps login outcomes to their names and to the text a user reads, all from one constant table.
 * fromInt, name and explanationText each search that table through findRow, so the three agree on
 * which numbers are known. A number without a row is logged as critical: fromInt then gives
 * UnknownError, while name and explanationText give its decimal digits.
 */
#include "handshake_login_logout/LoginResponseStatus.h"

#include <QDebug>

namespace {

struct StatusRow
{
    LoginResponseStatus::Value value;
    const char *name;
    const char *explanation;
    bool withContactLine;
};

// fromInt accepts just the numbers listed here, so an enum value added without a row would come
// back from it as UnknownError. For example, fromInt(7) finds no row and does the same.
constexpr StatusRow kRows[] = {
    {LoginResponseStatus::Success, "Success", "Login successful", false},
    {LoginResponseStatus::NoSuchUserError, "NoSuchUserError", "No such user", false},
    {LoginResponseStatus::InvalidPasswordError, "InvalidPasswordError", "Invalid password", false},
    {LoginResponseStatus::UnknownError, "UnknownError", "Unknown error", false},
    {LoginResponseStatus::AccountIsNotActiveError, "AccountIsNotActiveError", "Account is not active", false},
    {LoginResponseStatus::DirectoryServerInvalidCredentialsError, "DirectoryServerInvalidCredentialsError",
     "Invalid User credentials (Directory server)", false},
    {LoginResponseStatus::DirectoryServerUnavailableError, "DirectoryServerUnavailableError",
     "Directory server unavailable", false},
    {LoginResponseStatus::DirectoryServerMisconfigurationError, "DirectoryServerMisconfigurationError",
     "Directory server is misconfigured", true},
    {LoginResponseStatus::DirectoryServerDuplicateUsersError, "DirectoryServerDuplicateUsersError",
     "User have duplicates on Directory server", true},
    {LoginResponseStatus::DirectoryServerUserSearchError, "DirectoryServerUserSearchError",
     "User search on Directory server has failed", true},
    {LoginResponseStatus::DirectoryServerUnsupportedUserNameError, "DirectoryServerUnsupportedUserNameError",
     "Unsupported format of User name", true},
};

const StatusRow *findRow(int value)
{
    for (const StatusRow &row : kRows) {
        if (int(row.value) == value)
            return &row;
    }
    return nullptr;
}

const QString &contactLine()
{
    // Starts with a line break so that the advice stands on its own line below the explanation.
    static const QString line = QStringLiteral("\nContact your Administrator to resolve this issue");
    return line;
}

} // namespace

LoginResponseStatus LoginResponseStatus::fromInt(int value)
{
    if (const StatusRow *row = findRow(value))
        return row->value;
    qCritical() << "Unexpected value:" << value;
    return UnknownError;
}

QString LoginResponseStatus::name() const
{
    if (const StatusRow *row = findRow(m_value))
        return QString::fromLatin1(row->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString LoginResponseStatus::explanationText() const
{
    const StatusRow *row = findRow(m_value);
    // name() repeats the failed search and does the logging, so an unlisted value is reported once
    // per call here.
    if (!row)
        return name();
    const QString text = QString::fromLatin1(row->explanation);
    return row->withContactLine ? text + contactLine() : text;
}
