/*
 * Declares the user part of the engine, working over a shared Storage: it hands out ids, writes
 * users and answers look-ups that return their results by value.
 */
#pragma once

#include "UserEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class UserEngineImpl : public UserEngine
{
    Q_OBJECT

public:
    UserEngineImpl(Storage *storage, Engine *engine);

    qint64 nextUserId() override;
    void createUser(const User &user) override;
    void updateUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    UserSet allUsers() const override;
    User findUserByUserId(qint64 userId) const override;
    User findUserByUserName(const QString &userName) const override;
    User findUserByEmailAddress(const QString &emailAddress) const override;
    UserSet usersByUserIds(const FlatSet<qint64> &userIds) const override;
    UserSet usersByRoomId(qint64 roomId) const override;
    FlatSet<qint64> userIdsByRoomId(qint64 roomId) const override;
    FlatSet<qint64> usersToNotifyAboutUserEvent(qint64 userId) const override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Works on a user's sessions as a whole, whereas UserSessionSnapshotEngineImpl deletes one
    // snapshot by session id or all of them.
    void deleteUserSessionSnapshotsByUserId(qint64 userId);

    // Plain pointers with no destructor declared here, so this class does not delete either
    // object.
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
