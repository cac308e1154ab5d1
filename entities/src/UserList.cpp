/*
 * Works on the list in place: gathers ids, orders by display name and blanks private fields. The
 * two clearing methods do not edit a User; they build a new one from the old one's getters and
 * assign it over the element, so length and positions stay the same.
 */
#include "UserList.h"

#include <algorithm>

// Ids come in list order, and a user listed twice gives its id twice.
QList<qint64> UserList::userIds() const
{
    QList<qint64> ids;
    ids.reserve(size());
    for (const User &user : *this)
        ids.append(user.userId());
    return ids;
}

void UserList::sortByUserDisplayName()
{
    // Each display name is computed once, not once per comparison.
    QList<std::pair<QString, User>> keyed;
    keyed.reserve(size());
    for (const User &user : std::as_const(*this))
        keyed.append({user.displayName(), user});
    // The stable sort leaves users with equal names in their earlier order. QString's < compares
    // code units, not by locale, so "Zoe" comes before "adam".
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        (*this)[i] = keyed.at(i).second;
}

void UserList::clearPasswordHashesForAllUsers()
{
    for (User &user : *this) {
        if (user.isNull()) {
            user = User();
            continue;
        }
        user = User(user.userId(), user.userName(), QString(), user.status(), user.isAdmin(), user.properties(),
                    user.createdUtcMillis(), user.lastModifiedUtcMillis());
    }
}

void UserList::clearPersonalDetailsForAllUsers(const QList<qint64> &userIdsToSpare)
{
    for (User &user : *this) {
        // Tested before the null check, so an entry with a listed id is left wholly untouched.
        if (userIdsToSpare.contains(user.userId()))
            continue;
        if (user.isNull()) {
            user = User();
            continue;
        }
        // Starting from a copy keeps whatever is not blanked below, such as the permissions and
        // the directory server flag.
        UserProperties properties = user.properties();
        properties.setTitle(QString());
        properties.setFirstName(QString());
        properties.setMiddleName(QString());
        properties.setLastName(QString());
        properties.setNickname(QString());
        properties.setDateOfBirth(QDate());
        properties.setJobTitle(QString());
        properties.setJobDepartment(QString());
        properties.setJobDescription(QString());
        properties.setPhoneNumbers({});
        properties.setSocialProfileUrls({});
        properties.setPostalAddresses({});
        // This setter replaces the whole address list, so further addresses go as well.
        properties.setEmailAddress(QString());
        user = User(user.userId(), user.userName(), user.passwordHash(), user.status(), user.isAdmin(), properties,
                    user.createdUtcMillis(), user.lastModifiedUtcMillis());
    }
}
