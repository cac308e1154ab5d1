#pragma once

#include <QList>
#include <QString>

class Profile;

// Profiles in list order, looked up by name without regard to case. Owns nothing.
class ProfileList : public QList<Profile *>
{
public:
    using QList<Profile *>::QList;
    ProfileList() = default;
    ProfileList(const QList<Profile *> &list) : QList<Profile *>(list) {}

    Profile *findFirstByProfileName(const QString &profileName) const;
    Profile *takeFirstByProfileName(const QString &profileName);
    ProfileList activeProfiles() const;
    ProfileList inactiveProfiles() const;
    // Profiles in the order of the names, then the rest by name (case-sensitive).
    ProfileList sortedByProfileName(const QList<QString> &profileNames) const;
};
