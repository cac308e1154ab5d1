/*
 * Owns an SQLite handle from openFile to close and decides when writes are committed. By default
 * the outermost transaction() issues its own BEGIN and COMMIT; in per-turn mode the first write
 * opens one transaction through openTurnTransaction, each transaction() call becomes a savepoint
 * in it, and commitTurn ends it. SQLite's autocommit flag tells whether a transaction is really
 * open, because SQLite can end one by itself after an error.
 */
#include "impl/DatabaseConnection.h"

#include "impl/SqlStatement.h"
#include "impl/SqlStatementCache.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace ombrix_server_impl {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

DatabaseConnection::DatabaseConnection() = default;

DatabaseConnection::~DatabaseConnection()
{
    close();
}

bool DatabaseConnection::openFile(const QString &filePath, QString *errorText, const std::function<bool()> &setUp)
{
    close();
    // The file holds password hashes: only its owner reads it, from its creation on.
    if (!QFileInfo::exists(filePath)) {
        // Created empty before SQLite opens it, so that the mode is set before any content is
        // written. WriteOnly truncates, which is why this runs just for a missing file.
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(OwnerOnly);
    }
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(filePath + suffix))
            QFile::setPermissions(filePath + suffix, OwnerOnly);
    }
    const QByteArray path = filePath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        // Even a failed open normally leaves a handle, which holds the message and has to be
        // closed, so the text is read before close().
        if (errorText)
            *errorText = QStringLiteral("Cannot open %1: %2").arg(filePath, lastErrorText());
        close();
        return false;
    }
    m_filePath = filePath;
    m_statements = std::make_unique<SqlStatementCache>(m_db);
    sqlite3_busy_timeout(m_db, 5000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")
        || !setUp()) {
        if (errorText)
            *errorText = QStringLiteral("Cannot set up %1: %2").arg(filePath, lastErrorText());
        close();
        return false;
    }
    return true;
}

void DatabaseConnection::close()
{
    if (m_db) {
        // Commits while the handle and the statements still exist; the statement cache then goes
        // before the handle its statements belong to.
        commitTurn();
        m_writesPerTurn = false;
        m_scheduleCommit = nullptr;
        m_statements.reset();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_summaryChecksums.clear();
}

int DatabaseConnection::preparedStatementCount() const
{
    return m_statements ? m_statements->prepareCount() : 0;
}

void DatabaseConnection::setWritesCommittedPerTurn(bool perTurn, std::function<void()> scheduleCommit)
{
    if (!perTurn)
        commitTurn();
    m_writesPerTurn = perTurn;
    m_scheduleCommit = std::move(scheduleCommit);
    if (m_statements)
        m_statements->setBeforeWriteOutsideTransaction(perTurn ? std::function<void()>([this] { openTurnTransaction(); })
                                                               : std::function<void()>());
}

void DatabaseConnection::openTurnTransaction()
{
    // Autocommit is off while a transaction is open, so later writes of the turn stop here and
    // scheduleCommit is called just once per BEGIN.
    if (!m_db || !m_writesPerTurn || !sqlite3_get_autocommit(m_db))
        return;
    // Still ours, yet closed: SQLite rolled it back after an error, and with it what the
    // turn wrote before.
    if (m_ownsTransaction)
        m_turnRolledBack = true;
    if (!exec("BEGIN IMMEDIATE"))
        return;
    m_ownsTransaction = true;
    if (m_scheduleCommit)
        m_scheduleCommit();
}

bool DatabaseConnection::commitTurn()
{
    if (!m_ownsTransaction || !m_db)
        return true;
    m_ownsTransaction = false;
    // Ending the outer transaction ends its savepoints too, so the depth restarts at zero on every
    // path below.
    m_savepointDepth = 0;
    if (sqlite3_get_autocommit(m_db) || std::exchange(m_turnRolledBack, false)) {
        // An error (a full disk, say) made SQLite roll the transaction back: the turn's
        // writes are not all there, so none of them is kept.
        qCritical().noquote() << "The writes of the last turn were rolled back after an error";
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
        m_summaryChecksums.clear();
        return false;
    }
    if (exec("COMMIT"))
        return true;
    qCritical().noquote() << "The writes of the last turn could not be committed and are rolled back:"
                          << lastErrorText();
    // SQLite may have ended the transaction itself when COMMIT failed, and a ROLLBACK without one
    // is an error.
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    m_summaryChecksums.clear();
    return false;
}

bool DatabaseConnection::beginTransactionOrSavepoint()
{
    if (!m_db)
        return false;
    if (m_writesPerTurn && sqlite3_get_autocommit(m_db))
        openTurnTransaction();
    // Covers both the turn's transaction and a transaction() called inside another. All levels can
    // share one savepoint name because SQLite resolves it to the innermost one.
    if (!sqlite3_get_autocommit(m_db)) {
        if (!exec("SAVEPOINT nested"))
            return false;
        ++m_savepointDepth;
        return true;
    }
    return exec("BEGIN IMMEDIATE");
}

void DatabaseConnection::rollbackTransactionOrSavepoint()
{
    // What was computed from the rows rolled back is forgotten with them.
    m_summaryChecksums.clear();
    if (m_savepointDepth > 0) {
        --m_savepointDepth;
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE removes
        // it, so that the name resolves to the enclosing level again.
        exec("ROLLBACK TO nested");
        exec("RELEASE nested");
        return;
    }
    exec("ROLLBACK");
}

bool DatabaseConnection::commitTransactionOrSavepoint()
{
    if (m_savepointDepth > 0) {
        --m_savepointDepth;
        return exec("RELEASE nested");
    }
    if (exec("COMMIT"))
        return true;
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    m_summaryChecksums.clear();
    return false;
}

// Takes the larger of the highest id plus one and the stored next id. With a top id of 7 and a
// stored 12 the result is 12; an empty table without a stored value gives 1. It runs inside
// insertWithNewId's transaction, together with the insert and storeNextId.
qint64 DatabaseConnection::nextId(const char *table, const char *nextIdProperty)
{
    // The table's name is one of ours, never outside input.
    SqlStatement next(*this, QByteArray("SELECT MAX(COALESCE((SELECT MAX(id) FROM ") + table
                                + "), 0) + 1, COALESCE((SELECT CAST(value AS INTEGER) FROM server_property"
                                  " WHERE name = ?1), 1))");
    next.bind(1, QString::fromLatin1(nextIdProperty));
    return next.hasRow() ? next.int64(0) : -1;
}

bool DatabaseConnection::storeNextId(const char *nextIdProperty, qint64 nextId)
{
    SqlStatement store(*this, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
    store.bind(1, QString::fromLatin1(nextIdProperty)).bind(2, nextId);
    return store.run();
}

// Raises the stored next id but never lowers it: for id 12 a stored 9 becomes 13, while a stored
// 20 stays.
bool DatabaseConnection::keepIdTaken(const char *nextIdProperty, qint64 id)
{
    SqlStatement store(*this, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, MAX(?2,"
                             " COALESCE((SELECT CAST(value AS INTEGER) FROM server_property WHERE name = ?1), 1)))");
    store.bind(1, QString::fromLatin1(nextIdProperty)).bind(2, id + 1);
    return store.run();
}

QString DatabaseConnection::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
}

bool DatabaseConnection::exec(const char *sql)
{
    if (!m_db)
        return false;
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        qCritical() << "SQL error:" << message;
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool DatabaseRepository::deleteById(const char *table, qint64 id)
{
    SqlStatement remove(db(), QByteArray("DELETE FROM ") + table + " WHERE id = ?1");
    remove.bind(1, id);
    return remove.runOnOneRow();
}

EntityIdToLastModifiedMap DatabaseRepository::idToLastModifiedMap(const char *table, qint64 roomId,
                                                                  const EntityIdRange &range)
{
    SqlStatement select(db(), QByteArray("SELECT id, last_modified_utc_ms FROM ") + table
                                  + " WHERE room_id = ?1 AND id BETWEEN ?2 AND ?3 ORDER BY id");
    // BETWEEN includes both ends, and a null range widens to the limits of qint64, so one
    // statement text serves both cases.
    select.bind(1, roomId)
        .bind(2, range.isNull() ? std::numeric_limits<qint64>::min() : qint64(range.minEntityId()))
        .bind(3, range.isNull() ? std::numeric_limits<qint64>::max() : qint64(range.maxEntityId()));
    EntityIdToLastModifiedMap map;
    while (select.hasRow())
        map.insert(select.int64(0), select.int64(1));
    return map;
}

} // namespace ombrix_server_impl
