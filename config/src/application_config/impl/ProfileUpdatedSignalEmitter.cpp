/*
 * Delivers a profile's update signal from the event loop instead of from inside the change itself.
 * emitLater creates a one-shot object owned by the profile, a zero timer calls it back, and it
 * emits at most once before disposing of itself.
 */
#include "application_config/impl/ProfileUpdatedSignalEmitter.h"

#include "application_config/Profile.h"

#include <QTimer>

namespace application_config_core_impl {

ProfileUpdatedSignalEmitter::ProfileUpdatedSignalEmitter(Profile *profile, const ConfigSections &oldConfigSections)
    : QObject(profile)
    , m_profile(profile)
    , m_oldConfigSections(oldConfigSections)
{
}

void ProfileUpdatedSignalEmitter::emitLater(Profile *profile, const ConfigSections &oldConfigSections)
{
    (new ProfileUpdatedSignalEmitter(profile, oldConfigSections))->startAndDeleteLater();
}

void ProfileUpdatedSignalEmitter::startAndDeleteLater()
{
    // With this as the context object, Qt drops the call if the profile, and so this child, is
    // destroyed first.
    QTimer::singleShot(0, Qt::PreciseTimer, this, &ProfileUpdatedSignalEmitter::emitNowAndDeleteLater);
}

void ProfileUpdatedSignalEmitter::emitNowAndDeleteLater()
{
    if (m_profile && !m_profile->isDeleted()) {
        const ConfigSections old = ConfigSections::unite(m_oldConfigSections, m_profile->configSections());
        emit m_profile->profileUpdated(ProfileUpdatedEvent(m_profile, old));
    }
    deleteLater();
}

} // namespace application_config_core_impl
