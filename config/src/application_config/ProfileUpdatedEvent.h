#pragma once

#include "application_config/ConfigSections.h"

#include <QMetaType>

class Profile;

// A change of a profile's sections: the sections before it, and a live view of the
// current ones.
class ProfileUpdatedEvent
{
public:
    ProfileUpdatedEvent(const Profile *profile, const ConfigSections &oldConfigSections);

    const Profile *profile() const { return m_profile; }
    const ConfigSections &oldConfigSections() const { return m_oldConfigSections; }
    const ConfigSections &newConfigSections() const;

    QString toString() const;

private:
    const Profile *m_profile;
    ConfigSections m_oldConfigSections;
};

Q_DECLARE_METATYPE(ProfileUpdatedEvent)
