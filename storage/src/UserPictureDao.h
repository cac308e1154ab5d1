#pragma once

#include "UserPicture.h"
#include "prime/FlatSet.h"

#include <QByteArray>

class UserPictureDao
{
public:
    virtual ~UserPictureDao() {}

    virtual void insertOrReplaceUserPicture(const UserPicture &userPicture) = 0;
    virtual void deleteUserPictureByUserId(qint64 userId) = 0;
    virtual UserPicture findUserPictureByUserId(qint64 userId) = 0;
    // SHA-1 over (user id, last modified) of the pictures that exist, as little-endian
    // 64-bit pairs in ascending user id.
    virtual QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) = 0;
    // -1 when the user has no picture.
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) = 0;
    virtual qint64 userPictureCount() = 0;
};
