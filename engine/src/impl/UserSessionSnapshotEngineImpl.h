/*
 * Declares the engine part that stores, replaces and hands over user session snapshots, using
 * Storage for persistence.
 */
#pragma once

#include "UserSessionSnapshotEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class UserSessionSnapshotEngineImpl : public UserSessionSnapshotEngine
{
    Q_OBJECT

public:
    UserSessionSnapshotEngineImpl(Storage *storage, Engine *engine);

    // Not a plain getter: the returned snapshots are removed from storage, so the caller must keep
    // them.
    QList<UserSessionSnapshot> takeAllUserSessionSnapshots() override;
    // Replaces the whole stored set, while setUserSessionSnapshot touches one session id.
    void syncUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) override;
    void setUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
