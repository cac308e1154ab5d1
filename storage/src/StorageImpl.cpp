/*
 * Opens the SQLite database of a profile and hands out the data-access objects, which share one
 * connection, statement pool, id counter and value sealer. Opening runs in a fixed order, from
 * folder and file modes over connection and journal to pool, sealer and DAOs, because the later
 * steps use the earlier ones. Closing commits, syncs the log and checkpoints before the connection
 * goes. In a widget application a worker syncs the write-ahead log, and its errors are brought
 * back to this object's thread. Without a given sealing key the keys come from a key store,
 * possibly after the DAOs exist.
 */
#include "StorageImpl.h"

#include "impl/AttachmentDaoImpl.h"
#include "impl/AttachmentDownloadTaskDaoImpl.h"
#include "impl/AttachmentUploadTaskDaoImpl.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "impl/LocalDataItemDaoImpl.h"
#include "impl/PreparedStatementPool.h"
#include "impl/RoomDaoImpl.h"
#include "impl/RoomPictureDaoImpl.h"
#include "impl/SealingKeyStore.h"
#include "impl/TransactionAutomator.h"
#include "impl/ServerPropertyDaoImpl.h"
#include "impl/TextMessageDaoImpl.h"
#include "impl/UserDaoImpl.h"
#include "impl/UserPictureDaoImpl.h"
#include "impl/UserSessionSnapshotDaoImpl.h"
#include "impl/UserToRoomRelationDaoImpl.h"
#include "impl/ValueSealer.h"
#include "impl/WriteAheadLogWorker.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace storage_impl;

namespace {

constexpr char kSignature[] = "StorageImpl::StorageImpl(const QString&, QObject*)";

// The caller passes its own __LINE__, since the macro used in here would name this helper's line.
// The exception's origin reads as the signature, a colon and that number.
[[noreturn]] void fail(int line, const QString &message)
{
    throw DataLayerException(QString::fromLatin1(kSignature) + QLatin1Char(':') + QString::number(line), message);
}

// Creates the folder and its missing parents, each new one with mode 0700.
bool makeOwnerOnlyPath(const QString &folder)
{
    QDir dir(folder);
    // Ends the recursion, and leaves the mode of a folder that is already there as it is.
    if (dir.exists())
        return true;
    // Parents come first, since mkdir creates one level only. With just /a present, /a/b/c
    // recurses up to /a, then creates /a/b and after it /a/b/c.
    if (!makeOwnerOnlyPath(QFileInfo(folder).absolutePath()))
        return false;
    // A failed mkdir still counts as success if the folder exists by now, as when another process
    // created it after the check above.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QDir(folder).exists())
        return false;
    return true;
}

// The database file and its journals readable by the owner only; SQLite gives the
// journals the mode of the database file. An existing file is never opened here: POSIX
// locks belong to the process, and closing any second descriptor of the file would
// drop the locks SQLite holds on it. A missing file is created empty (a new file that no
// connection holds yet); the rest is narrowed by path.
void restrictDatabaseFiles(const QString &databaseFilePathName)
{
    const QByteArray path = QFile::encodeName(databaseFilePathName);
    // O_EXCL makes the call fail for an existing file, so a negative descriptor is the normal
    // result on later runs and is not reported.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray file = path + suffix;
        struct stat info;
        // The mask drops the file type and keeps the permission bits: 0644 is narrowed to 0600,
        // while 0600 is left alone. Journals that do not exist fail the stat and are skipped.
        if (::stat(file.constData(), &info) == 0 && (info.st_mode & 0777) != 0600)
            ::chmod(file.constData(), 0600);
    }
}

} // namespace

// Passes an empty key, which makes open() take its keys from the key store.
StorageImpl::StorageImpl(const QString &databaseFilePathName, QObject *parent)
    : StorageImpl(databaseFilePathName, QByteArray(), parent)
{
}

StorageImpl::StorageImpl(const QString &databaseFilePathName, const QByteArray &sealingKey, QObject *parent)
    : Storage(parent)
    , m_databaseFilePathName(databaseFilePathName)
{
    // When a constructor throws, the destructor of that object does not run, so whatever open()
    // had set up is closed here in the proper order before the exception goes on.
    try {
        open(sealingKey);
    } catch (...) {
        close();
        throw;
    }
}

StorageImpl::~StorageImpl()
{
    close();
}

void StorageImpl::open(const QByteArray &sealingKey)
{
    const QCoreApplication *application = QCoreApplication::instance();
    // The class is checked by name, so this file needs no widgets header. Without an application
    // object the result is false.
    m_isWidgetApplication = application && application->inherits("QApplication");
    if (m_databaseFilePathName.isEmpty())
        fail(__LINE__, QStringLiteral("The databaseFilePathName is empty."));
    const QString folder = QFileInfo(m_databaseFilePathName).absolutePath();
    if (!makeOwnerOnlyPath(folder))
        fail(__LINE__, QStringLiteral("Cannot create folder: ") + folder);
    // Done before SQLite opens the file, so a new database never exists with wider permissions.
    restrictDatabaseFiles(m_databaseFilePathName);

    m_database = std::make_unique<SQLiteDatabase>(m_databaseFilePathName);
    // SQLite keeps this setting per connection and not in the file, so it is needed at each
    // opening.
    m_database->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (m_isWidgetApplication) {
        m_database->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        // From here on a worker syncs the log, the tables' creation included. Its failures
        // are heard on this object's thread.
        m_writeAheadLogWorker = WriteAheadLogWorker::start(m_database.get(), [this](const QString &errorText) {
            // Queued, so the report runs later in this object's event loop and is dropped if the
            // object has been destroyed by then.
            QMetaObject::invokeMethod(
                this,
                [this, errorText] {
                    // The pool is created after the worker and destroyed before it, so a report
                    // can find none.
                    if (m_preparedStatementPool)
                        m_preparedStatementPool->transactionAutomator()->reportFailure(errorText);
                },
                Qt::QueuedConnection);
        });
    }
    // Repeated because opening the database and switching the journal mode may have created
    // further files.
    restrictDatabaseFiles(m_databaseFilePathName);

    m_preparedStatementPool = std::make_unique<PreparedStatementPool>(m_database.get());
    m_entityIdCounterDao = std::make_unique<EntityIdCounterDaoImpl>(m_preparedStatementPool.get());
    // An empty key means that the sealer starts without one and gets its keys through keysChanged.
    // A given key is used as it is, and no key store is created.
    if (sealingKey.isEmpty()) {
        m_valueSealer = std::make_unique<ValueSealer>();
        m_sealingKeyStore = new SealingKeyStore(this);
        QObject::connect(m_sealingKeyStore, &SealingKeyStore::keysChanged, this, [this] {
            // The keys are set before the handler runs, so what it reads again can already be
            // opened with them.
            m_valueSealer->setMasterKeys(m_sealingKeyStore->keys());
            if (m_sealedValuesReadableHandler)
                m_sealedValuesReadableHandler();
        });
        // Started only after the connection is made, so a signal sent during the start is not
        // missed.
        m_sealingKeyStore->start();
    } else {
        m_valueSealer = std::make_unique<ValueSealer>(sealingKey);
    }
    // All DAOs get this same bundle, so they work on one connection and draw on one id counter and
    // one sealer.
    m_daoImplNeeds = std::make_unique<DaoImplNeeds>(m_preparedStatementPool.get(), m_entityIdCounterDao.get(),
                                                    m_valueSealer.get());
    DaoImplNeeds *needs = m_daoImplNeeds.get();
    m_userDao = std::make_unique<UserDaoImpl>(needs);
    m_userPictureDao = std::make_unique<UserPictureDaoImpl>(needs);
    m_roomDao = std::make_unique<RoomDaoImpl>(needs);
    m_roomPictureDao = std::make_unique<RoomPictureDaoImpl>(needs);
    m_userToRoomRelationDao = std::make_unique<UserToRoomRelationDaoImpl>(needs);
    m_textMessageDao = std::make_unique<TextMessageDaoImpl>(needs);
    m_attachmentDao = std::make_unique<AttachmentDaoImpl>(needs);
    m_attachmentUploadTaskDao = std::make_unique<AttachmentUploadTaskDaoImpl>(needs);
    m_attachmentDownloadTaskDao = std::make_unique<AttachmentDownloadTaskDaoImpl>(needs);
    m_localDataItemDao = std::make_unique<LocalDataItemDaoImpl>(needs);
    m_serverPropertyDao = std::make_unique<ServerPropertyDaoImpl>(needs);
    m_userSessionSnapshotDao = std::make_unique<UserSessionSnapshotDaoImpl>(needs);
}

// Runs from the destructor and after a failed open(), so any member may still be null; reset() and
// delete accept that.
void StorageImpl::close()
{
    // Goes first, so that keysChanged cannot reach the sealer or the handler while they are being
    // taken down.
    delete m_sealingKeyStore;
    m_sealingKeyStore = nullptr;
    m_sealedValuesReadableHandler = nullptr;
    m_entityIdCounterDao.reset();
    m_daoImplNeeds.reset();
    m_userDao.reset();
    m_userPictureDao.reset();
    m_roomDao.reset();
    m_roomPictureDao.reset();
    m_userToRoomRelationDao.reset();
    m_textMessageDao.reset();
    m_attachmentDao.reset();
    m_attachmentUploadTaskDao.reset();
    m_attachmentDownloadTaskDao.reset();
    m_localDataItemDao.reset();
    m_serverPropertyDao.reset();
    m_userSessionSnapshotDao.reset();
    // Commits a pending transaction, then finalizes the statements.
    m_preparedStatementPool.reset();
    m_valueSealer.reset();
    // Syncs the last commits; the connection syncs and checkpoints by itself again.
    m_writeAheadLogWorker.reset();
    // The connection is missing if open() failed before creating it, for example on an empty path.
    if (m_database && m_isWidgetApplication) {
        // An exception leaving the destructor would end the program, and one leaving the
        // constructor's clean-up would replace the original error. A failed checkpoint is
        // therefore only logged.
        try {
            m_database->exec(QStringLiteral("PRAGMA wal_checkpoint(3)"));
        } catch (const DataLayerException &e) {
            qCritical().noquote() << "Could not checkpoint the database:" << e.toString();
        }
    }
    // Last, because the pool's commit, the worker's sync and the checkpoint above all need the
    // connection.
    m_database.reset();
}

UserDao *StorageImpl::userDao() const
{
    return m_userDao.get();
}

UserPictureDao *StorageImpl::userPictureDao() const
{
    return m_userPictureDao.get();
}

RoomDao *StorageImpl::roomDao() const
{
    return m_roomDao.get();
}

RoomPictureDao *StorageImpl::roomPictureDao() const
{
    return m_roomPictureDao.get();
}

UserToRoomRelationDao *StorageImpl::userToRoomRelationDao() const
{
    return m_userToRoomRelationDao.get();
}

TextMessageDao *StorageImpl::textMessageDao() const
{
    return m_textMessageDao.get();
}

AttachmentDao *StorageImpl::attachmentDao() const
{
    return m_attachmentDao.get();
}

AttachmentUploadTaskDao *StorageImpl::attachmentUploadTaskDao() const
{
    return m_attachmentUploadTaskDao.get();
}

AttachmentDownloadTaskDao *StorageImpl::attachmentDownloadTaskDao() const
{
    return m_attachmentDownloadTaskDao.get();
}

LocalDataItemDao *StorageImpl::localDataItemDao() const
{
    return m_localDataItemDao.get();
}

ServerPropertyDao *StorageImpl::serverPropertyDao() const
{
    return m_serverPropertyDao.get();
}

UserSessionSnapshotDao *StorageImpl::userSessionSnapshotDao() const
{
    return m_userSessionSnapshotDao.get();
}

const QString &StorageImpl::databaseFilePathName() const
{
    return m_databaseFilePathName;
}

// Goes through the bundle shared by the DAOs, so it covers the reads of all of them and not of a
// single table.
void StorageImpl::beginReadTransaction()
{
    m_daoImplNeeds->beginReadTransaction();
}

void StorageImpl::endReadTransaction()
{
    m_daoImplNeeds->endReadTransaction();
}

// Returns at once where no worker was started, as in a program that is not a widget application.
void StorageImpl::waitUntilLogIdle()
{
    if (m_writeAheadLogWorker)
        m_writeAheadLogWorker->waitUntilIdle();
}

// Replaces the earlier handler. Keys that arrived before this call are not announced again,
// because keysChanged skips a handler that is not set.
void StorageImpl::setSealedValuesReadableHandler(const std::function<void()> &handler)
{
    m_sealedValuesReadableHandler = handler;
}

// The handler is kept by the pool's transaction automator, to which the log worker's errors are
// reported as well.
void StorageImpl::setFailureHandler(const FailureHandler &handler)
{
    if (m_preparedStatementPool)
        m_preparedStatementPool->transactionAutomator()->setFailureHandler(handler);
}
