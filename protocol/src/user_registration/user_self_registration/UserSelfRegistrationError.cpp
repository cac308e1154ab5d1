/*
 * Maps registration errors to and from numbers and names with a single table, which fromInt() and
 * name() both search; a miss is logged and answered with a fallback value.
 */
#include "user_registration/user_self_registration/UserSelfRegistrationError.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace client_server_protocol {

namespace {
// Keep the rows in step with the enum: a value missing here is lost in fromInt() and has no
// readable name.
const EnumNameEntry<UserSelfRegistrationError::Value> kNames[] = {
    {UserSelfRegistrationError::NoError, "NoError"},
    {UserSelfRegistrationError::UserSelfRegistrationDisabled, "UserSelfRegistrationDisabled"},
    {UserSelfRegistrationError::InvalidUserName, "InvalidUserName"},
    {UserSelfRegistrationError::InvalidPassword, "InvalidPassword"},
    {UserSelfRegistrationError::EmailAddressVerificationFailed, "EmailAddressVerificationFailed"},
    {UserSelfRegistrationError::CannotCreateUserInDatabase, "CannotCreateUserInDatabase"},
    {UserSelfRegistrationError::UnspecifiedError, "UnspecifiedError"},
};
} // namespace

UserSelfRegistrationError UserSelfRegistrationError::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    // For example, 3 gives InvalidPassword, but 7 has no row and ends here as UnspecifiedError,
    // whose own number is 6.
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString UserSelfRegistrationError::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

} // namespace client_server_protocol
