/*
 * Translates the error to and from its number and its name through one shared table. fromInt()
 * looks up a received number and name() looks up the stored value; each logs a miss and falls back
 * instead of failing.
 */
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace client_server_protocol {

namespace {
// Every enumerator of the header needs a row here. Without one, fromInt() would turn its number
// into UnspecifiedError and name() would return digits.
const EnumNameEntry<SendEmailAddressVerificationCodeError::Value> kNames[] = {
    {SendEmailAddressVerificationCodeError::NoError, "NoError"},
    {SendEmailAddressVerificationCodeError::UserSelfRegistrationDisabled, "UserSelfRegistrationDisabled"},
    {SendEmailAddressVerificationCodeError::EmailAddressVerificationDisabled, "EmailAddressVerificationDisabled"},
    {SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse, "UsernameIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::EmailAddressIsAlreadyInUse, "EmailAddressIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::InvalidSmtpServerOptions, "InvalidSmtpServerOptions"},
    {SendEmailAddressVerificationCodeError::EmailSendingError, "EmailSendingError"},
    {SendEmailAddressVerificationCodeError::TimedOut, "TimedOut"},
    {SendEmailAddressVerificationCodeError::UnspecifiedError, "UnspecifiedError"},
};
} // namespace

SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    // For example, 7 finds TimedOut, while 9 has no row, is logged and becomes UnspecifiedError.
    qCritical() << "Unhandled case:" << value;
    return UnspecifiedError;
}

QString SendEmailAddressVerificationCodeError::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    // The number keeps an unknown value recognisable in the text.
    return QString::number(int(m_value));
}

} // namespace client_server_protocol
