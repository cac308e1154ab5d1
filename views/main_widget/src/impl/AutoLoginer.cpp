#include "impl/AutoLoginer.h"

#include "Network.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"

#include <QTimer>

namespace main_widget_impl {

AutoLoginer::AutoLoginer(Profile *profile, Network *network)
    : m_profile(profile)
    , m_network(network)
{
}

void AutoLoginer::loginLater(Profile *profile, Network *network)
{
    auto *loginer = new AutoLoginer(profile, network);
    QTimer::singleShot(0, loginer, [loginer] { loginer->doUserLoginThenDeleteLater(); });
}

void AutoLoginer::doUserLoginThenDeleteLater()
{
    if (m_profile && m_network) {
        const LoginConfig &login = LoginConfig::getFrom(m_profile.data());
        if (login.isAutoLoginEnabled() && login.isValidForLogin())
            m_network->login();
    }
    deleteLater();
}

} // namespace main_widget_impl
