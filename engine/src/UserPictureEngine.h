/*
 * Abstract interface for storing, reading and summarising pictures by user id; it holds no data,
 * and a concrete engine must implement each pure virtual method.
 */
#pragma once

#include "UserPicture.h"
#include "UserPictureProperties.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QObject>

// Users' pictures and their 64x64 JPEG thumbnails.
class UserPictureEngine : public QObject
{
public:
    // A non-null parent owns the engine and deletes it, as with other QObject children.
    explicit UserPictureEngine(QObject *parent) : QObject(parent) {}
    ~UserPictureEngine() override = default;

    virtual void createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                           const UserPictureProperties &properties) = 0;
    virtual void createOrUpdateUserPicture(const UserPicture &userPicture) = 0;
    virtual void deleteUserPictureByUserId(qint64 userId) = 0;
    // UserPictureWatcher tests the result with isNull() before it reads the image data, so absence
    // must be reported as a null picture.
    virtual UserPicture findUserPictureByUserId(qint64 userId) const = 0;
    // JPEG bytes, or empty when the user has no decodable picture.
    virtual QByteArray findUserThumbnailByUserId(qint64 userId) const = 0;
    virtual QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) const = 0;
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) const = 0;
    virtual qint64 userPictureCount() const = 0;
};
