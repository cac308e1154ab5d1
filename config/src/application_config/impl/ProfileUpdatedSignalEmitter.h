#pragma once

#include "application_config/ConfigSections.h"

#include <QObject>
#include <QPointer>

class Profile;

namespace application_config_core_impl {

// Emits Profile::profileUpdated on a later turn of the event loop. A child of the
// profile: it goes away with it, and emits nothing for a profile that was deleted
// from the configuration in the meantime.
class ProfileUpdatedSignalEmitter : public QObject
{
    Q_OBJECT

public:
    static void emitLater(Profile *profile, const ConfigSections &oldConfigSections);

    void startAndDeleteLater();

private slots:
    void emitNowAndDeleteLater();

private:
    ProfileUpdatedSignalEmitter(Profile *profile, const ConfigSections &oldConfigSections);

    QPointer<Profile> m_profile;
    ConfigSections m_oldConfigSections;
};

} // namespace application_config_core_impl
