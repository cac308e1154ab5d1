#pragma once

#include "NetworkNeeds.h"

#include <QPointer>

class Profile;
class ProfileUpdatedEvent;

// A network's needs answered from a configuration profile: the login settings and the
// proxy of the profile's sections, read anew at each use, and proxySettingsChanged when a
// saved change alters the proxy section. No push device token: the shell's needs add it.
class ProfileNetworkNeeds : public NetworkNeeds
{
    Q_OBJECT

public:
    ProfileNetworkNeeds(Profile *profile, QObject *parent);

    UserLoginSettings userLoginSettings() const override;
    ProxySettings proxySettings() const override;
    QString clientDeviceToken(const QByteArray &serverId) const override;

private slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    QPointer<Profile> m_profile;
};
