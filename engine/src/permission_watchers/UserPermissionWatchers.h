/*
 * Each class ties one permission question to a requester: the base class receives requester,
 * engine and parent, and the class itself keeps just the extra ids or values its question needs.
 * clone() repeats the question for another parent and determinePermission() answers it. Rules
 * about one target user share UserTargetPermissionWatcher, which stores the target and leaves both
 * methods to the classes derived from it.
 */
#pragma once

// Rules about users and administration, calls, intercom and what views may show.

#include "PermissionStateWatchers.h"
#include "PermissionWatcher.h"
#include "UserStatus.h"

#include <QList>

// The requester alone decides the answer, so there is no field to store.
class AdminActionPermissionWatcher : public PermissionWatcher
{
public:
    AdminActionPermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

// The requester comes first here.
class CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher : public PermissionWatcher
{
public:
    CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher(qint64 requesterUserId, qint64 targetUserId,
                                                              Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_targetUserId;
};

// Base of the rules about one target user.
class UserTargetPermissionWatcher : public PermissionWatcher
{
public:
    qint64 targetUserId() const { return m_targetUserId; }

protected:
    // Makes no refresh() call, because the rule belongs to the derived class. That class calls it
    // in its own constructor, once its fields are set.
    UserTargetPermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine, QObject *parent)
        : PermissionWatcher(requesterUserId, engine, parent)
        , m_targetUserId(targetUserId)
    {
    }

private:
    qint64 m_targetUserId;
};

// Admins may do this for anyone, other users only for themselves and only if their global
// permission allows it.
class CanRenewWebApiAccessTokenPermissionWatcher : public UserTargetPermissionWatcher
{
public:
    CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine,
                                               QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

// For admins only, and not on their own account.
class ForceUserToChangeItsPasswordPermissionWatcher : public UserTargetPermissionWatcher
{
public:
    ForceUserToChangeItsPasswordPermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine,
                                                  QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

// Admins may do this for anyone. Other users may do it for themselves, if they are forced to
// change the password or hold canChangePassword.
class SetUserPasswordPermissionWatcher : public UserTargetPermissionWatcher
{
public:
    SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

// Open to the target and to admins, as long as the target exists and is not being deleted.
class UpdateUserProfilePermissionWatcher : public UserTargetPermissionWatcher
{
public:
    UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

// The flag follows the requester: true gives the admin role, false takes it.
class SetUserAdminRolePermissionWatcher : public UserTargetPermissionWatcher
{
public:
    SetUserAdminRolePermissionWatcher(qint64 targetUserId, qint64 requesterUserId, bool isAdmin, Engine *engine,
                                      QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    bool m_isAdmin;
};

// Moving the target from one of the allowed current statuses to the new status.
class SetUserStatusPermissionWatcher : public UserTargetPermissionWatcher
{
public:
    SetUserStatusPermissionWatcher(qint64 targetUserId, const QList<UserStatus> &allowedCurrentStatuses,
                                   const UserStatus &newStatus, qint64 requesterUserId, Engine *engine,
                                   QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    // Kept as a field so that clone() can pass it on and each evaluation can compare it with the
    // target's status at that time.
    QList<UserStatus> m_allowedCurrentStatuses;
    UserStatus m_newStatus;
};

// The requester needs both intercom permissions, listening and talking; in a room that is not
// public, so does every other member.
class CanCallPermissionWatcher : public PermissionWatcher
{
public:
    CanCallPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};
