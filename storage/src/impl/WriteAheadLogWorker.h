#pragma once

#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class SQLiteDatabase;
struct sqlite3;
struct sqlite3_file;

namespace storage_impl {

// Takes the disk waits of a database in write-ahead-log mode off the thread that writes
// it. The writing connection commits without waiting for the disk (synchronous = NORMAL)
// and never copies the log back into the database; this worker, with a connection of its
// own on a thread of its own, syncs the log right after every commit (one fdatasync
// covers every commit that came meanwhile), copies the log back once it is long and
// quiet, or longer still, and then begins the new log itself, so that the writer does
// not sync a new log header either (except when its first commit after the start comes
// before the worker has begun the log, or after the log was copied back while commits
// went on). A writer faster than the copying would grow the log without end: once it
// holds MaxLogFrameCount pages, a commit waits until a copy begun after it has ended, so
// that the writer's next transaction begins the log afresh.
//
// What a commit risks: a crash of the process loses none of it, as before; a power loss
// or a crash of the system can lose the commits since the last sync of the log began
// (whole transactions, never part of one; the file stays consistent), where before it
// lost none that had returned. SQLite locks the file for both connections of the process
// itself; nothing here opens the database file, its log or its index another way.
class WriteAheadLogWorker : public QThread
{
public:
    // Pages in the log not yet copied back after which a log that has been quiet for
    // QuietTime is copied back, and after which it is copied back while commits go on.
    static constexpr int QuietCheckpointFrameCount = 1000;
    static constexpr int BusyCheckpointFrameCount = 8192;
    static constexpr std::chrono::milliseconds QuietTime{500};
    // Pages in the log from which a commit waits for the log to be copied back.
    static constexpr int MaxLogFrameCount = 4 * BusyCheckpointFrameCount;

    // Called on the worker's thread when the log could not be synced: what was committed
    // since the last sync may not be on the disk.
    using SyncFailureHandler = std::function<void(const QString &errorText)>;

    // Null when the database is not in write-ahead-log mode or the worker's connection
    // cannot be set up; the writing connection is then left as it was.
    static std::unique_ptr<WriteAheadLogWorker> start(SQLiteDatabase *database,
                                                      SyncFailureHandler syncFailureHandler);
    // Syncs what is still pending, stops the thread and gives the writing connection its
    // own syncs and checkpoints back.
    ~WriteAheadLogWorker() override;

    // Blocks until every commit made before the call has been synced (or its sync failed)
    // and nothing is left to do before the next commit: a log that was long enough has
    // been copied back.
    void waitUntilIdle();

private:
    WriteAheadLogWorker(SQLiteDatabase *database, std::unique_ptr<SQLiteDatabase> ownConnection,
                        sqlite3_file *logFile, int writerSynchronous, SyncFailureHandler syncFailureHandler);

    static int onCommit(void *worker, sqlite3 *connection, const char *databaseName, int logFrameCount);

    void run() override;
    void serve();
    // Called without the lock held.
    bool syncLog(QString *errorText);
    void checkpoint(bool isQuiet);
    // On the writer's thread: waits until a copy of the log begun after the call has ended.
    void waitForCopy(std::unique_lock<std::mutex> &lock);
    bool beginNewLog(quint64 commitCountBefore);

    SQLiteDatabase *m_database;
    std::unique_ptr<SQLiteDatabase> m_ownConnection;
    sqlite3_file *m_logFile;
    int m_writerSynchronous;
    SyncFailureHandler m_syncFailureHandler;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::condition_variable m_copied;
    bool m_isStopping = false;
    bool m_hasEnded = false;
    bool m_isIdle = false;
    quint64 m_commitCount = 0;
    quint64 m_syncedCommitCount = 0;
    // Pages in the log after the last commit, and how many of them are in the database.
    int m_logFrameCount = 0;
    int m_copiedFrameCount = 0;
    // The writer's commits when the last checkpoint began.
    quint64 m_checkpointCommitCount = 0;
    // A long log is being copied back while commits go on, until it begins afresh.
    bool m_isCatchingUp = false;
    // Copies of the log begun and ended, and whether the writer waits for one.
    quint64 m_checkpointsBegun = 0;
    quint64 m_checkpointsEnded = 0;
    bool m_isWriterWaiting = false;
    std::chrono::steady_clock::time_point m_lastCommitTime;
};

} // namespace storage_impl
