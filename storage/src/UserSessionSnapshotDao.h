/*
 * Interface for keeping user session snapshots; it has no update call, so a changed snapshot must
 * be deleted by its session id before it is inserted again.
 */
#pragma once

#include "UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>

class UserSessionSnapshotDao
{
public:
    virtual ~UserSessionSnapshotDao() {}

    virtual QList<UserSessionSnapshot> allUserSessionSnapshots() const = 0;
    // A plain insert: a stored session id fails.
    virtual void insertUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
    virtual void deleteAllUserSessionSnapshots() = 0;
};
