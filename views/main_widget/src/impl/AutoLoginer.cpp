/*
 * Starts an automatic login from a short-lived object that a zero timer calls back and that then
 * deletes itself.
 */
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

bool AutoLoginer::isLoginUnderWay(const NetworkState &state)
{
    // Offline, unreachable and logging out leave room for a login; the other states would make it
    // a second one.
    switch (state.value()) {
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
    case NetworkState::LoggedIn:
        return true;
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
    case NetworkState::LoggingOut:
        return false;
    }
    return false;
}

void AutoLoginer::doUserLoginThenDeleteLater()
{
    // The profile or the network may be deleted before the timer fires; the QPointers are then
    // null and the login is skipped.
    if (m_profile && m_network && !isLoginUnderWay(m_network->networkState())) {
        const LoginConfig &login = LoginConfig::getFrom(m_profile.data());
        if (login.isAutoLoginEnabled() && login.isValidForLogin())
            m_network->login();
    }
    // Reached whether or not a login was started.
    deleteLater();
}

} // namespace main_widget_impl
