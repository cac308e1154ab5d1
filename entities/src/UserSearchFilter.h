#pragma once

#include "User.h"

#include <QList>
#include <QString>

// Filters and ranks users by a phrase typed into a user picker.
class UserSearchFilter
{
public:
    // Position of the phrase in the user name, else in the display name; -1 when neither holds it.
    static int distance(const User &user, const QString &phrase);
    static QList<User> filteredAndSortedBySearchPhrase(const QList<User> &users, const QString &phrase,
                                                       int maxCount);
};
