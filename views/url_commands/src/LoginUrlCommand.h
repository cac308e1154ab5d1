#pragma once

#include "IntercomSettings.h"
#include "UrlCommand.h"
#include "UserLoginSettings.h"
#include "misc/ProxySettings.h"

// Logs a profile in to a server, optionally through a proxy, and then opens a room or a
// message, with the intercom switches chosen for the user.
class LoginUrlCommand : public UrlCommand
{
public:
    // Null.
    LoginUrlCommand();
    LoginUrlCommand(const UserLoginSettings &userLoginSettings, const ProxySettings &proxySettings,
                    const QString &profileName, qint64 roomIdToOpen, qint64 textMessageIdToOpen,
                    const IntercomSettings &intercomSettings);

    const UserLoginSettings &userLoginSettings() const { return m_userLoginSettings; }
    const ProxySettings &proxySettings() const { return m_proxySettings; }
    const QString &profileName() const { return m_profileName; }
    qint64 roomIdToOpen() const { return m_roomIdToOpen; }
    qint64 textMessageIdToOpen() const { return m_textMessageIdToOpen; }
    const IntercomSettings &intercomSettings() const { return m_intercomSettings; }

    QUrlQuery toUrlQuery() const override;
    // Valid with login settings holding a user name and a password, or without login
    // settings for a named profile; otherwise null.
    static LoginUrlCommand fromUrlQuery(const QUrlQuery &urlQuery);

    bool operator==(const LoginUrlCommand &other) const;
    bool operator!=(const LoginUrlCommand &other) const { return !(*this == other); }

private:
    UserLoginSettings m_userLoginSettings;
    ProxySettings m_proxySettings;
    QString m_profileName;
    qint64 m_roomIdToOpen = -1;
    qint64 m_textMessageIdToOpen = -1;
    IntercomSettings m_intercomSettings;
};
