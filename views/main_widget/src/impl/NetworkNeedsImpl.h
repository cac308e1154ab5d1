#pragma once

#include "NetworkNeeds.h"

#include <QPointer>

class Profile;
class ProfileUpdatedEvent;

namespace main_widget_impl {

// The network's login and proxy settings, read anew from the profile at each use.
class NetworkNeedsImpl : public NetworkNeeds
{
    Q_OBJECT

public:
    NetworkNeedsImpl(Profile *profile, QObject *parent);

    UserLoginSettings userLoginSettings() const override;
    ProxySettings proxySettings() const override;
    QString clientDeviceToken(const QByteArray &serverId) const override;

private slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    QPointer<Profile> m_profile;
};

} // namespace main_widget_impl
