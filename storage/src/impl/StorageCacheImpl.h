#pragma once

#include "StorageCache.h"

#include <QByteArray>
#include <QList>

namespace storage_cache_impl {

class UserCache;
class UserPictureCache;
class RoomCache;
class RoomPictureCache;
class UserToRoomRelationCache;
class TextMessageCache;
class AttachmentCache;
class AttachmentUploadTaskCache;
class AttachmentDownloadTaskCache;
class LocalDataItemCache;
class ServerPropertyCache;

// The storage cache: one cache per DAO in front of the decorated storage, which it owns.
// Its snapshot (unread summaries, discussion charts, summary checksums) is read and
// removed at construction and written at saveCache() and at destruction.
class StorageCacheImpl : public StorageCache
{
public:
    StorageCacheImpl(Storage *storage, QObject *parent);
    ~StorageCacheImpl() override;

    UserDao *userDao() const override;
    UserPictureDao *userPictureDao() const override;
    RoomDao *roomDao() const override;
    RoomPictureDao *roomPictureDao() const override;
    UserToRoomRelationDao *userToRoomRelationDao() const override;
    TextMessageDao *textMessageDao() const override;
    AttachmentDao *attachmentDao() const override;
    AttachmentUploadTaskDao *attachmentUploadTaskDao() const override;
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() const override;
    LocalDataItemDao *localDataItemDao() const override;
    ServerPropertyDao *serverPropertyDao() const override;
    UserSessionSnapshotDao *userSessionSnapshotDao() const override;
    const QString &databaseFilePathName() const override;

    void clearCache() override;
    void saveCache() override;
    void beginReadTransaction() override;
    void endReadTransaction() override;
    // After a failed commit the caches are emptied first, so that nothing in memory claims
    // a row the file does not hold; then the handler hears of it.
    void setFailureHandler(const FailureHandler &handler) override;

    QString toString() const override;

    static constexpr qint16 SerializationVersion = 1;

private:
    Q_DISABLE_COPY_MOVE(StorageCacheImpl)

    static QByteArray checksum(const QList<QByteArray> &byteArrays);
    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);
    void saveToLocalDataItem();
    void loadFromLocalDataItem();
    void deleteCaches();

    // The caches in member order: the order of construction, clearing, text and deletion.
    template <typename Function>
    void forEachCache(Function function) const
    {
        function(m_userCache);
        function(m_userPictureCache);
        function(m_roomCache);
        function(m_roomPictureCache);
        function(m_userToRoomRelationCache);
        function(m_textMessageCache);
        function(m_attachmentCache);
        function(m_attachmentUploadTaskCache);
        function(m_attachmentDownloadTaskCache);
        function(m_localDataItemCache);
        function(m_serverPropertyCache);
    }

    Storage *m_storage;
    UserCache *m_userCache;
    UserPictureCache *m_userPictureCache;
    RoomCache *m_roomCache;
    RoomPictureCache *m_roomPictureCache;
    UserToRoomRelationCache *m_userToRoomRelationCache;
    TextMessageCache *m_textMessageCache;
    AttachmentCache *m_attachmentCache;
    AttachmentUploadTaskCache *m_attachmentUploadTaskCache;
    AttachmentDownloadTaskCache *m_attachmentDownloadTaskCache;
    LocalDataItemCache *m_localDataItemCache;
    ServerPropertyCache *m_serverPropertyCache;
    FailureHandler m_failureHandler;
};

} // namespace storage_cache_impl
