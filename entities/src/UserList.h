#pragma once

#include "User.h"

#include <QList>

// Users in the order chosen by the caller; used as the list itself.
class UserList : public QList<User>
{
public:
    UserList() = default;
    UserList(const QList<User> &users) : QList<User>(users) {}

    QList<qint64> userIds() const;
    void sortByUserDisplayName();
    void clearPasswordHashesForAllUsers();
    // Clears the personal details of every user whose id is not in the given list.
    void clearPersonalDetailsForAllUsers(const QList<qint64> &userIdsToSpare);
};
