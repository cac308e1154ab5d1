/*
 * Groups what the server needs to reach a device, and forms a part of UserSessionSnapshot. Values
 * are given to the constructor or read from bytes, and there are no setters, so a change means
 * building a new object. It has no null state of its own.
 */
#pragma once

#include "ClientType.h"
#include "UserPushNotificationOptions.h"

#include <QByteArray>
#include <QString>

// The device part of a user session: client kind, push tokens and key, push options.
class UserSessionSnapshotProperties
{
public:
    UserSessionSnapshotProperties() = default;
    UserSessionSnapshotProperties(const ClientType &clientType, const QString &clientDeviceToken,
                                  const QString &voIpDeviceToken, const QByteArray &pushNotificationEncryptionKey,
                                  bool isUseProductionAPNs,
                                  const UserPushNotificationOptions &userPushNotificationOptions);

    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    const QString &voIpDeviceToken() const { return m_voIpDeviceToken; }
    const QByteArray &pushNotificationEncryptionKey() const { return m_pushNotificationEncryptionKey; }
    bool isUseProductionAPNs() const { return m_isUseProductionAPNs; }
    const UserPushNotificationOptions &userPushNotificationOptions() const { return m_userPushNotificationOptions; }

    QByteArray toByteArray() const;
    static UserSessionSnapshotProperties fromByteArray(const QByteArray &bytes);

    bool operator==(const UserSessionSnapshotProperties &other) const;
    bool operator!=(const UserSessionSnapshotProperties &other) const { return !(*this == other); }

    // Tokens and the key appear by their length only.
    QString toString() const;

private:
    // Defined in the source file, which keeps the codec headers out of this one; being nested, it
    // may point at the private members.
    struct Fields;

    // Needs an explicit start value so that a default object reports an unknown client.
    ClientType m_clientType = ClientType::Unknown;
    QString m_clientDeviceToken;
    QString m_voIpDeviceToken;
    QByteArray m_pushNotificationEncryptionKey;
    bool m_isUseProductionAPNs = false;
    // Its own default constructor enables push, so default properties have push on even though the
    // tokens are empty.
    UserPushNotificationOptions m_userPushNotificationOptions;
};
