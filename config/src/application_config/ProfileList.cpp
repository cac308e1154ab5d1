/*
 * Finds, filters and orders profiles held by pointer. The name lookups return the first match in
 * list order, or null when there is none. The filters and the sort build new lists and leave this
 * one as it was.
 */
#include "application_config/ProfileList.h"

#include "application_config/Profile.h"

#include <algorithm>

Profile *ProfileList::findFirstByProfileName(const QString &profileName) const
{
    for (Profile *profile : *this) {
        if (profile->profileName().compare(profileName, Qt::CaseInsensitive) == 0)
            return profile;
    }
    return nullptr;
}

Profile *ProfileList::takeFirstByProfileName(const QString &profileName)
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->profileName().compare(profileName, Qt::CaseInsensitive) == 0)
            return takeAt(i);
    }
    return nullptr;
}

ProfileList ProfileList::activeProfiles() const
{
    ProfileList result;
    for (Profile *profile : *this) {
        if (profile->isActive())
            result.append(profile);
    }
    return result;
}

ProfileList ProfileList::inactiveProfiles() const
{
    ProfileList result;
    for (Profile *profile : *this) {
        if (!profile->isActive())
            result.append(profile);
    }
    return result;
}

ProfileList ProfileList::sortedByProfileName(const QList<QString> &profileNames) const
{
    // A working copy, since each match is taken out of it and what remains is the rest, still
    // sorted. Profiles c, a, b with names [b, x] sort to a, b, c; b is taken, x matches nothing,
    // and the result is b, a, c.
    ProfileList sorted = *this;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Profile *a, const Profile *b) {
        return a->profileName() < b->profileName();
    });
    if (profileNames.isEmpty())
        return sorted;
    ProfileList result;
    for (const QString &name : profileNames) {
        if (Profile *profile = sorted.takeFirstByProfileName(name))
            result.append(profile);
    }
    result.append(sorted);
    return result;
}
