#pragma once

#include "Storage.h"

#include <QByteArray>
#include <QString>

#include <memory>

class SQLiteDatabase;

class ValueSealer;

namespace storage_impl {
class DaoImplNeeds;
class EntityIdCounterDaoImpl;
class SealingKeyStore;
class PreparedStatementPool;
using ::ValueSealer;
class UserDaoImpl;
class UserPictureDaoImpl;
class RoomDaoImpl;
class RoomPictureDaoImpl;
class UserToRoomRelationDaoImpl;
class TextMessageDaoImpl;
class AttachmentDaoImpl;
class AttachmentUploadTaskDaoImpl;
class AttachmentDownloadTaskDaoImpl;
class LocalDataItemDaoImpl;
class ServerPropertyDaoImpl;
class UserSessionSnapshotDaoImpl;
class WriteAheadLogWorker;
} // namespace storage_impl

// The Storage over one SQLite database file. Its folder is created with mode 0700 and
// the database files are kept at 0600. Secrets that the tables hold (secret-bearing
// server options, session ids and their properties) are sealed with a key from the
// desktop's secret store; until the store gives it, they read as not set and new ones
// are not stored. In write-ahead-log mode a worker thread syncs every commit to the disk
// and copies the log back, so that no commit waits for the disk. Throws
// DataLayerException when the database cannot be opened or set up.
class StorageImpl : public Storage
{
public:
    StorageImpl(const QString &databaseFilePathName, QObject *parent);
    // With the 32-byte sealing key given instead of the one in the secret store.
    StorageImpl(const QString &databaseFilePathName, const QByteArray &sealingKey, QObject *parent);
    ~StorageImpl() override;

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
    void setFailureHandler(const FailureHandler &handler) override;
    void setSealedValuesReadableHandler(const std::function<void()> &handler) override;

    void beginReadTransaction() override;
    void endReadTransaction() override;

    // Blocks until what was committed so far is synced to the disk and the log worker has
    // nothing left to do before the next commit.
    void waitUntilLogIdle();

private:
    void open(const QByteArray &sealingKey);
    void close();

    QString m_databaseFilePathName;
    std::unique_ptr<SQLiteDatabase> m_database;
    bool m_isWidgetApplication = false;
    std::unique_ptr<storage_impl::PreparedStatementPool> m_preparedStatementPool;
    std::unique_ptr<storage_impl::EntityIdCounterDaoImpl> m_entityIdCounterDao;
    std::unique_ptr<storage_impl::DaoImplNeeds> m_daoImplNeeds;
    std::unique_ptr<storage_impl::ValueSealer> m_valueSealer;
    storage_impl::SealingKeyStore *m_sealingKeyStore = nullptr;
    std::function<void()> m_sealedValuesReadableHandler;
    std::unique_ptr<storage_impl::UserDaoImpl> m_userDao;
    std::unique_ptr<storage_impl::UserPictureDaoImpl> m_userPictureDao;
    std::unique_ptr<storage_impl::RoomDaoImpl> m_roomDao;
    std::unique_ptr<storage_impl::RoomPictureDaoImpl> m_roomPictureDao;
    std::unique_ptr<storage_impl::UserToRoomRelationDaoImpl> m_userToRoomRelationDao;
    std::unique_ptr<storage_impl::TextMessageDaoImpl> m_textMessageDao;
    std::unique_ptr<storage_impl::AttachmentDaoImpl> m_attachmentDao;
    std::unique_ptr<storage_impl::AttachmentUploadTaskDaoImpl> m_attachmentUploadTaskDao;
    std::unique_ptr<storage_impl::AttachmentDownloadTaskDaoImpl> m_attachmentDownloadTaskDao;
    std::unique_ptr<storage_impl::LocalDataItemDaoImpl> m_localDataItemDao;
    std::unique_ptr<storage_impl::ServerPropertyDaoImpl> m_serverPropertyDao;
    std::unique_ptr<storage_impl::UserSessionSnapshotDaoImpl> m_userSessionSnapshotDao;
    std::unique_ptr<storage_impl::WriteAheadLogWorker> m_writeAheadLogWorker;
};
