/*
 * Stores the device part of a session as a map of numbered fields. The Fields table ties each key
 * from 1 to 6 to a member and a codec, and both toByteArray and fromByteArray go through it, so
 * the two directions can't drift apart. The key numbers identify the values in the bytes; changing
 * one would make existing bytes read differently.
 */
#include "UserSessionSnapshotProperties.h"

#include "PropertyBagFields.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

using namespace property_bag;

// A missing client type reads as -1 and is reported by ClientType::fromInt.
struct UserSessionSnapshotProperties::Fields
    : Table<Field<1, &UserSessionSnapshotProperties::m_clientType, Int8EnumCodec<ClientType, -1>>,
            Field<2, &UserSessionSnapshotProperties::m_clientDeviceToken, StringCodec>,
            Field<3, &UserSessionSnapshotProperties::m_voIpDeviceToken, StringCodec>,
            Field<4, &UserSessionSnapshotProperties::m_pushNotificationEncryptionKey, ByteArrayCodec>,
            Field<5, &UserSessionSnapshotProperties::m_isUseProductionAPNs, BoolCodec>,
            Field<6, &UserSessionSnapshotProperties::m_userPushNotificationOptions,
                  ByteFormCodec<UserPushNotificationOptions>>>
{
};

// A new property needs a place here, in Fields, in operator== and in toString; the table alone
// covers only the byte form.
UserSessionSnapshotProperties::UserSessionSnapshotProperties(
    const ClientType &clientType, const QString &clientDeviceToken, const QString &voIpDeviceToken,
    const QByteArray &pushNotificationEncryptionKey, bool isUseProductionAPNs,
    const UserPushNotificationOptions &userPushNotificationOptions)
    : m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
    , m_isUseProductionAPNs(isUseProductionAPNs)
    , m_userPushNotificationOptions(userPushNotificationOptions)
{
}

QByteArray UserSessionSnapshotProperties::toByteArray() const
{
    return Fields::toArgMap(*this).toByteArray();
}

UserSessionSnapshotProperties UserSessionSnapshotProperties::fromByteArray(const QByteArray &bytes)
{
    // Starts from the defaults, which are also the answer when the bytes don't parse as a map:
    // client type Unknown, empty tokens and key, and push enabled for statuses 2, 3, 5, 6 and 7.
    // No null flag marks that case for the caller.
    UserSessionSnapshotProperties result;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return result;
    // Reached only with a parsed map, so result is still untouched when the parse fails.
    Fields::read(map, &result);
    return result;
}

bool UserSessionSnapshotProperties::operator==(const UserSessionSnapshotProperties &other) const
{
    // Compares the tokens and the key in full, so objects that print the same lengths can still be
    // unequal.
    return m_clientType == other.m_clientType && m_clientDeviceToken == other.m_clientDeviceToken
           && m_voIpDeviceToken == other.m_voIpDeviceToken
           && m_pushNotificationEncryptionKey == other.m_pushNotificationEncryptionKey
           && m_isUseProductionAPNs == other.m_isUseProductionAPNs
           && m_userPushNotificationOptions == other.m_userPushNotificationOptions;
}

QString UserSessionSnapshotProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    // The client type is printed as its number, which needs no name lookup.
    helper.append("m_clientType", QString::number(int(m_clientType.value())));
    helper.append("m_clientDeviceToken.size()", QString::number(m_clientDeviceToken.size()));
    helper.append("m_voIpDeviceToken.size()", QString::number(m_voIpDeviceToken.size()));
    helper.append("m_pushNotificationEncryptionKey.size()", QString::number(m_pushNotificationEncryptionKey.size()));
    helper.append("m_isUseProductionAPNs", m_isUseProductionAPNs);
    helper.append("m_userPushNotificationOptions.toString()", m_userPushNotificationOptions.toString());
    return helper.toString();
}
