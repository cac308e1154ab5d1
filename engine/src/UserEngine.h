#pragma once

#include "User.h"
#include "UserSet.h"
#include "prime/FlatSet.h"

#include <QObject>

// User accounts: checked creation, update and the deletion of a user with everything
// that belongs to the user.
class UserEngine : public QObject
{
public:
    explicit UserEngine(QObject *parent) : QObject(parent) {}
    ~UserEngine() override = default;

    virtual qint64 nextUserId() = 0;
    virtual void createUser(const User &user) = 0;
    virtual void updateUser(const User &user) = 0;
    virtual void deleteUserByUserId(qint64 userId) = 0;
    virtual UserSet allUsers() const = 0;
    virtual User findUserByUserId(qint64 userId) const = 0;
    virtual User findUserByUserName(const QString &userName) const = 0;
    // Compares the first address of each user, trimmed and in lower case; a blank
    // address finds nobody.
    virtual User findUserByEmailAddress(const QString &emailAddress) const = 0;
    virtual UserSet usersByUserIds(const FlatSet<qint64> &userIds) const = 0;
    virtual UserSet usersByRoomId(qint64 roomId) const = 0;
    virtual FlatSet<qint64> userIdsByRoomId(qint64 roomId) const = 0;
    // Every administrator and everyone who shares a room with the user.
    virtual FlatSet<qint64> usersToNotifyAboutUserEvent(qint64 userId) const = 0;
};
