#pragma once

#include "impl/AbstractSyncRoutine.h"
#include "prime/FlatSet.h"

namespace client_server_protocol {
class UserPicturesChecksumResponse;
class UserPictureResponse;
class RoomPicturesChecksumResponse;
class RoomPictureResponse;
} // namespace client_server_protocol

namespace controller_impl {

// Step 2: when the checksum over the pictures of the users I may see differs from the
// server's, asks for each of those users' pictures in turn, smallest id first.
class UserPictureSyncRoutine : public AbstractSyncRoutine
{
    Q_OBJECT

public:
    UserPictureSyncRoutine(ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished() override;

private:
    void sendNextUserPictureRequest();
    void handle(const client_server_protocol::UserPicturesChecksumResponse &response);
    void handle(const client_server_protocol::UserPictureResponse &response);

    FlatSet<qint64> m_userIds;
    qint64 m_startCount = 0;
};

// Step 3: the same for room pictures, largest room id first.
class RoomPictureSyncRoutine : public AbstractSyncRoutine
{
    Q_OBJECT

public:
    RoomPictureSyncRoutine(ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished() override;

private:
    void sendNextUserPictureRequest();
    void handle(const client_server_protocol::RoomPicturesChecksumResponse &response);
    void handle(const client_server_protocol::RoomPictureResponse &response);

    FlatSet<qint64> m_roomIds;
    qint64 m_startCount = 0;
};

} // namespace controller_impl
