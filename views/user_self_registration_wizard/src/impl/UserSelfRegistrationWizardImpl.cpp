/*
 * Starts the wizard from the profile's stored login and passes its pages to a holder. Server and
 * user name are copied into the state before the first page is built, because that page reads them
 * in its constructor. The proxy is read from the profile at each call, so a request uses the
 * current setting.
 */
#include "impl/UserSelfRegistrationWizardImpl.h"

#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/ServerHostPortPage.h"

namespace user_self_registration_wizard_impl {

UserSelfRegistrationWizardImpl::UserSelfRegistrationWizardImpl(Profile *profile, QWidget *parent)
    : UserSelfRegistrationWizard(parent)
    , m_profile(profile)
    , m_currentPageHolder(this)
{
    const LoginConfig &login = LoginConfig::getFrom(m_profile);
    m_serverHostPort = HostPort(login.ombrixServerHost(), login.ombrixServerPort());
    m_userName = login.userName();
    // A usable host and port send the first request while the page is being built.
    setCurrentPage(new ServerHostPortPage(this));
}

// Pages call this from their own slots, so the outgoing page must outlive the call.
void UserSelfRegistrationWizardImpl::setCurrentPage(WizardPage *page)
{
    m_currentPageHolder.setCurrentPage(page);
}

ProxySettings UserSelfRegistrationWizardImpl::proxySettings() const
{
    const NetworkProxyConfig &proxy = NetworkProxyConfig::getFrom(m_profile);
    if (!proxy.isProxyEnabled())
        return ProxySettings();
    return ProxySettings(proxy.proxyServerHost(), proxy.proxyServerPort(), proxy.proxyUserName(),
                         proxy.proxyUserPassword());
}

QSize UserSelfRegistrationWizardImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(200, 200));
}

} // namespace user_self_registration_wizard_impl
