#pragma once

#include "NetworkNeeds.h"

#include <QPointer>

class Profile;

namespace testkit {

// A network's needs answered from a configuration profile, as the application answers
// them: the login settings and the proxy of the profile's sections, read anew at each
// use; no push device token.
class ProfileNetworkNeeds : public NetworkNeeds
{
public:
    explicit ProfileNetworkNeeds(Profile *profile, QObject *parent = nullptr);

    UserLoginSettings userLoginSettings() const override;
    ProxySettings proxySettings() const override;
    QString clientDeviceToken(const QByteArray &serverId) const override;

private:
    QPointer<Profile> m_profile;
};

} // namespace testkit
