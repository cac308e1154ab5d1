/*
 * Implements the typed server settings on top of one generic record, the ServerProperty. Lookups
 * by property type go through find(), while changes pass through setServerProperty(), which
 * compares the encoded bytes before it stores the record and emits engineEvent. Setting an equal
 * value twice in a row therefore produces at most one event.
 */
#pragma once

#include "ServerProperty.h"
#include "ServerPropertyEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class ServerPropertyEngineImpl : public ServerPropertyEngine
{
    Q_OBJECT

public:
    ServerPropertyEngineImpl(Storage *storage, Engine *engine);

    GlobalPermissions basicGlobalPermissions() override;
    void setBasicGlobalPermissions(const GlobalPermissions &permissions) override;
    RoomPermissions basicPublicRoomPermissions() override;
    void setBasicPublicRoomPermissions(const RoomPermissions &permissions) override;
    RoomPermissions basicPrivateRoomPermissions() override;
    void setBasicPrivateRoomPermissions(const RoomPermissions &permissions) override;
    WebApiAccessTokens webApiAccessTokens() override;
    void setWebApiAccessTokens(const WebApiAccessTokens &tokens) override;
    ServerPushNotificationOptions serverPushNotificationOptions() override;
    void setServerPushNotificationOptions(const ServerPushNotificationOptions &options) override;
    DirectoryServerOptions directoryServerOptions() override;
    void setDirectoryServerOptions(const DirectoryServerOptions &options) override;
    SmtpServerOptions smtpServerOptions() override;
    void setSmtpServerOptions(const SmtpServerOptions &options) override;
    UserSelfRegistrationOptions userSelfRegistrationOptions() override;
    void setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options) override;
    QByteArray serverId() override;
    void setServerId(const QByteArray &serverId) override;
    void resetServerId() override;
    SelfSignedSslCertificateOptions selfSignedSslCertificateOptions() override;
    void setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options) override;
    // Being const, this getter can use find() but can neither call setServerProperty() nor emit
    // engineEvent, which are not const.
    WebClientOptions webClientOptions() const override;
    void setWebClientOptions(const WebClientOptions &options) override;

    // The one write path: stores and announces only a change of the encoded bytes.
    void setServerProperty(const ServerProperty &serverProperty);
    // 16 random bytes.
    static QByteArray nextRandomServerId();

signals:
    // Passed by reference because listeners cast the event to its derived class. A copy made as a
    // plain EngineEvent, as for a queued connection, would lose the derived fields.
    void engineEvent(const EngineEvent &event);

private:
    ServerProperty find(ServerPropertyType::Value type) const;

    // Plain pointers that this class does not delete, so both objects must outlive every call made
    // here.
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
