/*
 * Puts caches in front of the DAOs of a Storage and hands them out through the DAO getters;
 * session snapshots alone go straight to the storage. The constructor links the caches to each
 * other and to the storage's handlers, then restores the text message cache from a snapshot kept
 * as a local data item, which the destructor writes again. The storage belongs to this object once
 * construction succeeds. The caches hold pointers to its DAOs, so they are deleted before it.
 */
#include "impl/StorageCacheImpl.h"

#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "UserSessionSnapshotDao.h"
#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/LocalDataItemCache.h"
#include "impl/RoomCache.h"
#include "impl/RoomPictureCache.h"
#include "impl/ServerPropertyCache.h"
#include "impl/UserCache.h"
#include "impl/UserPictureCache.h"
#include "impl/UserToRoomRelationCache.h"
#include "impl/attachment_cache/AttachmentCache.h"
#include "impl/text_message_cache/TextMessageCache.h"
#include "misc/DataLayerException.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QStringList>

#include <exception>

namespace storage_cache_impl {

StorageCacheImpl::StorageCacheImpl(Storage *storage, QObject *parent)
    : StorageCache(parent)
    , m_storage(storage)
    , m_userCache(new UserCache(storage->userDao()))
    , m_userPictureCache(new UserPictureCache(storage->userPictureDao()))
    , m_roomCache(new RoomCache(storage->roomDao()))
    , m_roomPictureCache(new RoomPictureCache(storage->roomPictureDao()))
    , m_userToRoomRelationCache(new UserToRoomRelationCache(storage->userToRoomRelationDao()))
    , m_textMessageCache(new TextMessageCache(storage->textMessageDao(), this))
    , m_attachmentCache(new AttachmentCache(storage->attachmentDao()))
    , m_attachmentUploadTaskCache(new AttachmentUploadTaskCache(storage->attachmentUploadTaskDao()))
    , m_attachmentDownloadTaskCache(new AttachmentDownloadTaskCache(storage->attachmentDownloadTaskDao()))
    , m_localDataItemCache(new LocalDataItemCache(storage->localDataItemDao()))
    , m_serverPropertyCache(new ServerPropertyCache(storage->serverPropertyDao()))
{
    m_storage->setParent(this);
    // Unread summaries follow memberships.
    m_userToRoomRelationCache->setMembershipChangedHandler([this](qint64 userId, qint64 roomId, bool isMember) {
        m_textMessageCache->onMembershipChanged(userId, roomId, isMember);
    });
    // A new room's id maps are empty: they need no reading when first asked for.
    m_roomCache->setRoomCreatedHandler([this](qint64 roomId) {
        m_textMessageCache->onRoomCreated(roomId);
        m_attachmentCache->onRoomCreated(roomId);
    });
    m_storage->setFailureHandler([this](const QString &errorText) {
        // The caches are emptied before the owner is told, so what its handler reads comes from
        // the database again.
        clearCache();
        if (m_failureHandler)
            m_failureHandler(errorText);
    });
    // What was read of sealed values while they did not open is read again.
    m_storage->setSealedValuesReadableHandler([this] { clearCache(); });
    // The destructor does not run for an object whose constructor throws, so the cleanup is done
    // here. The handlers capture this and must go, and the storage is detached so that the base
    // class does not delete it as a child.
    try {
        loadFromLocalDataItem();
    } catch (...) {
        // The caller keeps the storage it passed when construction fails.
        m_storage->setFailureHandler(nullptr);
        m_storage->setSealedValuesReadableHandler(nullptr);
        m_storage->setParent(nullptr);
        deleteCaches();
        throw;
    }
}

StorageCacheImpl::~StorageCacheImpl()
{
    // From here on a failure during the final save no longer reaches the owner; the storage's
    // handler still empties the caches.
    m_failureHandler = nullptr;
    try {
        // Saving needs live caches and a live storage, so it comes first. Standard exceptions are
        // logged and stopped here, because one leaving a destructor would end the program.
        saveToLocalDataItem();
    } catch (const DataLayerException &exception) {
        qCritical().noquote() << "Can't save StorageCacheImpl:" << exception.location() << "-" << exception.what();
    } catch (const std::exception &exception) {
        qCritical() << "Can't save StorageCacheImpl:" << exception.what();
    }
    // Both handlers use the caches, so they are removed before the caches are deleted.
    m_storage->setFailureHandler(nullptr);
    m_storage->setSealedValuesReadableHandler(nullptr);
    deleteCaches();
    delete m_storage;
    qDebug() << "🔥 CACHE DESTROYED";
}

UserDao *StorageCacheImpl::userDao() const
{
    return m_userCache;
}

UserPictureDao *StorageCacheImpl::userPictureDao() const
{
    return m_userPictureCache;
}

RoomDao *StorageCacheImpl::roomDao() const
{
    return m_roomCache;
}

RoomPictureDao *StorageCacheImpl::roomPictureDao() const
{
    return m_roomPictureCache;
}

UserToRoomRelationDao *StorageCacheImpl::userToRoomRelationDao() const
{
    return m_userToRoomRelationCache;
}

TextMessageDao *StorageCacheImpl::textMessageDao() const
{
    return m_textMessageCache;
}

AttachmentDao *StorageCacheImpl::attachmentDao() const
{
    return m_attachmentCache;
}

AttachmentUploadTaskDao *StorageCacheImpl::attachmentUploadTaskDao() const
{
    return m_attachmentUploadTaskCache;
}

AttachmentDownloadTaskDao *StorageCacheImpl::attachmentDownloadTaskDao() const
{
    return m_attachmentDownloadTaskCache;
}

LocalDataItemDao *StorageCacheImpl::localDataItemDao() const
{
    return m_localDataItemCache;
}

ServerPropertyDao *StorageCacheImpl::serverPropertyDao() const
{
    return m_serverPropertyCache;
}

UserSessionSnapshotDao *StorageCacheImpl::userSessionSnapshotDao() const
{
    return m_storage->userSessionSnapshotDao();
}

const QString &StorageCacheImpl::databaseFilePathName() const
{
    return m_storage->databaseFilePathName();
}

void StorageCacheImpl::beginReadTransaction()
{
    m_storage->beginReadTransaction();
}

void StorageCacheImpl::endReadTransaction()
{
    m_storage->endReadTransaction();
}

void StorageCacheImpl::clearCache()
{
    forEachCache([](auto *cache) { cache->clear(); });
}

void StorageCacheImpl::saveCache()
{
    saveToLocalDataItem();
}

void StorageCacheImpl::setFailureHandler(const FailureHandler &handler)
{
    m_failureHandler = handler;
}

QString StorageCacheImpl::toString() const
{
    QStringList texts;
    forEachCache([&texts](auto *cache) { texts.append(cache->toString()); });
    return QStringLiteral("StorageCacheImpl[") + texts.join(QStringLiteral(", ")) + u']';
}

// Leaves the cache pointers dangling, so it is called only while the object is being destroyed or
// its construction has failed.
void StorageCacheImpl::deleteCaches()
{
    forEachCache([](auto *cache) { delete cache; });
}

// Hashes the arrays as one joined stream without their boundaries: "ab", "c" and "a", "bc" give
// the same sum. Both callers pass a single array.
QByteArray StorageCacheImpl::checksum(const QList<QByteArray> &byteArrays)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QByteArray &bytes : byteArrays)
        hash.addData(bytes);
    return hash.result();
}

// Writes a 16-bit version, the body and the SHA-1 of the body, in the order fromByteArray reads
// them. The body holds the text message cache alone; the other caches start empty after a restart.
QByteArray StorageCacheImpl::toByteArray() const
{
    const QByteArray body = m_textMessageCache->toByteArray();
    ArgList args;
    args.appendInt16(SerializationVersion);
    args.appendByteArray(body);
    args.appendByteArray(checksum({body}));
    return args.data();
}

bool StorageCacheImpl::fromByteArray(const QByteArray &bytes)
{
    // Starting from empty caches means that a false return leaves them empty as well.
    clearCache();
    ArgReader reader(bytes);
    const qint16 version = reader.nextInt16();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    // Checked before the body is read, since another version may lay out the rest differently.
    if (version != SerializationVersion) {
        qCritical() << "Wrong serialization version:" << version << ", " << SerializationVersion << "expected";
        return false;
    }
    const QByteArray body = reader.nextByteArray();
    const QByteArray storedChecksum = reader.nextByteArray();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    if (checksum({body}) != storedChecksum) {
        qCritical() << "Checksum mismatch";
        return false;
    }
    if (!m_textMessageCache->fromByteArray(body)) {
        // A snapshot is taken whole or not at all.
        clearCache();
        return false;
    }
    return true;
}

void StorageCacheImpl::saveToLocalDataItem()
{
    qDebug() << "🔥 SAVING CACHE";
    LocalDataItemDao *dao = localDataItemDao();
    // Older snapshots go first, so that the one inserted below is the only one of its type.
    dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    const QByteArray bytes = toByteArray();
    dao->insertOrReplaceLocalDataItem(
        LocalDataItem(dao->nextLocalDataItemId(), LocalDataItemDataType::StorageCache, bytes));
    qDebug() << "🔥 CACHE SAVED";
}

void StorageCacheImpl::loadFromLocalDataItem()
{
    qDebug() << "🔥 LOADING CACHE";
    LocalDataItemDao *dao = localDataItemDao();
    const QList<LocalDataItem> items = dao->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1);
    if (items.isEmpty()) {
        qDebug() << "🔥 CACHE IS EMPTY";
        return;
    }
    // A snapshot is used once. Its row is removed before the caches start to change, so if the
    // program ends without saving, the next start finds none instead of an outdated one. The items
    // list was read before and still holds the bytes.
    dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    // The last item is taken if there are several. A rejected snapshot is not fatal: the caches
    // are then empty and fill from the database, which only costs time.
    if (!fromByteArray(items.last().data()))
        qCritical() << "Can't deserialize StorageCacheImpl, app start may slow down";
    qDebug() << "🔥 CACHE LOADED";
}

} // namespace storage_cache_impl
