#include "impl/ServerDatabase.h"

#include <QDebug>

#include <openssl/rand.h>
#include <sqlite3.h>

namespace ombrix_server_impl {

// One prepared statement, finalized on scope exit.
class ServerDatabase::Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            qCritical() << "Cannot prepare statement:" << sqlite3_errmsg(db);
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_statement != nullptr; }

    Statement &bind(int index, qint64 value)
    {
        if (m_statement)
            sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement &bind(int index, const QString &value)
    {
        if (m_statement) {
            const QByteArray utf8 = value.toUtf8();
            sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement &bind(int index, const QByteArray &value)
    {
        if (m_statement)
            sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR; }
    bool run() { return step() == SQLITE_DONE; }

    qint64 int64(int column) const { return sqlite3_column_int64(m_statement, column); }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
    }
    QByteArray blob(int column) const
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }

private:
    sqlite3_stmt *m_statement = nullptr;
};

ServerDatabase::~ServerDatabase()
{
    close();
}

bool ServerDatabase::open(const QString &filePath, QString *errorText)
{
    close();
    const QByteArray path = filePath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        if (errorText)
            *errorText = QStringLiteral("Cannot open %1: %2").arg(filePath, lastErrorText());
        close();
        return false;
    }
    m_filePath = filePath;
    sqlite3_busy_timeout(m_db, 5000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")
        || !createSchema()) {
        if (errorText)
            *errorText = QStringLiteral("Cannot set up %1: %2").arg(filePath, lastErrorText());
        close();
        return false;
    }
    return true;
}

void ServerDatabase::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QString ServerDatabase::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
}

bool ServerDatabase::exec(const char *sql)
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

bool ServerDatabase::createSchema()
{
    Statement version(m_db, "PRAGMA user_version");
    if (version.step() != SQLITE_ROW)
        return false;
    const qint64 current = version.int64(0);
    if (current == SchemaVersion)
        return true;
    if (current != 0) {
        qCritical() << "Database schema version" << current << "is not" << SchemaVersion;
        return false;
    }
    return transaction([this] {
        return exec("CREATE TABLE server_property (name TEXT PRIMARY KEY, value BLOB NOT NULL)")
            && exec("CREATE TABLE user ("
                    " id INTEGER PRIMARY KEY,"
                    " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                    " password_hash TEXT NOT NULL,"
                    " is_administrator INTEGER NOT NULL DEFAULT 0,"
                    " is_active INTEGER NOT NULL DEFAULT 1)")
            && exec("CREATE TABLE room ("
                    " id INTEGER PRIMARY KEY,"
                    " name TEXT NOT NULL,"
                    " created_utc_ms INTEGER NOT NULL)")
            && exec("CREATE TABLE membership ("
                    " user_id INTEGER NOT NULL REFERENCES user(id) ON DELETE CASCADE,"
                    " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
                    " is_moderator INTEGER NOT NULL DEFAULT 0,"
                    " PRIMARY KEY (user_id, room_id)) WITHOUT ROWID")
            && exec("CREATE INDEX membership_by_room ON membership (room_id, user_id)")
            && exec("CREATE TABLE text_message ("
                    " id INTEGER PRIMARY KEY,"
                    " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
                    " author_id INTEGER NOT NULL REFERENCES user(id),"
                    " text TEXT NOT NULL,"
                    " created_utc_ms INTEGER NOT NULL,"
                    " last_modified_utc_ms INTEGER NOT NULL)")
            && exec("CREATE INDEX text_message_by_room ON text_message (room_id, id)")
            && exec("PRAGMA user_version = 1");
    });
}

QByteArray ServerDatabase::serverId()
{
    {
        Statement select(m_db, "SELECT value FROM server_property WHERE name = 'server_id'");
        if (select.step() == SQLITE_ROW)
            return select.blob(0);
    }
    QByteArray id(16, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(id.data()), int(id.size())) != 1)
        return QByteArray();
    Statement insert(m_db, "INSERT INTO server_property (name, value) VALUES ('server_id', ?1)");
    insert.bind(1, id);
    return insert.run() ? id : QByteArray();
}

qint64 ServerDatabase::userCount()
{
    Statement count(m_db, "SELECT COUNT(*) FROM user");
    return count.step() == SQLITE_ROW ? count.int64(0) : 0;
}

qint64 ServerDatabase::addUser(const QString &name, const QString &passwordHash, bool isAdministrator)
{
    Statement insert(m_db, "INSERT INTO user (name, password_hash, is_administrator) VALUES (?1, ?2, ?3)");
    insert.bind(1, name).bind(2, passwordHash).bind(3, qint64(isAdministrator ? 1 : 0));
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

std::optional<ServerDatabase::User> ServerDatabase::findUserByName(const QString &name)
{
    Statement select(m_db, "SELECT id, name, password_hash, is_administrator, is_active FROM user WHERE name = ?1");
    select.bind(1, name);
    if (select.step() != SQLITE_ROW)
        return std::nullopt;
    User user;
    user.id = select.int64(0);
    user.name = select.text(1);
    user.passwordHash = select.text(2);
    user.isAdministrator = select.int64(3) != 0;
    user.isActive = select.int64(4) != 0;
    return user;
}

bool ServerDatabase::setUserActive(qint64 userId, bool isActive)
{
    Statement update(m_db, "UPDATE user SET is_active = ?2 WHERE id = ?1");
    update.bind(1, userId).bind(2, qint64(isActive ? 1 : 0));
    return update.run() && sqlite3_changes(m_db) == 1;
}

qint64 ServerDatabase::addRoom(const QString &name, qint64 createdUtcInMillis)
{
    Statement insert(m_db, "INSERT INTO room (name, created_utc_ms) VALUES (?1, ?2)");
    insert.bind(1, name).bind(2, createdUtcInMillis);
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

bool ServerDatabase::addMembership(qint64 userId, qint64 roomId, bool isModerator)
{
    Statement insert(m_db, "INSERT OR REPLACE INTO membership (user_id, room_id, is_moderator) VALUES (?1, ?2, ?3)");
    insert.bind(1, userId).bind(2, roomId).bind(3, qint64(isModerator ? 1 : 0));
    return insert.run();
}

bool ServerDatabase::isMember(qint64 userId, qint64 roomId)
{
    Statement select(m_db, "SELECT 1 FROM membership WHERE user_id = ?1 AND room_id = ?2");
    select.bind(1, userId).bind(2, roomId);
    return select.step() == SQLITE_ROW;
}

QList<qint64> ServerDatabase::roomMemberIds(qint64 roomId)
{
    Statement select(m_db, "SELECT user_id FROM membership WHERE room_id = ?1 ORDER BY user_id");
    select.bind(1, roomId);
    QList<qint64> ids;
    while (select.step() == SQLITE_ROW)
        ids.append(select.int64(0));
    return ids;
}

qint64 ServerDatabase::addTextMessage(qint64 roomId, qint64 authorId, const QString &text, qint64 createdUtcInMillis)
{
    Statement insert(m_db, "INSERT INTO text_message (room_id, author_id, text, created_utc_ms, last_modified_utc_ms)"
                           " VALUES (?1, ?2, ?3, ?4, ?4)");
    insert.bind(1, roomId).bind(2, authorId).bind(3, text).bind(4, createdUtcInMillis);
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

qint64 ServerDatabase::textMessageCount(qint64 roomId)
{
    Statement count(m_db, "SELECT COUNT(*) FROM text_message WHERE room_id = ?1");
    count.bind(1, roomId);
    return count.step() == SQLITE_ROW ? count.int64(0) : 0;
}

} // namespace ombrix_server_impl
