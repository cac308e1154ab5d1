#pragma once

// Rules about rooms and membership: creating, cloning and deleting rooms, joining and
// leaving, adding and removing users, moderation, and one's own pin, archive and mute.

#include "PermissionWatcher.h"

class CreatePublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    CreatePublicRoomPermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
};

class ClonePublicRoomPermissionWatcher : public CreatePublicRoomPermissionWatcher
{
public:
    ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};

class CreatePrivateRoomPermissionWatcher : public PermissionWatcher
{
public:
    // otherUserId -1: a private room with a user yet to be chosen.
    CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_otherUserId;
};

class DeleteRoomPermissionWatcher : public PermissionWatcher
{
public:
    DeleteRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};

class ModeratePublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};

class CanUserSelfAddToRoomPermissionWatcher : public PermissionWatcher
{
public:
    CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};

class CanUserSelfRemoveFromRoomPermissionWatcher : public PermissionWatcher
{
public:
    CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
};

class AddUserToPublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    AddUserToPublicRoomPermissionWatcher(qint64 userId, qint64 roomId, qint64 requesterUserId, Engine *engine,
                                         bool skipUserCheck, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    bool m_skipUserCheck;
};

class RemoveUserFromPublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    RemoveUserFromPublicRoomPermissionWatcher(qint64 userId, qint64 roomId, qint64 requesterUserId, Engine *engine,
                                              QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
};

class SetPublicRoomModeratorPermissionWatcher : public PermissionWatcher
{
public:
    // isModerator true asks to make the user moderator, false to revoke it.
    SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 userId, bool isModerator, qint64 requesterUserId,
                                            Engine *engine, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_roomId;
    qint64 m_userId;
    bool m_isModerator;
};

// Follows only updates of the room's memberships.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher : public PermissionWatcher
{
public:
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                    QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
    void onEngineEvent(const EngineEvent &event) override;

private:
    qint64 m_roomId;
};
