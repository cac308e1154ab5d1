/*
 * Tells a listener which profile was renamed and from what name; the pointer is not owned, and the
 * metatype declaration lets QVariant hold the event.
 */
#pragma once

#include <QMetaType>
#include <QString>

class Profile;

class ProfileNameChangedEvent
{
public:
    ProfileNameChangedEvent(const Profile *profile, const QString &oldProfileName);

    const Profile *profile() const { return m_profile; }
    const QString &oldProfileName() const { return m_oldProfileName; }

    QString toString() const;

private:
    const Profile *m_profile;
    QString m_oldProfileName;
};

Q_DECLARE_METATYPE(ProfileNameChangedEvent)
