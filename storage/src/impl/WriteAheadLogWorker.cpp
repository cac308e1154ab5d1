#include "impl/WriteAheadLogWorker.h"

#include "ExecutionMonitor.h"
#include "impl/SQLiteFailure.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

#include <QDebug>

#include <sqlite3.h>

namespace storage_impl {

namespace {

// The first column of the statement's first row, or a null string.
QString firstValue(SQLiteDatabase *database, const QString &sqlText)
{
    SQLiteStatement statement(sqlText, database);
    QString value;
    if (statement.nextRow())
        statement.value(0, &value);
    return value;
}

// SQLite's own number of log pages after which a connection copies the log back.
constexpr int DefaultAutoCheckpointFrameCount = 1000;

} // namespace

std::unique_ptr<WriteAheadLogWorker> WriteAheadLogWorker::start(SQLiteDatabase *database,
                                                                SyncFailureHandler syncFailureHandler)
{
    std::unique_ptr<SQLiteDatabase> ownConnection;
    sqlite3_file *logFile = nullptr;
    int writerSynchronous = 0;
    try {
        if (firstValue(database, QStringLiteral("PRAGMA journal_mode")).compare(u"wal", Qt::CaseInsensitive) != 0)
            return nullptr;
        writerSynchronous = firstValue(database, QStringLiteral("PRAGMA synchronous")).toInt();
        ownConnection = std::make_unique<SQLiteDatabase>(database->databaseFilePathName());
        // Never waits for the writer: a lock it cannot have at once is tried again later.
        sqlite3_busy_timeout(ownConnection->handle(), 0);
        // The log this connection's reads see; the first read opens it.
        firstValue(ownConnection.get(), QStringLiteral("PRAGMA user_version"));
        if (sqlite3_file_control(ownConnection->handle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &logFile) != SQLITE_OK
            || logFile == nullptr || logFile->pMethods == nullptr) {
            qWarning().noquote() << "The database's log cannot be synced off the writing thread; it syncs on commit";
            return nullptr;
        }
    } catch (const DataLayerException &e) {
        qWarning().noquote() << "The database's log cannot be synced off the writing thread; it syncs on commit:"
                             << e.toString();
        return nullptr;
    }
    std::unique_ptr<WriteAheadLogWorker> worker(new WriteAheadLogWorker(
        database, std::move(ownConnection), logFile, writerSynchronous, std::move(syncFailureHandler)));
    try {
        database->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    } catch (const DataLayerException &e) {
        qWarning().noquote() << "The database's log cannot be synced off the writing thread; it syncs on commit:"
                             << e.toString();
        return nullptr;
    }
    // Replaces the writer's own checkpoints after commits.
    sqlite3_wal_hook(database->handle(), &WriteAheadLogWorker::onCommit, worker.get());
    sqlite3_wal_hook(worker->m_ownConnection->handle(), &WriteAheadLogWorker::onCommit, worker.get());
    worker->QThread::start();
    return worker;
}

WriteAheadLogWorker::WriteAheadLogWorker(SQLiteDatabase *database, std::unique_ptr<SQLiteDatabase> ownConnection,
                                         sqlite3_file *logFile, int writerSynchronous,
                                         SyncFailureHandler syncFailureHandler)
    : m_database(database)
    , m_ownConnection(std::move(ownConnection))
    , m_logFile(logFile)
    , m_writerSynchronous(writerSynchronous)
    , m_syncFailureHandler(std::move(syncFailureHandler))
    , m_lastCommitTime(std::chrono::steady_clock::now())
{
    setObjectName(QStringLiteral("WriteAheadLogWorker"));
}

WriteAheadLogWorker::~WriteAheadLogWorker()
{
    sqlite3 *writer = m_database->handle();
    sqlite3_wal_hook(writer, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(writer, DefaultAutoCheckpointFrameCount);
    try {
        m_database->exec(QStringLiteral("PRAGMA synchronous = ") + QString::number(m_writerSynchronous));
    } catch (const DataLayerException &e) {
        qCritical().noquote() << "Could not give the database connection its syncs back:" << e.toString();
    }
    if (isRunning()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isStopping = true;
        }
        m_wake.notify_all();
        wait();
    }
    // Not the last connection: closing it neither copies the log back nor removes it.
    m_ownConnection.reset();
}

void WriteAheadLogWorker::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [&] { return m_isIdle && m_syncedCommitCount >= m_commitCount; });
}

int WriteAheadLogWorker::onCommit(void *worker, sqlite3 *connection, const char *, int logFrameCount)
{
    auto *self = static_cast<WriteAheadLogWorker *>(worker);
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        // A log shorter than after the last commit began afresh: nothing of it is copied.
        if (logFrameCount < self->m_logFrameCount) {
            self->m_copiedFrameCount = 0;
            self->m_isCatchingUp = false;
        }
        self->m_logFrameCount = logFrameCount;
        // The worker's own commits sync themselves.
        if (connection == self->m_database->handle()) {
            ++self->m_commitCount;
            self->m_lastCommitTime = std::chrono::steady_clock::now();
        }
    }
    self->m_wake.notify_all();
    // Called after the commit released its lock: the copy can take what it wrote.
    if (connection == self->m_database->handle() && logFrameCount >= MaxLogFrameCount) {
        std::unique_lock<std::mutex> lock(self->m_mutex);
        self->waitForCopy(lock);
    }
    return SQLITE_OK;
}

void WriteAheadLogWorker::waitForCopy(std::unique_lock<std::mutex> &lock)
{
    if (m_copiedFrameCount >= m_logFrameCount || m_hasEnded)
        return;
    const quint64 target = m_checkpointsBegun + 1;
    m_isWriterWaiting = true;
    m_wake.notify_all();
    m_copied.wait(lock, [&] { return m_checkpointsEnded >= target || m_hasEnded; });
}

void WriteAheadLogWorker::run()
{
    ExecutionMonitor::execute([this] { serve(); });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hasEnded = true;
    }
    m_copied.notify_all();
    m_idle.notify_all();
}

void WriteAheadLogWorker::serve()
{
    // A log left by the last run is copied back; an empty one (the last run closed the
    // database) is begun here, before the writer's first commit would sync its header.
    checkpoint(true);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_syncedCommitCount < m_commitCount) {
            const quint64 target = m_commitCount;
            lock.unlock();
            QString errorText;
            if (!syncLog(&errorText) && m_syncFailureHandler)
                m_syncFailureHandler(errorText);
            lock.lock();
            m_syncedCommitCount = target;
            continue;
        }
        if (m_isStopping)
            return;
        // A checkpoint that could not copy everything, or failed, is tried again after
        // further commits only. A long log is copied back while commits go on, again and
        // again for what they add meanwhile, until the writer can begin the log afresh.
        const int uncopied = m_logFrameCount - m_copiedFrameCount;
        const bool mayCheckpoint = m_commitCount != m_checkpointCommitCount;
        const auto quietFrom = m_lastCommitTime + QuietTime;
        const bool isQuiet = std::chrono::steady_clock::now() >= quietFrom;
        const bool isLong = uncopied >= BusyCheckpointFrameCount || (m_isCatchingUp && uncopied > 0) || m_isWriterWaiting;
        const bool isDueWhenQuiet = uncopied >= QuietCheckpointFrameCount || m_isCatchingUp;
        if (m_isWriterWaiting || (mayCheckpoint && (isLong || (isDueWhenQuiet && isQuiet)))) {
            m_checkpointCommitCount = m_commitCount;
            m_isCatchingUp = m_isCatchingUp || uncopied >= BusyCheckpointFrameCount;
            lock.unlock();
            checkpoint(isQuiet);
            lock.lock();
            continue;
        }
        if (mayCheckpoint && isDueWhenQuiet) {
            m_wake.wait_until(lock, quietFrom);
        } else {
            m_isIdle = true;
            m_idle.notify_all();
            m_wake.wait(lock);
            m_isIdle = false;
        }
    }
}

bool WriteAheadLogWorker::syncLog(QString *errorText)
{
    const int result = m_logFile->pMethods->xSync(m_logFile, SQLITE_SYNC_NORMAL);
    if (result == SQLITE_OK)
        return true;
    *errorText = sqliteFailureMessage(result, QStringLiteral("syncing the log of ") + m_database->databaseFilePathName());
    qCritical().noquote() << "Could not sync the database's log to the disk:" << *errorText;
    return false;
}

void WriteAheadLogWorker::checkpoint(bool isQuiet)
{
    quint64 commitCountBefore = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        commitCountBefore = m_commitCount;
        ++m_checkpointsBegun;
        m_isWriterWaiting = false;
    }
    // However it ends, a writer waiting for it goes on.
    const auto endCopy = [this] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_checkpointsEnded;
        }
        m_copied.notify_all();
    };
    // A passive checkpoint takes no lock the writer needs; it copies what no reader still
    // reads from the log.
    int logFrameCount = 0;
    int copiedFrameCount = 0;
    const int result = sqlite3_wal_checkpoint_v2(m_ownConnection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &logFrameCount, &copiedFrameCount);
    if (result != SQLITE_OK) {
        qWarning().noquote() << "Could not copy the database's log back into it; it is tried again later:"
                             << sqliteFailureMessage(result, QString::fromUtf8(sqlite3_errmsg(m_ownConnection->handle())));
        endCopy();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Commits meanwhile may have begun a new log, which the numbers do not describe.
        if (m_logFrameCount >= logFrameCount)
            m_copiedFrameCount = std::max(m_copiedFrameCount, copiedFrameCount);
    }
    endCopy();
    if (isQuiet && copiedFrameCount == logFrameCount)
        beginNewLog(commitCountBefore);
}

bool WriteAheadLogWorker::beginNewLog(quint64 commitCountBefore)
{
    SQLiteDatabase *database = m_ownConnection.get();
    try {
        database->exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const DataLayerException &) {
        // The writer is in a transaction: its next commit begins the log.
        return false;
    }
    bool hasWriterCommitted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hasWriterCommitted = m_commitCount != commitCountBefore;
    }
    try {
        if (hasWriterCommitted) {
            database->exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        // Writing the version the file holds changes nothing; its page goes first into the
        // new log, whose header this connection syncs.
        const QString version = firstValue(database, QStringLiteral("PRAGMA user_version"));
        database->exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version.toLongLong()));
        database->exec(QStringLiteral("COMMIT"));
        return true;
    } catch (const DataLayerException &e) {
        qWarning().noquote() << "Could not begin the database's new log:" << e.toString();
        if (!sqlite3_get_autocommit(database->handle())) {
            try {
                database->exec(QStringLiteral("ROLLBACK"));
            } catch (const DataLayerException &) {
            }
        }
        return false;
    }
}

} // namespace storage_impl
