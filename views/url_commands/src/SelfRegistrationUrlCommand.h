#pragma once

#include "UrlCommand.h"
#include "UserLoginSettings.h"
#include "misc/ProxySettings.h"

// Starts the self-registration wizard for a server.
class SelfRegistrationUrlCommand : public UrlCommand
{
public:
    // Null.
    SelfRegistrationUrlCommand();
    SelfRegistrationUrlCommand(const UserLoginSettings &userLoginSettings, const ProxySettings &proxySettings,
                               const QString &profileName);

    const UserLoginSettings &userLoginSettings() const { return m_userLoginSettings; }
    const ProxySettings &proxySettings() const { return m_proxySettings; }
    const QString &profileName() const { return m_profileName; }

    QUrlQuery toUrlQuery() const override;
    // Valid with a host and a port; an empty profile name becomes "self-registration".
    static SelfRegistrationUrlCommand fromUrlQuery(const QUrlQuery &urlQuery);

private:
    UserLoginSettings m_userLoginSettings;
    ProxySettings m_proxySettings;
    QString m_profileName;
};
