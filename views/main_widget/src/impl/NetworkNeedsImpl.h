#pragma once

#include "ProfileNetworkNeeds.h"

namespace main_widget_impl {

// The network's needs of the profile, with the push device token of this machine.
class NetworkNeedsImpl : public ProfileNetworkNeeds
{
    Q_OBJECT

public:
    NetworkNeedsImpl(Profile *profile, QObject *parent);

    QString clientDeviceToken(const QByteArray &serverId) const override;
};

} // namespace main_widget_impl
