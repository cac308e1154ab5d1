/*
 * Declares the abstract interface through which callers read and replace the server-wide settings.
 * Values travel as whole objects: a getter returns a copy and a setter takes a complete
 * replacement, so changing one field means reading the object, altering the copy and passing it
 * back. Storage and change signals are left to the implementing class.
 */
#pragma once

#include "DirectoryServerOptions.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"

#include <QByteArray>
#include <QObject>

// The server-wide settings, one stored property per type, with typed getters that
// always give a defined value and setters that write only a change.
class ServerPropertyEngine : public QObject
{
public:
    explicit ServerPropertyEngine(QObject *parent) : QObject(parent) {}
    ~ServerPropertyEngine() override = default;

    virtual GlobalPermissions basicGlobalPermissions() = 0;
    virtual void setBasicGlobalPermissions(const GlobalPermissions &permissions) = 0;
    virtual RoomPermissions basicPublicRoomPermissions() = 0;
    virtual void setBasicPublicRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual RoomPermissions basicPrivateRoomPermissions() = 0;
    virtual void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) = 0;
    virtual WebApiAccessTokens webApiAccessTokens() = 0;
    virtual void setWebApiAccessTokens(const WebApiAccessTokens &tokens) = 0;
    virtual ServerPushNotificationOptions serverPushNotificationOptions() = 0;
    virtual void setServerPushNotificationOptions(const ServerPushNotificationOptions &options) = 0;
    virtual DirectoryServerOptions directoryServerOptions() = 0;
    virtual void setDirectoryServerOptions(const DirectoryServerOptions &options) = 0;
    virtual SmtpServerOptions smtpServerOptions() = 0;
    virtual void setSmtpServerOptions(const SmtpServerOptions &options) = 0;
    virtual UserSelfRegistrationOptions userSelfRegistrationOptions() = 0;
    virtual void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) = 0;
    // In the client: the identifier last stored, or empty bytes.
    virtual QByteArray serverId() = 0;
    virtual void setServerId(const QByteArray &serverId) = 0;
    // Takes no value and returns none, so a caller that needs the identifier afterwards has to
    // read it with serverId().
    virtual void resetServerId() = 0;
    virtual SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() = 0;
    virtual void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) = 0;
    // The one const getter here, so it can also be called through a const pointer. An override
    // that drops the const would not match this declaration, and its class would stay abstract.
    virtual WebClientOptions webClientOptions() const = 0;
    virtual void setWebClientOptions(const WebClientOptions &options) = 0;
};
