/*
 * Keeps server-wide settings in storage as records looked up by property type, with typed getters
 * and setters on top. The setters turn their value into a ServerProperty and end in
 * setServerProperty, which writes and emits an event only if the value differs from the stored
 * one. The getters fetch the record with find and decode it, some of them with a default for a
 * missing record. Reading the server id is special, since it may create and store the id.
 */
#include "impl/ServerPropertyEngineImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "ServerPropertyDao.h"
#include "Storage.h"
#include "prime/RandomUtil.h"

namespace engine_impl {

namespace {

// Length in bytes of a generated server id.
constexpr int ServerIdLength = 16;

// A stored record decoded, or the record's default when the type was never stored.
template <typename Record, typename Reader>
Record readOrDefault(const ServerProperty &property, Reader reader, Record defaultValue)
{
    // The reader is a pointer to a ServerProperty member function, hence the call through the .*
    // operator. It runs only on a record that is not null.
    return property.isNull() ? defaultValue : (property.*reader)();
}

} // namespace

ServerPropertyEngineImpl::ServerPropertyEngineImpl(Storage *storage, Engine *engine)
    : ServerPropertyEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// Gives a null property when the type was never stored. Each getter decides whether to decode that
// as it is or to go through readOrDefault.
ServerProperty ServerPropertyEngineImpl::find(ServerPropertyType::Value type) const
{
    return m_storage->serverPropertyDao()->findServerPropertyByServerPropertyType(ServerPropertyType(type));
}

// All setters of this class end here. Saving an equal value again neither writes nor emits, so
// listeners hear of real changes only. The event carries the new property and then the stored one,
// which is null the first time a type is saved.
void ServerPropertyEngineImpl::setServerProperty(const ServerProperty &serverProperty)
{
    const ServerProperty stored = m_storage->serverPropertyDao()->findServerPropertyByServerPropertyType(
        serverProperty.type());
    if (stored == serverProperty)
        return;
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(serverProperty);
    emit engineEvent(ServerPropertyChangedEngineEvent(serverProperty, stored));
}

// Only generates an id; it takes effect when serverId or resetServerId stores it.
QByteArray ServerPropertyEngineImpl::nextRandomServerId()
{
    return RandomUtil::randomByteArray(ServerIdLength);
}

// Decodes the record even if it is null, so the result for a missing record comes from the
// conversion in ServerProperty and not from this class. The room permissions, the access tokens
// and the certificate options work the same way.
GlobalPermissions ServerPropertyEngineImpl::basicGlobalPermissions()
{
    return find(ServerPropertyType::BasicGlobalPermissions).toBasicGlobalPermissions();
}

void ServerPropertyEngineImpl::setBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicGlobalPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPublicRoomPermissions()
{
    return find(ServerPropertyType::BasicPublicRoomPermissions).toBasicPublicRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPublicRoomPermissions(permissions));
}

RoomPermissions ServerPropertyEngineImpl::basicPrivateRoomPermissions()
{
    return find(ServerPropertyType::BasicPrivateRoomPermissions).toBasicPrivateRoomPermissions();
}

void ServerPropertyEngineImpl::setBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    setServerProperty(ServerProperty::fromBasicPrivateRoomPermissions(permissions));
}

WebApiAccessTokens ServerPropertyEngineImpl::webApiAccessTokens()
{
    return find(ServerPropertyType::WebApiAccessTokens).toWebApiAccessTokens();
}

void ServerPropertyEngineImpl::setWebApiAccessTokens(const WebApiAccessTokens &tokens)
{
    setServerProperty(ServerProperty::fromWebApiAccessTokens(tokens));
}

// The default stands in only for a record that was never stored, and reading does not write it
// back: the record stays absent until the setter is called.
ServerPushNotificationOptions ServerPropertyEngineImpl::serverPushNotificationOptions()
{
    return readOrDefault(find(ServerPropertyType::ServerPushNotificationOptions),
                         &ServerProperty::toServerPushNotificationOptions,
                         ServerPushNotificationOptions::defaultValue());
}

void ServerPropertyEngineImpl::setServerPushNotificationOptions(const ServerPushNotificationOptions &options)
{
    setServerProperty(ServerProperty::fromServerPushNotificationOptions(options));
}

DirectoryServerOptions ServerPropertyEngineImpl::directoryServerOptions()
{
    return readOrDefault(find(ServerPropertyType::DirectoryServerOptions), &ServerProperty::toDirectoryServerOptions,
                         DirectoryServerOptions::defaultValue());
}

void ServerPropertyEngineImpl::setDirectoryServerOptions(const DirectoryServerOptions &options)
{
    setServerProperty(ServerProperty::fromDirectoryServerOptions(options));
}

SmtpServerOptions ServerPropertyEngineImpl::smtpServerOptions()
{
    return readOrDefault(find(ServerPropertyType::SmtpServerOptions), &ServerProperty::toSmtpServerOptions,
                         SmtpServerOptions::defaultValue());
}

void ServerPropertyEngineImpl::setSmtpServerOptions(const SmtpServerOptions &options)
{
    setServerProperty(ServerProperty::fromSmtpServerOptions(options));
}

UserSelfRegistrationOptions ServerPropertyEngineImpl::userSelfRegistrationOptions()
{
    return readOrDefault(find(ServerPropertyType::UserSelfRegistrationOptions),
                         &ServerProperty::toUserSelfRegistrationOptions, UserSelfRegistrationOptions::defaultValue());
}

void ServerPropertyEngineImpl::setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    setServerProperty(ServerProperty::fromUserSelfRegistrationOptions(options));
}

// Returns the stored id, or creates one on first use if this is not the client side. Later calls
// then find the stored id, so it stays the same until setServerId or resetServerId replaces it. A
// client gets the empty value back and never makes up an id of its own.
QByteArray ServerPropertyEngineImpl::serverId()
{
    const QByteArray stored = find(ServerPropertyType::ServerId).toServerId();
    if (!stored.isEmpty() || m_engine->isClientSide())
        return stored;
    const QByteArray created = nextRandomServerId();
    // The first call thus writes and emits from within a getter, and a directly connected listener
    // runs before the caller has received the id. The id is already stored by then, so a nested
    // call to serverId returns it and creates no second one.
    setServerProperty(ServerProperty::fromServerId(created));
    return created;
}

void ServerPropertyEngineImpl::setServerId(const QByteArray &serverId)
{
    setServerProperty(ServerProperty::fromServerId(serverId));
}

// Unlike serverId, this replaces an id that already exists. The previous id reaches listeners as
// the old property in the event.
void ServerPropertyEngineImpl::resetServerId()
{
    setServerProperty(ServerProperty::fromServerId(nextRandomServerId()));
}

SelfSignedSslCertificateOptions ServerPropertyEngineImpl::selfSignedSslCertificateOptions()
{
    return find(ServerPropertyType::SelfSignedSslCertificateOptions).toSelfSignedSslCertificateOptions();
}

void ServerPropertyEngineImpl::setSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options)
{
    setServerProperty(ServerProperty::fromSelfSignedSslCertificateOptions(options));
}

WebClientOptions ServerPropertyEngineImpl::webClientOptions() const
{
    return readOrDefault(find(ServerPropertyType::WebClientOptions), &ServerProperty::toWebClientOptions,
                         WebClientOptions::defaultValue());
}

void ServerPropertyEngineImpl::setWebClientOptions(const WebClientOptions &options)
{
    setServerProperty(ServerProperty::fromWebClientOptions(options));
}

} // namespace engine_impl
