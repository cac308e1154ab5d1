#pragma once

#include "UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// Stored snapshots of user sessions, kept only for users stored locally. Announces nothing.
class UserSessionSnapshotEngine : public QObject
{
public:
    explicit UserSessionSnapshotEngine(QObject *parent) : QObject(parent) {}
    ~UserSessionSnapshotEngine() override = default;

    // Every stored snapshot; the store is empty afterwards.
    virtual QList<UserSessionSnapshot> takeAllUserSessionSnapshots() = 0;
    virtual void syncUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) = 0;
    virtual void setUserSessionSnapshot(const UserSessionSnapshot &snapshot) = 0;
    virtual void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) = 0;
};
