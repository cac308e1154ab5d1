/*
 * Activates the profile the command names and, if that succeeds, queues the self-registration for
 * it. The executor deletes itself after one execute() call, whether or not a profile resulted.
 */
#include "impl/SelfRegistrationUrlCommandExecutor.h"

#include "AppContext.h"
#include "application_config/Profile.h"

#include <QPointer>
#include <QTimer>

namespace url_command_processor_impl {

SelfRegistrationUrlCommandExecutor::SelfRegistrationUrlCommandExecutor(AppContext *appContext,
                                                                       const SelfRegistrationUrlCommand &command,
                                                                       const UrlCommandUtils::Confirm &confirm)
    : m_appContext(appContext)
    , m_command(command)
    , m_confirm(confirm)
{
}

void SelfRegistrationUrlCommandExecutor::execute()
{
    if (Profile *profile = UrlCommandUtils::activateProfile(m_appContext, m_command.userLoginSettings(),
                                                            m_command.profileName(), m_command.proxySettings(),
                                                            m_confirm)) {
        const QString name = profile->profileName();
        QPointer<AppContext> appContext = m_appContext;
        // Runs from the event loop, possibly after this executor is gone, so it captures the
        // profile's name by value and a guarded application context instead of this.
        QTimer::singleShot(0, m_appContext, [appContext, name] {
            if (appContext)
                appContext->selfRegistration(name);
        });
    }
    deleteLater();
}

} // namespace url_command_processor_impl
