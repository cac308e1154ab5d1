/*
 * Maps stored numbers to server property types and types to their names, both by a search in one
 * table. Neither direction fails outright: an unknown number is logged and becomes Undefined, and
 * a value without a name is logged and printed as its number.
 */
#include "ServerPropertyType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {
// Each enumerator needs a row. Without one, fromInt() would read its stored number as Undefined,
// and ServerProperty::fromTypeAndData() would then return a null property for it.
const EnumNameEntry<ServerPropertyType::Value> kNames[] = {
    {ServerPropertyType::Undefined, "Undefined"},
    {ServerPropertyType::BasicGlobalPermissions, "BasicGlobalPermissions"},
    {ServerPropertyType::WebApiAccessTokens, "WebApiAccessTokens"},
    {ServerPropertyType::BasicPublicRoomPermissions, "BasicPublicRoomPermissions"},
    {ServerPropertyType::BasicPrivateRoomPermissions, "BasicPrivateRoomPermissions"},
    {ServerPropertyType::ServerPushNotificationOptions, "ServerPushNotificationOptions"},
    {ServerPropertyType::DirectoryServerOptions, "DirectoryServerOptions"},
    {ServerPropertyType::SmtpServerOptions, "SmtpServerOptions"},
    {ServerPropertyType::UserSelfRegistrationOptions, "UserSelfRegistrationOptions"},
    {ServerPropertyType::ServerId, "ServerId"},
    {ServerPropertyType::SelfSignedSslCertificateOptions, "SelfSignedSslCertificateOptions"},
    {ServerPropertyType::WebClientOptions, "WebClientOptions"},
};
} // namespace

ServerPropertyType ServerPropertyType::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    // The gap in the numbering ends up here: 5 gives Undefined.
    return Undefined;
}

QString ServerPropertyType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
