/*
 * Plugs User into the generic EntitySet by way of its user id, and gives the base class's key
 * operations names that speak of users. Lookup, removal and the id list are forwarded to the base,
 * while the filters build new sets.
 */
#pragma once

#include "EntitySet.h"
#include "User.h"

#include "prime/FlatSet.h"

#include <QList>
#include <QString>

// Must be declared ahead of UserSet, because the base class EntitySet<User> takes its key from
// this specialization.
template <>
struct EntityPrimaryKey<User>
{
    static long long of(const User &user) { return user.userId(); }
};

// Users ascending by user id, one per id.
class UserSet : public EntitySet<User>
{
public:
    UserSet() = default;
    explicit UserSet(const QList<User> &users) : EntitySet<User>(users) {}

    qsizetype count() const { return size(); }

    User findByUserId(long long userId) const { return findByPrimaryKey(userId); }
    void removeByUserId(long long userId) { removeByPrimaryKey(userId); }
    FlatSet<long long> userIds() const { return primaryKeys(); }
    UserSet usersByUserIds(const FlatSet<long long> &userIds) const;
    UserSet usersByAdminRole(bool isAdmin) const;

    QString toString() const;

private:
    static UserSet fromSortedList(const QList<User> &users);
};
