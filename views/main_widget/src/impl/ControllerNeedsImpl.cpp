/*
 * Gives the controller its model, its network and its settings, reading the settings afresh from
 * the global configuration or the profile on each call, so no copy here can go stale. The two
 * update slots compare values built from an event's old and new sections and signal only when the
 * result differs. The signals carry no value, so a listener has to call the matching getter again.
 */
#include "impl/ControllerNeedsImpl.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/PushNotificationsConfig.h"

namespace main_widget_impl {

ControllerNeedsImpl::ControllerNeedsImpl(Model *model, Network *network, Profile *profile, QObject *parent)
    : ControllerNeeds(parent)
    , m_model(model)
    , m_network(network)
    , m_profile(profile)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &ControllerNeedsImpl::onConfigUpdated);
    connect(profile, &Profile::profileUpdated, this, &ControllerNeedsImpl::onProfileUpdated);
}

UserSessionDiagnosticSettings ControllerNeedsImpl::userSessionSettings() const
{
    return toUserSessionSettings(DiagnosticsConfig::getFrom(ApplicationConfig::global()));
}

UserPushNotificationOptions ControllerNeedsImpl::userPushNotificationOptions() const
{
    return PushNotificationsConfig::getFrom(m_profile).userPushNotificationOptions();
}

UserSessionDiagnosticSettings ControllerNeedsImpl::toUserSessionSettings(const DiagnosticsConfig &config)
{
    // Three positional switches in the order voice, screen sharing, video; swapping two would
    // still compile.
    return UserSessionDiagnosticSettings(config.isVoiceEchoEnabled(), config.isScreenSharingEchoEnabled(),
                                         config.isVideoEchoEnabled());
}

void ControllerNeedsImpl::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // Compared after conversion, so an update that leaves these three switches as they were emits
    // nothing.
    if (toUserSessionSettings(DiagnosticsConfig::getFrom(event.oldConfigSections()))
        != toUserSessionSettings(DiagnosticsConfig::getFrom(event.newConfigSections()))) {
        emit userSessionSettingsChanged();
    }
}

void ControllerNeedsImpl::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    if (PushNotificationsConfig::getFrom(event.oldConfigSections()).userPushNotificationOptions()
        != PushNotificationsConfig::getFrom(event.newConfigSections()).userPushNotificationOptions()) {
        emit userPushNotificationOptionsChanged();
    }
}

} // namespace main_widget_impl
