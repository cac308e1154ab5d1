#pragma once

#include "impl/AbstractSyncRoutine.h"
#include "prime/FlatSet.h"

#include <QByteArray>

class Room;
class User;
class UserToRoomRelationSet;

namespace client_server_protocol {
class UsersToRoomsChartResponse;
}

namespace controller_impl {

// Step 1: local users, rooms and memberships follow the server's users-to-rooms chart,
// one kind of difference per pass, until the server reports no difference.
class UsersAndRoomsSyncRoutine : public AbstractSyncRoutine
{
    Q_OBJECT

public:
    UsersAndRoomsSyncRoutine(ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished() override;

private:
    void restartPass() override;
    void startNextSyncCycle();
    void handle(const client_server_protocol::UsersToRoomsChartResponse &response);
    // Starts a fetcher whose end starts the next pass and whose lost answers are the
    // routine's.
    template <typename Fetcher>
    void startFetcher(Fetcher *fetcher, const char *expectedName);

    // The local and server chart checksums of the last pass: the same pair twice means
    // the last pass changed nothing.
    QByteArray m_lastPassKey;
};

// Fetches users by id in batches and stores them.
class UserFetcher : public QObject
{
    Q_OBJECT

public:
    UserFetcher(const FlatSet<qint64> &userIds, ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished();

signals:
    void finished();
    // A batch request ended without its answer; the fetcher sends nothing more.
    void answerLost();

public slots:
    void doNextRequest();
    void onResponse(const client_server_protocol::Response &response);

private:
    void createOrUpdateUser(const User &user);
    void setTemporaryRandomUsername(qint64 userId);

    FlatSet<qint64> m_userIds;
    ControllerNeeds *m_needs;
};

// Fetches rooms with their memberships by id in batches and stores them.
class RoomFetcher : public QObject
{
    Q_OBJECT

public:
    RoomFetcher(const FlatSet<qint64> &roomIds, ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished();

signals:
    void finished();
    // A batch request ended without its answer; the fetcher sends nothing more.
    void answerLost();

public slots:
    void doNextRequest();
    void onResponse(const client_server_protocol::Response &response);

private:
    void createOrUpdateRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations);

    FlatSet<qint64> m_roomIds;
    ControllerNeeds *m_needs;
};

} // namespace controller_impl
