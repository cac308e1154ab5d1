#pragma once

#include <QObject>
#include <QString>

#include <functional>

class UserDao;
class UserPictureDao;
class RoomDao;
class RoomPictureDao;
class UserToRoomRelationDao;
class TextMessageDao;
class AttachmentDao;
class AttachmentUploadTaskDao;
class AttachmentDownloadTaskDao;
class LocalDataItemDao;
class ServerPropertyDao;
class UserSessionSnapshotDao;

// The profile's local store: one data-access object per table. The DAO pointers stay
// valid, and owned by the storage, for the storage's whole life. Derives from QObject
// for ownership only.
class Storage : public QObject
{
public:
    explicit Storage(QObject *parent) : QObject(parent) {}
    ~Storage() override = default;

    virtual UserDao *userDao() const = 0;
    virtual UserPictureDao *userPictureDao() const = 0;
    virtual RoomDao *roomDao() const = 0;
    virtual RoomPictureDao *roomPictureDao() const = 0;
    virtual UserToRoomRelationDao *userToRoomRelationDao() const = 0;
    virtual TextMessageDao *textMessageDao() const = 0;
    virtual AttachmentDao *attachmentDao() const = 0;
    virtual AttachmentUploadTaskDao *attachmentUploadTaskDao() const = 0;
    virtual AttachmentDownloadTaskDao *attachmentDownloadTaskDao() const = 0;
    virtual LocalDataItemDao *localDataItemDao() const = 0;
    virtual ServerPropertyDao *serverPropertyDao() const = 0;
    virtual UserSessionSnapshotDao *userSessionSnapshotDao() const = 0;
    virtual const QString &databaseFilePathName() const = 0;

    // Overridden by the caching decorator; nothing to do for the plain store.
    virtual void clearCache() {}
    virtual void saveCache() {}

    // Called on the storage's thread after the writes of an event-loop turn could not be
    // committed (disk full, I/O error) and were rolled back, with the error text. The
    // storage stays usable: the next turn's writes are tried afresh.
    using FailureHandler = std::function<void(const QString &errorText)>;
    virtual void setFailureHandler(const FailureHandler &handler) { Q_UNUSED(handler) }

    // Called on the storage's thread when sealed values that could not be opened may
    // open now (the sealing key came late); what was read of them before is stale.
    virtual void setSealedValuesReadableHandler(const std::function<void()> &handler) { Q_UNUSED(handler) }

    // The reads between the two see one state of the store (one read transaction, unless a
    // transaction is open already). The calls nest and pair; nothing may be written in
    // between. The end never throws.
    virtual void beginReadTransaction() {}
    virtual void endReadTransaction() {}
};
