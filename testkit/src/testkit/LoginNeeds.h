#pragma once

#include "NetworkNeeds.h"

#include <utility>

namespace testkit {

// A network's needs with fixed login settings (set at construction or later), no proxy
// and no push device token.
class LoginNeeds : public NetworkNeeds
{
public:
    LoginNeeds() = default;
    explicit LoginNeeds(UserLoginSettings loginSettings)
        : settings(std::move(loginSettings))
    {
    }

    UserLoginSettings userLoginSettings() const override { return settings; }
    ProxySettings proxySettings() const override { return ProxySettings(); }
    QString clientDeviceToken(const QByteArray &) const override { return QString(); }

    UserLoginSettings settings;
};

} // namespace testkit
