#pragma once

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyType.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"

#include <QByteArray>
#include <QString>

// The server property types whose data is a record of the same name with its own byte form.
#define OMBRIX_SERVER_PROPERTY_RECORDS(X) \
    X(WebApiAccessTokens)                 \
    X(ServerPushNotificationOptions)      \
    X(DirectoryServerOptions)             \
    X(SmtpServerOptions)                  \
    X(UserSelfRegistrationOptions)        \
    X(SelfSignedSslCertificateOptions)    \
    X(WebClientOptions)

// One server-wide setting: its type and the setting's record in that record's byte form.
class ServerProperty
{
public:
    ServerProperty() = default;
    ServerProperty(const ServerPropertyType &type, const QByteArray &data);

    bool isNull() const { return m_isNull; }
    ServerPropertyType type() const { return m_type; }
    const QByteArray &data() const { return m_data; }

    bool operator==(const ServerProperty &other) const;
    bool operator!=(const ServerProperty &other) const { return !(*this == other); }

    static ServerProperty fromBasicGlobalPermissions(const GlobalPermissions &permissions);
    static ServerProperty fromBasicPublicRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromBasicPrivateRoomPermissions(const RoomPermissions &permissions);
    static ServerProperty fromServerId(const QByteArray &serverId);

    // Missing settings read as everything granted; never Inherited.
    GlobalPermissions toBasicGlobalPermissions() const;
    RoomPermissions toBasicPublicRoomPermissions() const;
    RoomPermissions toBasicPrivateRoomPermissions() const;
    QByteArray toServerId() const;

#define OMBRIX_X(Record)                                         \
    static ServerProperty from##Record(const ::Record &record); \
    ::Record to##Record() const;
    OMBRIX_SERVER_PROPERTY_RECORDS(OMBRIX_X)
#undef OMBRIX_X

    // Rebuilds a stored property in the current byte form of its record. Bytes that do not
    // decode give the null property, so that the engine falls back to the default setting.
    static ServerProperty fromTypeAndData(const ServerPropertyType &type, const QByteArray &data);

    QString toString() const;

private:
    RoomPermissions toBasicRoomPermissions(ServerPropertyType::Value type) const;

    bool m_isNull = true;
    ServerPropertyType m_type = ServerPropertyType::Undefined;
    QByteArray m_data;
};
