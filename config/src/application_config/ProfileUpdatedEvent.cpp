/*
 * Keeps its own copy of the former sections but asks the profile for the current ones, so later
 * edits show through newConfigSections() and the profile must outlive the event.
 */
#include "application_config/ProfileUpdatedEvent.h"

#include "application_config/Profile.h"

ProfileUpdatedEvent::ProfileUpdatedEvent(const Profile *profile, const ConfigSections &oldConfigSections)
    : m_profile(profile)
    , m_oldConfigSections(oldConfigSections)
{
}

const ConfigSections &ProfileUpdatedEvent::newConfigSections() const
{
    return m_profile->configSections();
}

QString ProfileUpdatedEvent::toString() const
{
    return QStringLiteral("ProfileUpdatedEvent[profile()->profileName()=") + m_profile->profileName()
        + QLatin1Char(']');
}
