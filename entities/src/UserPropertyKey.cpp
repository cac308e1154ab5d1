/*
 * Maps property keys to and from their names with a single table, kNames. Numbers enter through
 * fromInt and names leave through name, which displayName builds on, while all draws its list from
 * the same rows. A number without a row is logged as critical and gets a fallback instead of
 * stopping the program.
 */
#include "UserPropertyKey.h"

#include "EnumNameTable.h"
#include "prime/StringUtil.h"

#include <QDebug>
#include <QStringList>

namespace {
// A new enumerator needs a row here as well. Without one, fromInt turns its number into Undefined
// and name returns digits.
const EnumNameEntry<UserPropertyKey::Value> kNames[] = {
    {UserPropertyKey::Undefined, "Undefined"},
    {UserPropertyKey::Title, "Title"},
    {UserPropertyKey::FirstName, "FirstName"},
    {UserPropertyKey::MiddleName, "MiddleName"},
    {UserPropertyKey::LastName, "LastName"},
    {UserPropertyKey::Nickname, "Nickname"},
    {UserPropertyKey::DateOfBirth, "DateOfBirth"},
    {UserPropertyKey::JobTitle, "JobTitle"},
    {UserPropertyKey::JobDepartment, "JobDepartment"},
    {UserPropertyKey::JobDescription, "JobDescription"},
    {UserPropertyKey::PhoneNumbers, "PhoneNumbers"},
    {UserPropertyKey::EmailAddresses, "EmailAddresses"},
    {UserPropertyKey::SocialProfileUrls, "SocialProfileUrls"},
    {UserPropertyKey::PostalAddresses, "PostalAddresses"},
    {UserPropertyKey::PersonalGlobalPermissions, "PersonalGlobalPermissions"},
    {UserPropertyKey::IsUserForcedToChangeItsPassword, "IsUserForcedToChangeItsPassword"},
    {UserPropertyKey::IsUserFromDirectoryServer, "IsUserFromDirectoryServer"},
    {UserPropertyKey::UserAvatar, "UserAvatar"},
};
} // namespace

// The table decides which numbers are valid: 6 gives DateOfBirth, while 99 is logged and gives
// Undefined. Since 0 has a row too, it gives Undefined with no log line.
UserPropertyKey UserPropertyKey::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected intValue:" << value;
    return Undefined;
}

QString UserPropertyKey::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    // The number keeps an unknown key recognisable in the text, and displayName receives the same
    // digits.
    return QString::number(int(m_value));
}

QString UserPropertyKey::displayName() const
{
    return StringUtil::splitCamelCase(name()).join(u' ');
}

const QList<UserPropertyKey> &UserPropertyKey::all()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<UserPropertyKey> values = enum_name_table::values<UserPropertyKey>(kNames);
    return values;
}
