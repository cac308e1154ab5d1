/*
 * Answers the profile manager by forwarding to the application context, reading the profile's
 * login section or fetching a translated text. A click on a profile takes the same path as showing
 * its main window.
 */
#include "ProfileManagerNeedsImpl.h"

#include "AppContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "impl/Msg.h"

ProfileManagerNeedsImpl::ProfileManagerNeedsImpl(AppContext *appContext, QObject *parent)
    : ProfileManagerNeeds(parent)
    , m_appContext(appContext)
{
}

void ProfileManagerNeedsImpl::showMainWindow(Profile *profile) const
{
    // The context is given the profile's name, not the pointer.
    m_appContext->setCurrentProfile(profile->profileName());
}

void ProfileManagerNeedsImpl::clicked(Profile *profile) const
{
    showMainWindow(profile);
}

QString ProfileManagerNeedsImpl::infoText(Profile *profile) const
{
    const LoginConfig &login = LoginConfig::getFrom(profile);
    // Empty parts are not left out: a login with no user, no host and port 0 reads "@:0".
    return login.userName() + QLatin1Char('@') + login.ombrixServerHost() + QLatin1Char(':') +
           QString::number(login.ombrixServerPort());
}

QString ProfileManagerNeedsImpl::createProfileDescription() const
{
    return window_services_impl::Msg::new_profile_description();
}
