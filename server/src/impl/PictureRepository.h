#pragma once

#include "RoomPicture.h"
#include "UserPicture.h"
#include "impl/DatabaseConnection.h"
#include "prime/FlatSet.h"

#include <QByteArray>

namespace ombrix_server_impl {

// The pictures of users and of rooms, one per owner, deleted with it.
class PictureRepository : public DatabaseRepository
{
public:
    UserPicture findUserPicture(qint64 userId);
    bool setUserPicture(const UserPicture &picture);
    bool deleteUserPicture(qint64 userId);
    // SHA-1 over (id, last-modified) of the existing pictures of the ids, ascending, each
    // as 8 little-endian bytes.
    QByteArray userPicturesChecksum(const FlatSet<qint64> &userIds);

    RoomPicture findRoomPicture(qint64 roomId);
    bool setRoomPicture(const RoomPicture &picture);
    bool deleteRoomPicture(qint64 roomId);
    QByteArray roomPicturesChecksum(const FlatSet<qint64> &roomIds);

protected:
    using DatabaseRepository::DatabaseRepository;

private:
    template<typename Picture>
    Picture findPicture(qint64 ownerId);
    template<typename Picture>
    bool setPicture(const Picture &picture);
    template<typename Picture>
    bool deletePicture(qint64 ownerId);
    template<typename Picture>
    QByteArray picturesChecksum(const FlatSet<qint64> &ownerIds);
};

} // namespace ombrix_server_impl
