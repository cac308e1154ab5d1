/*
 * Stores user pictures and serves small JPEG thumbnails made from them on demand. Thumbnails are
 * kept in memory by user id, so each write or delete here first drops the entry for that user, and
 * the next request builds it again. Picture data, checksums and counts come straight from the DAO.
 */
#include "impl/UserPictureEngineImpl.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Storage.h"
#include "UserDao.h"
#include "UserEngine.h"
#include "UserPictureDao.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QImageReader>

namespace engine_impl {

namespace {

// Width and height of a thumbnail in pixels.
constexpr int ThumbnailSide = 64;

} // namespace

UserPictureEngineImpl::UserPictureEngineImpl(Storage *storage, Engine *engine)
    : UserPictureEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

void UserPictureEngineImpl::createOrUpdateUserPicture(qint64 userId, const QByteArray &imageData,
                                                      const UserPictureProperties &properties)
{
    m_thumbnails.remove(userId);
    if (m_storage->userDao()->findUserByUserId(userId).isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    // A replacement keeps the creation time of the stored picture and renews only the modification
    // time: first saved at 1000 and replaced at 5000, it has created 1000 and modified 5000.
    const UserPicture stored = m_storage->userPictureDao()->findUserPictureByUserId(userId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    createOrUpdateUserPicture(
        UserPicture(userId, imageData, properties, stored.isNull() ? now : stored.createdUtcMillis(), now));
}

// Both overloads end here. A caller with a finished UserPicture keeps its own timestamps.
void UserPictureEngineImpl::createOrUpdateUserPicture(const UserPicture &userPicture)
{
    m_thumbnails.remove(userPicture.userId());
    if (m_storage->userDao()->findUserByUserId(userPicture.userId()).isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userPicture.userId());
        return;
    }
    m_storage->userPictureDao()->insertOrReplaceUserPicture(userPicture);
    emit engineEvent(UserPictureChangedEngineEvent(userPicture.userId()));
}

// Does not check for a picture first, so the event goes out even when there was none.
void UserPictureEngineImpl::deleteUserPictureByUserId(qint64 userId)
{
    m_thumbnails.remove(userId);
    m_storage->userPictureDao()->deleteUserPictureByUserId(userId);
    emit engineEvent(UserPictureDeletedEngineEvent(userId));
}

UserPicture UserPictureEngineImpl::findUserPictureByUserId(qint64 userId) const
{
    return m_storage->userPictureDao()->findUserPictureByUserId(userId);
}

// Returns empty bytes for an unknown user, for a user without a picture and for image data that
// cannot be decoded.
QByteArray UserPictureEngineImpl::findUserThumbnailByUserId(qint64 userId) const
{
    const auto cached = m_thumbnails.constFind(userId);
    if (cached != m_thumbnails.cend())
        return cached.value();
    // Returns without caching, so an id that is unknown now is looked up afresh once its user
    // exists.
    if (m_engine->userEngine()->findUserByUserId(userId).isNull())
        return QByteArray();

    QByteArray thumbnail;
    const UserPicture picture = findUserPictureByUserId(userId);
    if (!picture.isNull()) {
        // Decoded straight at the thumbnail's size (a JPEG decoder then reads only what that
        // size needs), never at full size; the reader scales what it cannot, smoothly.
        QByteArray imageData = picture.imageData();
        // The buffer reads from imageData without owning it, so that local must outlive it.
        // QImageReader opens the device itself.
        QBuffer source(&imageData);
        QImageReader reader(&source);
        // An exact size that ignores the aspect ratio: a 200x100 picture becomes 64x64.
        reader.setScaledSize(QSize(ThumbnailSide, ThumbnailSide));
        const QImage scaled = reader.read();
        if (!scaled.isNull()) {
            QBuffer buffer(&thumbnail);
            buffer.open(QIODevice::WriteOnly);
            // A failed save may leave partial bytes behind; clearing them keeps the result either
            // a full JPEG or empty.
            if (!scaled.save(&buffer, "JPEG"))
                thumbnail.clear();
        }
    }
    // Empty results are stored too, so a missing or unreadable picture is not tried again until
    // the entry is dropped.
    m_thumbnails.insert(userId, thumbnail);
    return thumbnail;
}

QByteArray UserPictureEngineImpl::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) const
{
    return m_storage->userPictureDao()->usersPicturesChecksumByUsersIds(userIds);
}

qint64 UserPictureEngineImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId) const
{
    return m_storage->userPictureDao()->userPictureLastModifiedUtcMillisByUserId(userId);
}

qint64 UserPictureEngineImpl::userPictureCount() const
{
    return m_storage->userPictureDao()->userPictureCount();
}

} // namespace engine_impl
