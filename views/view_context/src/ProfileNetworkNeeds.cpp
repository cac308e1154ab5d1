/*
 * Answers the network's questions by reading the login and proxy sections of a profile at the time
 * of the call. Nothing is cached, so a receiver of proxySettingsChanged gets current values by
 * asking proxySettings() again.
 */
#include "ProfileNetworkNeeds.h"

#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"

ProfileNetworkNeeds::ProfileNetworkNeeds(Profile *profile, QObject *parent)
    : NetworkNeeds(parent)
    , m_profile(profile)
{
    connect(profile, &Profile::profileUpdated, this, &ProfileNetworkNeeds::onProfileUpdated);
}

UserLoginSettings ProfileNetworkNeeds::userLoginSettings() const
{
    // The QPointer turns null when the profile is destroyed, so a late call gets default settings
    // instead of reading a dead object.
    if (!m_profile)
        return UserLoginSettings();
    const LoginConfig &login = LoginConfig::getFrom(m_profile.data());
    return UserLoginSettings(HostPort(login.ombrixServerHost(), login.ombrixServerPort()), login.userName(),
                             login.password());
}

ProxySettings ProfileNetworkNeeds::proxySettings() const
{
    if (!m_profile)
        return ProxySettings();
    const NetworkProxyConfig &proxy = NetworkProxyConfig::getFrom(m_profile.data());
    // A host and port that are stored while the proxy is switched off are not passed on.
    if (!proxy.isProxyEnabled())
        return ProxySettings();
    return ProxySettings(proxy.proxyServerHost(), proxy.proxyServerPort(), proxy.proxyUserName(),
                         proxy.proxyUserPassword());
}

QString ProfileNetworkNeeds::clientDeviceToken(const QByteArray &) const
{
    return QString();
}

void ProfileNetworkNeeds::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Compares the sections before and after the update, so one that leaves the proxy section
    // equal emits nothing.
    if (NetworkProxyConfig::getFrom(event.oldConfigSections()) != NetworkProxyConfig::getFrom(event.newConfigSections()))
        emit proxySettingsChanged();
}
