/*
 * Stores the old name as text but reads the current one from the profile on demand, so toString()
 * needs a profile that still exists.
 */
#include "application_config/ProfileNameChangedEvent.h"

#include "application_config/Profile.h"

ProfileNameChangedEvent::ProfileNameChangedEvent(const Profile *profile, const QString &oldProfileName)
    : m_profile(profile)
    , m_oldProfileName(oldProfileName)
{
}

QString ProfileNameChangedEvent::toString() const
{
    return QStringLiteral("ProfileNameChangedEvent[profile()->profileName()=") + m_profile->profileName()
        + QStringLiteral(", m_oldProfileName=") + m_oldProfileName + QLatin1Char(']');
}
