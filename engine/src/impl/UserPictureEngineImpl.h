/*
 * Declares the picture engine, which pairs stored user pictures with an in-memory thumbnail cache.
 * The cache is dropped only by this class's own writes, so pictures have to be changed through it
 * and not through the DAO.
 */
#pragma once

#include "UserPictureEngine.h"

#include <QHash>

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class UserPictureEngineImpl : public UserPictureEngine
{
    Q_OBJECT

public:
    UserPictureEngineImpl(Storage *storage, Engine *engine);

    void createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                   const UserPictureProperties &properties) override;
    void createOrUpdateUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) const override;
    // Const for callers, yet it fills the mutable cache. No lock guards that cache, so calls must
    // not run in parallel.
    QByteArray findUserThumbnailByUserId(qint64 userId) const override;
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) const override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) const override;
    qint64 userPictureCount() const override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    Engine *m_engine;
    // User id to JPEG thumbnail; empty bytes remember that there is none.
    mutable QHash<qint64, QByteArray> m_thumbnails;
};

} // namespace engine_impl
