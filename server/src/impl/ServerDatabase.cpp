#include "impl/ServerDatabase.h"

#include "impl/SqlStatementCache.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <openssl/rand.h>
#include <sqlite3.h>

namespace ombrix_server_impl {

// One prepared statement of the connection's cache, given back (reset) on scope exit.
// The first step of a statement that writes outside a transaction first runs the
// connection's hook, which opens the turn's transaction when writes are batched.
class ServerDatabase::Statement
{
public:
    Statement(sqlite3 *db, const QByteArray &sql) : m_db(db), m_cache(SqlStatementCache::of(db))
    {
        if (m_cache) {
            m_statement = m_cache->take(sql);
        } else if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
            qCritical() << "Cannot prepare statement:" << sqlite3_errmsg(db);
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    Statement(sqlite3 *db, const char *sql) : Statement(db, QByteArray(sql)) {}
    ~Statement()
    {
        if (m_cache)
            m_cache->give(m_statement);
        else
            sqlite3_finalize(m_statement);
    }
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_stepped = false;
    }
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
    int step()
    {
        if (!m_statement)
            return SQLITE_ERROR;
        if (!m_stepped) {
            m_stepped = true;
            if (m_cache && m_cache->beforeWriteOutsideTransaction() && !sqlite3_stmt_readonly(m_statement)
                && sqlite3_get_autocommit(m_db))
                m_cache->beforeWriteOutsideTransaction()();
        }
        return sqlite3_step(m_statement);
    }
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
    sqlite3 *m_db;
    SqlStatementCache *m_cache;
    sqlite3_stmt *m_statement = nullptr;
    bool m_stepped = false;
};

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Reports each changed row of text_message (kind 0) and attachment (kind 1) by its room.
void roomChanged(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *cache = static_cast<SummaryChecksumCache *>(sqlite3_user_data(context));
    cache->roomChanged(SummaryChecksumCache::Kind(sqlite3_value_int(values[0])), sqlite3_value_int64(values[1]));
}

// Temporary (per connection, never stored) triggers that report changed rows.
const char *const RoomChangeTriggers[] = {
    "CREATE TEMP TRIGGER text_message_inserted AFTER INSERT ON main.text_message"
    " BEGIN SELECT ombrix_room_changed(0, NEW.room_id); END",
    "CREATE TEMP TRIGGER text_message_updated AFTER UPDATE ON main.text_message"
    " BEGIN SELECT ombrix_room_changed(0, OLD.room_id), ombrix_room_changed(0, NEW.room_id); END",
    "CREATE TEMP TRIGGER text_message_deleted AFTER DELETE ON main.text_message"
    " BEGIN SELECT ombrix_room_changed(0, OLD.room_id); END",
    "CREATE TEMP TRIGGER attachment_inserted AFTER INSERT ON main.attachment"
    " BEGIN SELECT ombrix_room_changed(1, NEW.room_id); END",
    "CREATE TEMP TRIGGER attachment_updated AFTER UPDATE ON main.attachment"
    " BEGIN SELECT ombrix_room_changed(1, OLD.room_id), ombrix_room_changed(1, NEW.room_id); END",
    "CREATE TEMP TRIGGER attachment_deleted AFTER DELETE ON main.attachment"
    " BEGIN SELECT ombrix_room_changed(1, OLD.room_id); END",
};

} // namespace

ServerDatabase::ServerDatabase() = default;

ServerDatabase::~ServerDatabase()
{
    close();
}

bool ServerDatabase::open(const QString &filePath, QString *errorText)
{
    close();
    // The file holds password hashes: only its owner reads it, from its creation on.
    if (!QFileInfo::exists(filePath)) {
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
        if (errorText)
            *errorText = QStringLiteral("Cannot open %1: %2").arg(filePath, lastErrorText());
        close();
        return false;
    }
    m_filePath = filePath;
    m_statements = std::make_unique<SqlStatementCache>(m_db);
    sqlite3_busy_timeout(m_db, 5000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")
        || !createSchema() || !watchRoomChanges()) {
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
        commitTurn();
        m_writesPerTurn = false;
        m_scheduleCommit = nullptr;
        m_statements.reset();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_summaryChecksums.clear();
}

bool ServerDatabase::watchRoomChanges()
{
    if (sqlite3_create_function_v2(m_db, "ombrix_room_changed", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   &m_summaryChecksums, roomChanged, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    for (const char *trigger : RoomChangeTriggers) {
        if (!exec(trigger))
            return false;
    }
    return true;
}

int ServerDatabase::preparedStatementCount() const
{
    return m_statements ? m_statements->prepareCount() : 0;
}

void ServerDatabase::setWritesCommittedPerTurn(bool perTurn, std::function<void()> scheduleCommit)
{
    if (!perTurn)
        commitTurn();
    m_writesPerTurn = perTurn;
    m_scheduleCommit = std::move(scheduleCommit);
    if (m_statements)
        m_statements->setBeforeWriteOutsideTransaction(perTurn ? std::function<void()>([this] { openTurnTransaction(); })
                                                               : std::function<void()>());
}

void ServerDatabase::openTurnTransaction()
{
    if (!m_db || !m_writesPerTurn || !sqlite3_get_autocommit(m_db))
        return;
    if (!exec("BEGIN IMMEDIATE"))
        return;
    m_ownsTransaction = true;
    if (m_scheduleCommit)
        m_scheduleCommit();
}

bool ServerDatabase::commitTurn()
{
    if (!m_ownsTransaction || !m_db)
        return true;
    m_ownsTransaction = false;
    m_savepointDepth = 0;
    if (sqlite3_get_autocommit(m_db))
        return true;
    if (exec("COMMIT"))
        return true;
    qCritical().noquote() << "The writes of the last turn could not be committed and are rolled back:"
                          << lastErrorText();
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    m_summaryChecksums.clear();
    return false;
}

bool ServerDatabase::beginTransactionOrSavepoint()
{
    if (!m_db)
        return false;
    if (m_writesPerTurn && sqlite3_get_autocommit(m_db))
        openTurnTransaction();
    if (!sqlite3_get_autocommit(m_db)) {
        if (!exec("SAVEPOINT nested"))
            return false;
        ++m_savepointDepth;
        return true;
    }
    return exec("BEGIN IMMEDIATE");
}

void ServerDatabase::rollbackTransactionOrSavepoint()
{
    // What was computed from the rows rolled back is forgotten with them.
    m_summaryChecksums.clear();
    if (m_savepointDepth > 0) {
        --m_savepointDepth;
        exec("ROLLBACK TO nested");
        exec("RELEASE nested");
        return;
    }
    exec("ROLLBACK");
}

bool ServerDatabase::commitTransactionOrSavepoint()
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

QByteArray ServerDatabase::summaryChecksum(SummaryChecksumCache::Kind kind, qint64 roomId, int perPage)
{
    if (const std::optional<QByteArray> cached = m_summaryChecksums.find(kind, roomId, perPage))
        return *cached;
    const EntityIdToLastModifiedMap map = kind == SummaryChecksumCache::Kind::TextMessages
        ? textMessageIdToLastModifiedMap(roomId, EntityIdRange())
        : attachmentIdToLastModifiedMap(roomId, EntityIdRange());
    const QByteArray checksum = map.paginate(perPage).calculateChecksum();
    m_summaryChecksums.store(kind, roomId, perPage, checksum);
    return checksum;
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

namespace {

// The statements that bring the schema from one version to the next; entry i leads
// from version i to version i + 1.
const std::initializer_list<const char *> SchemaSteps[] = {
    {
        "CREATE TABLE server_property (name TEXT PRIMARY KEY, value BLOB NOT NULL)",
        "CREATE TABLE user ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " password_hash TEXT NOT NULL,"
        " is_administrator INTEGER NOT NULL DEFAULT 0,"
        " is_active INTEGER NOT NULL DEFAULT 1)",
        "CREATE TABLE room ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL,"
        " created_utc_ms INTEGER NOT NULL)",
        "CREATE TABLE membership ("
        " user_id INTEGER NOT NULL REFERENCES user(id) ON DELETE CASCADE,"
        " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
        " is_moderator INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (user_id, room_id)) WITHOUT ROWID",
        "CREATE INDEX membership_by_room ON membership (room_id, user_id)",
        "CREATE TABLE text_message ("
        " id INTEGER PRIMARY KEY,"
        " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
        " author_id INTEGER NOT NULL REFERENCES user(id),"
        " text TEXT NOT NULL,"
        " created_utc_ms INTEGER NOT NULL,"
        " last_modified_utc_ms INTEGER NOT NULL)",
        "CREATE INDEX text_message_by_room ON text_message (room_id, id)",
    },
    {
        "ALTER TABLE user ADD COLUMN properties BLOB",
        "ALTER TABLE user ADD COLUMN created_utc_ms INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE user ADD COLUMN last_modified_utc_ms INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE room ADD COLUMN room_type INTEGER NOT NULL DEFAULT 1",
        "ALTER TABLE room ADD COLUMN properties BLOB",
        "ALTER TABLE room ADD COLUMN last_modified_utc_ms INTEGER NOT NULL DEFAULT 0",
        "UPDATE room SET last_modified_utc_ms = created_utc_ms",
        "ALTER TABLE membership ADD COLUMN properties BLOB",
        "ALTER TABLE text_message ADD COLUMN parent_id INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE text_message ADD COLUMN message_type INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE text_message ADD COLUMN markup_type INTEGER NOT NULL DEFAULT 1",
        "ALTER TABLE text_message ADD COLUMN properties BLOB",
        "CREATE TABLE attachment ("
        " id INTEGER PRIMARY KEY,"
        " text_message_id INTEGER NOT NULL REFERENCES text_message(id) ON DELETE CASCADE,"
        " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
        " state INTEGER NOT NULL,"
        " file_name TEXT NOT NULL,"
        " file_size INTEGER NOT NULL,"
        " file_checksum BLOB NOT NULL,"
        " properties BLOB,"
        " created_utc_ms INTEGER NOT NULL,"
        " last_modified_utc_ms INTEGER NOT NULL)",
        "CREATE INDEX attachment_by_room ON attachment (room_id, id)",
        "CREATE INDEX attachment_by_text_message ON attachment (text_message_id)",
        "CREATE TABLE user_picture ("
        " user_id INTEGER PRIMARY KEY REFERENCES user(id) ON DELETE CASCADE,"
        " image BLOB NOT NULL,"
        " created_utc_ms INTEGER NOT NULL,"
        " last_modified_utc_ms INTEGER NOT NULL)",
        "CREATE TABLE room_picture ("
        " room_id INTEGER PRIMARY KEY REFERENCES room(id) ON DELETE CASCADE,"
        " image BLOB NOT NULL,"
        " created_utc_ms INTEGER NOT NULL,"
        " last_modified_utc_ms INTEGER NOT NULL)",
    },
    {
        "CREATE INDEX text_message_by_author ON text_message (author_id, room_id)",
    },
    {
        // Plain text is markup 1; rows of an earlier default hold 0.
        "UPDATE text_message SET markup_type = 1 WHERE markup_type = 0",
    },
    {
        // The address a self-registered user verified, for finding it again; the user's
        // properties carry it to clients.
        "ALTER TABLE user ADD COLUMN email_address TEXT COLLATE NOCASE",
        "CREATE INDEX user_by_email_address ON user (email_address)",
    },
    {
        // The three account statuses (is_active follows status 0), and the SHA-256 of the
        // user's web API access token.
        "ALTER TABLE user ADD COLUMN status INTEGER NOT NULL DEFAULT 0",
        "UPDATE user SET status = 1 WHERE is_active = 0",
        "ALTER TABLE user ADD COLUMN web_api_token_hash BLOB",
    },
};
static_assert(std::size(SchemaSteps) == ServerDatabase::SchemaVersion);

// Ids for "IN (SELECT value FROM json_each(?))": one bound text, whatever the count.
QString idList(const FlatSet<qint64> &ids)
{
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(QJsonValue(double(id)));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

bool ServerDatabase::createSchema()
{
    qint64 current = 0;
    {
        Statement version(m_db, "PRAGMA user_version");
        if (version.step() != SQLITE_ROW)
            return false;
        current = version.int64(0);
    }
    if (current == SchemaVersion)
        return true;
    if (current < 0 || current > SchemaVersion) {
        qCritical() << "Database schema version" << current << "is not" << SchemaVersion;
        return false;
    }
    return transaction([this, current] {
        for (qint64 step = current; step < SchemaVersion; ++step) {
            for (const char *sql : SchemaSteps[step]) {
                if (!exec(sql))
                    return false;
            }
        }
        return exec(QByteArray("PRAGMA user_version = " + QByteArray::number(SchemaVersion)).constData());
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

QByteArray ServerDatabase::resetServerId()
{
    QByteArray id(16, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(id.data()), int(id.size())) != 1)
        return QByteArray();
    return setServerProperty(QStringLiteral("server_id"), id) ? id : QByteArray();
}

QByteArray ServerDatabase::serverProperty(const QString &name)
{
    Statement select(m_db, "SELECT value FROM server_property WHERE name = ?1");
    select.bind(1, name);
    return select.step() == SQLITE_ROW ? select.blob(0) : QByteArray();
}

bool ServerDatabase::setServerProperty(const QString &name, const QByteArray &value)
{
    Statement store(m_db, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
    store.bind(1, name).bind(2, value);
    return store.run();
}

qint64 ServerDatabase::userCount()
{
    Statement count(m_db, "SELECT COUNT(*) FROM user");
    return count.step() == SQLITE_ROW ? count.int64(0) : 0;
}

qint64 ServerDatabase::addUser(const QString &name, const QString &passwordHash, bool isAdministrator,
                               qint64 createdUtcInMillis)
{
    Statement insert(m_db, "INSERT INTO user (name, password_hash, is_administrator, created_utc_ms,"
                           " last_modified_utc_ms) VALUES (?1, ?2, ?3, ?4, ?4)");
    insert.bind(1, name).bind(2, passwordHash).bind(3, qint64(isAdministrator ? 1 : 0)).bind(4, createdUtcInMillis);
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

qint64 ServerDatabase::addSelfRegisteredUser(const QString &name, const QString &passwordHash,
                                             const QString &emailAddress, qint64 createdUtcInMillis)
{
    UserProperties properties;
    if (!emailAddress.isEmpty())
        properties.setEmailAddress(emailAddress);
    Statement insert(m_db, "INSERT INTO user (name, password_hash, is_administrator, properties, email_address,"
                           " created_utc_ms, last_modified_utc_ms) VALUES (?1, ?2, 0, ?3, ?4, ?5, ?5)");
    insert.bind(1, name).bind(2, passwordHash).bind(3, properties.toByteArray()).bind(5, createdUtcInMillis);
    if (!emailAddress.isEmpty())
        insert.bind(4, emailAddress);
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

bool ServerDatabase::isEmailAddressInUse(const QString &emailAddress)
{
    Statement select(m_db, "SELECT 1 FROM user WHERE email_address = ?1");
    select.bind(1, emailAddress);
    return select.step() == SQLITE_ROW;
}

std::optional<ServerDatabase::Account> ServerDatabase::findUserByName(const QString &name)
{
    Statement select(m_db, "SELECT id, name, password_hash, is_administrator,"
                           " CASE WHEN is_active = 0 AND status = 0 THEN 1 ELSE status END FROM user WHERE name = ?1");
    select.bind(1, name);
    if (select.step() != SQLITE_ROW)
        return std::nullopt;
    Account user;
    user.id = select.int64(0);
    user.name = select.text(1);
    user.passwordHash = select.text(2);
    user.isAdministrator = select.int64(3) != 0;
    user.isActive = select.int64(4) == UserStatus::Active;
    return user;
}

bool ServerDatabase::setUserActive(qint64 userId, bool isActive)
{
    Statement update(m_db, "UPDATE user SET is_active = ?2, status = ?3,"
                           " last_modified_utc_ms = last_modified_utc_ms + 1 WHERE id = ?1");
    update.bind(1, userId).bind(2, qint64(isActive ? 1 : 0))
        .bind(3, qint64(isActive ? UserStatus::Active : UserStatus::Suspended));
    return update.run() && sqlite3_changes(m_db) == 1;
}

qint64 ServerDatabase::addRoom(const QString &name, qint64 createdUtcInMillis, RoomType type)
{
    Statement insert(m_db, "INSERT INTO room (name, created_utc_ms, last_modified_utc_ms, room_type)"
                           " VALUES (?1, ?2, ?2, ?3)");
    insert.bind(1, name).bind(2, createdUtcInMillis).bind(3, qint64(type.value()));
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
    Statement insert(m_db, "INSERT INTO text_message (room_id, author_id, text, created_utc_ms, last_modified_utc_ms,"
                           " markup_type) VALUES (?1, ?2, ?3, ?4, ?4, 1)");
    insert.bind(1, roomId).bind(2, authorId).bind(3, text).bind(4, createdUtcInMillis);
    return insert.run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

qint64 ServerDatabase::textMessageCount(qint64 roomId)
{
    Statement count(m_db, "SELECT COUNT(*) FROM text_message WHERE room_id = ?1");
    count.bind(1, roomId);
    return count.step() == SQLITE_ROW ? count.int64(0) : 0;
}

namespace {

constexpr const char *UserColumns =
    // An account switched off by the older is_active column alone counts as Suspended.
    "SELECT id, name, password_hash, is_administrator, CASE WHEN is_active = 0 AND status = 0 THEN 1 ELSE status END,"
    " properties, created_utc_ms, last_modified_utc_ms FROM user";
constexpr const char *RoomColumns =
    "SELECT id, room_type, name, properties, created_utc_ms, last_modified_utc_ms FROM room";
constexpr const char *TextMessageColumns =
    "SELECT id, author_id, room_id, parent_id, message_type, markup_type, text, properties, created_utc_ms,"
    " last_modified_utc_ms FROM text_message";
constexpr const char *AttachmentColumns =
    "SELECT id, text_message_id, room_id, state, file_name, file_size, file_checksum, properties, created_utc_ms,"
    " last_modified_utc_ms FROM attachment";

QByteArray sql(const char *columns, const char *rest)
{
    return QByteArray(columns) + ' ' + rest;
}

} // namespace

namespace {

template<typename S, typename Read>
auto readRows(S &statement, Read read)
{
    QList<decltype(read(statement))> rows;
    while (statement.step() == SQLITE_ROW)
        rows.append(read(statement));
    return rows;
}

template<typename S>
User readUser(const S &row)
{
    return User(row.int64(0), row.text(1), row.text(2), UserStatus::fromInt(int(row.int64(4))),
                row.int64(3) != 0, UserProperties::fromByteArray(row.blob(5)), row.int64(6), row.int64(7));
}

template<typename S>
Room readRoom(const S &row)
{
    return Room(row.int64(0), RoomType::fromInt(int(row.int64(1))), row.text(2),
                RoomProperties::fromByteArray(row.blob(3)), row.int64(4), row.int64(5));
}

template<typename S>
TextMessage readTextMessage(const S &row)
{
    return TextMessage(row.int64(0), row.int64(1), row.int64(2), row.int64(3),
                       TextMessageType::fromInt(int(row.int64(4))), TextMarkupType::fromInt(int(row.int64(5))),
                       row.text(6), TextMessageProperties::fromByteArray(row.blob(7)), row.int64(8), row.int64(9));
}

template<typename S>
Attachment readAttachment(const S &row)
{
    return Attachment(row.int64(0), row.int64(1), row.int64(2), AttachmentState::fromInt(int(row.int64(3))),
                      row.text(4), row.int64(5), row.blob(6), AttachmentProperties::fromByteArray(row.blob(7)),
                      row.int64(8), row.int64(9));
}

template<typename S>
UserToRoomRelation readRelation(const S &row)
{
    // user_id, room_id, is_moderator, properties
    UserToRoomRelationProperties properties = UserToRoomRelationProperties::fromByteArray(row.blob(3));
    properties.setModerator(row.int64(2) != 0);
    return UserToRoomRelation(row.int64(0), row.int64(1), properties);
}

} // namespace

User ServerDatabase::findUser(qint64 userId)
{
    Statement select(m_db, sql(UserColumns, "WHERE id = ?1"));
    select.bind(1, userId);
    return select.step() == SQLITE_ROW ? readUser(select) : User();
}

UserSet ServerDatabase::usersByIds(const FlatSet<qint64> &userIds)
{
    Statement select(m_db, sql(UserColumns, "WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    select.bind(1, idList(userIds));
    return UserSet(readRows(select, readUser<Statement>));
}

UserSet ServerDatabase::allUsers()
{
    Statement select(m_db, sql(UserColumns, "ORDER BY id"));
    return UserSet(readRows(select, readUser<Statement>));
}

RoomSet ServerDatabase::roomsByIds(const FlatSet<qint64> &roomIds)
{
    Statement select(m_db, sql(RoomColumns, "WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    select.bind(1, idList(roomIds));
    return RoomSet(readRows(select, readRoom<Statement>));
}

namespace {

template<typename S>
FlatSet<qint64> readIds(S &statement)
{
    QList<qint64> ids;
    while (statement.step() == SQLITE_ROW)
        ids.append(statement.int64(0));
    FlatSet<qint64> set;
    for (const qint64 id : ids)
        set.insert(id);
    return set;
}

} // namespace

FlatSet<qint64> ServerDatabase::roomIdsOfUser(qint64 userId)
{
    Statement select(m_db, "SELECT room_id FROM membership WHERE user_id = ?1 ORDER BY room_id");
    select.bind(1, userId);
    return readIds(select);
}

FlatSet<qint64> ServerDatabase::userIdsMetInRooms(const FlatSet<qint64> &roomIds)
{
    Statement select(m_db, "SELECT user_id FROM membership WHERE room_id IN (SELECT value FROM json_each(?1))"
                           " UNION SELECT DISTINCT author_id FROM text_message"
                           " WHERE room_id IN (SELECT value FROM json_each(?1)) ORDER BY 1");
    select.bind(1, idList(roomIds));
    return readIds(select);
}

FlatSet<qint64> ServerDatabase::userIdsSharingRoomsWith(qint64 userId)
{
    Statement select(m_db, "SELECT DISTINCT other.user_id FROM membership AS mine"
                           " JOIN membership AS other ON other.room_id = mine.room_id"
                           " WHERE mine.user_id = ?1 ORDER BY 1");
    select.bind(1, userId);
    return readIds(select);
}

bool ServerDatabase::canSeeUser(qint64 viewerId, qint64 userId)
{
    if (viewerId == userId)
        return !findUser(userId).isNull();
    Statement select(m_db, "SELECT EXISTS (SELECT 1 FROM user WHERE id = ?1 AND is_administrator <> 0)"
                           " AND EXISTS (SELECT 1 FROM user WHERE id = ?2)"
                           " OR EXISTS (SELECT 1 FROM membership AS mine JOIN membership AS other"
                           "  ON other.room_id = mine.room_id WHERE mine.user_id = ?1 AND other.user_id = ?2)"
                           " OR EXISTS (SELECT 1 FROM text_message WHERE author_id = ?2"
                           "  AND room_id IN (SELECT room_id FROM membership WHERE user_id = ?1))");
    select.bind(1, viewerId).bind(2, userId);
    return select.step() == SQLITE_ROW && select.int64(0) != 0;
}

UserToRoomRelationSet ServerDatabase::relationsOfRooms(const FlatSet<qint64> &roomIds)
{
    Statement select(m_db, "SELECT user_id, room_id, is_moderator, properties FROM membership"
                           " WHERE room_id IN (SELECT value FROM json_each(?1)) ORDER BY user_id, room_id");
    select.bind(1, idList(roomIds));
    return UserToRoomRelationSet(readRows(select, readRelation<Statement>));
}

UsersToRoomsChart ServerDatabase::usersToRoomsChart(qint64 targetUserId)
{
    const User target = findUser(targetUserId);
    const FlatSet<qint64> roomIds = roomIdsOfUser(targetUserId);
    UserSet users;
    if (!target.isNull() && target.isAdmin()) {
        users = allUsers();
    } else {
        FlatSet<qint64> userIds = userIdsMetInRooms(roomIds);
        userIds.insert(targetUserId);
        users = usersByIds(userIds);
    }
    EntityIdToLastModifiedMap userMap;
    for (const User &user : users)
        userMap.insert(user.userId(), user.lastModifiedUtcMillis());
    EntityIdToLastModifiedMap roomMap;
    for (const Room &room : roomsByIds(roomIds))
        roomMap.insert(room.roomId(), room.lastModifiedUtcMillis());
    return UsersToRoomsChart(targetUserId, userMap, roomMap, relationsOfRooms(roomIds));
}

EntityIdToLastModifiedMap ServerDatabase::idToLastModifiedMap(const char *query, qint64 roomId,
                                                                const EntityIdRange &range)
{
    Statement select(m_db, query);
    select.bind(1, roomId)
        .bind(2, range.isNull() ? std::numeric_limits<qint64>::min() : qint64(range.minEntityId()))
        .bind(3, range.isNull() ? std::numeric_limits<qint64>::max() : qint64(range.maxEntityId()));
    EntityIdToLastModifiedMap map;
    while (select.step() == SQLITE_ROW)
        map.insert(select.int64(0), select.int64(1));
    return map;
}

EntityIdToLastModifiedMap ServerDatabase::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return idToLastModifiedMap("SELECT id, last_modified_utc_ms FROM text_message"
                               " WHERE room_id = ?1 AND id BETWEEN ?2 AND ?3 ORDER BY id",
                               roomId, range);
}

TextMessage ServerDatabase::findTextMessage(qint64 textMessageId)
{
    Statement select(m_db, sql(TextMessageColumns, "WHERE id = ?1"));
    select.bind(1, textMessageId);
    return select.step() == SQLITE_ROW ? readTextMessage(select) : TextMessage();
}

TextMessageSet ServerDatabase::textMessagesByIds(const FlatSet<qint64> &textMessageIds)
{
    Statement select(m_db, sql(TextMessageColumns, "WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    select.bind(1, idList(textMessageIds));
    return TextMessageSet(readRows(select, readTextMessage<Statement>));
}

TextMessageSet ServerDatabase::textMessagesFrom(qint64 roomId, qint64 minTextMessageId, int limit)
{
    Statement select(m_db, sql(TextMessageColumns, "WHERE room_id = ?1 AND id >= ?2 ORDER BY id LIMIT ?3"));
    select.bind(1, roomId).bind(2, minTextMessageId).bind(3, qint64(limit));
    return TextMessageSet(readRows(select, readTextMessage<Statement>));
}

namespace {

// Ids never come back after a delete: the next one is kept apart from the rows.
const char *nextIdPropertyName(const char *table)
{
    return qstrcmp(table, "text_message") == 0 ? "next_text_message_id" : "next_attachment_id";
}

} // namespace

qint64 ServerDatabase::insertTextMessage(const TextMessage &message)
{
    qint64 id = -1;
    const bool ok = transaction([&] {
        {
            Statement next(m_db, "SELECT MAX(COALESCE((SELECT MAX(id) FROM text_message), 0) + 1,"
                                 " COALESCE((SELECT CAST(value AS INTEGER) FROM server_property WHERE name = ?1), 1))");
            next.bind(1, QString::fromLatin1(nextIdPropertyName("text_message")));
            if (next.step() != SQLITE_ROW)
                return false;
            id = next.int64(0);
        }
        Statement insert(m_db, "INSERT INTO text_message (id, room_id, author_id, parent_id, message_type, markup_type,"
                               " text, properties, created_utc_ms, last_modified_utc_ms)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        insert.bind(1, id)
            .bind(2, message.roomId())
            .bind(3, message.userId())
            .bind(4, message.parentTextMessageId())
            .bind(5, qint64(message.textMessageType().value()))
            .bind(6, qint64(message.textMarkupType().value()))
            .bind(7, message.text())
            .bind(8, message.properties().toByteArray())
            .bind(9, message.createdUtcMillis())
            .bind(10, message.lastModifiedUtcMillis());
        if (!insert.run())
            return false;
        Statement store(m_db, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
        store.bind(1, QString::fromLatin1(nextIdPropertyName("text_message"))).bind(2, id + 1);
        return store.run();
    });
    return ok ? id : -1;
}

bool ServerDatabase::updateTextMessage(const TextMessage &message)
{
    Statement update(m_db, "UPDATE text_message SET parent_id = ?2, message_type = ?3, markup_type = ?4, text = ?5,"
                           " properties = ?6, last_modified_utc_ms = ?7 WHERE id = ?1");
    update.bind(1, message.textMessageId())
        .bind(2, message.parentTextMessageId())
        .bind(3, qint64(message.textMessageType().value()))
        .bind(4, qint64(message.textMarkupType().value()))
        .bind(5, message.text())
        .bind(6, message.properties().toByteArray())
        .bind(7, message.lastModifiedUtcMillis());
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::deleteTextMessage(qint64 textMessageId)
{
    Statement remove(m_db, "DELETE FROM text_message WHERE id = ?1");
    remove.bind(1, textMessageId);
    return remove.run() && sqlite3_changes(m_db) == 1;
}

EntityIdToLastModifiedMap ServerDatabase::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return idToLastModifiedMap("SELECT id, last_modified_utc_ms FROM attachment"
                               " WHERE room_id = ?1 AND id BETWEEN ?2 AND ?3 ORDER BY id",
                               roomId, range);
}

Attachment ServerDatabase::findAttachment(qint64 attachmentId)
{
    Statement select(m_db, sql(AttachmentColumns, "WHERE id = ?1"));
    select.bind(1, attachmentId);
    return select.step() == SQLITE_ROW ? readAttachment(select) : Attachment();
}

AttachmentSet ServerDatabase::attachmentsByIds(const FlatSet<qint64> &attachmentIds)
{
    Statement select(m_db, sql(AttachmentColumns, "WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    select.bind(1, idList(attachmentIds));
    return AttachmentSet(readRows(select, readAttachment<Statement>));
}

AttachmentSet ServerDatabase::attachmentsOfTextMessages(const FlatSet<qint64> &textMessageIds)
{
    Statement select(m_db,
                     sql(AttachmentColumns, "WHERE text_message_id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    select.bind(1, idList(textMessageIds));
    return AttachmentSet(readRows(select, readAttachment<Statement>));
}

AttachmentSet ServerDatabase::attachmentsInState(AttachmentState state)
{
    Statement select(m_db, sql(AttachmentColumns, "WHERE state = ?1 ORDER BY id"));
    select.bind(1, qint64(state.value()));
    return AttachmentSet(readRows(select, readAttachment<Statement>));
}

qint64 ServerDatabase::insertAttachment(const Attachment &attachment)
{
    qint64 id = -1;
    const bool ok = transaction([&] {
        {
            Statement next(m_db, "SELECT MAX(COALESCE((SELECT MAX(id) FROM attachment), 0) + 1,"
                                 " COALESCE((SELECT CAST(value AS INTEGER) FROM server_property WHERE name = ?1), 1))");
            next.bind(1, QString::fromLatin1(nextIdPropertyName("attachment")));
            if (next.step() != SQLITE_ROW)
                return false;
            id = next.int64(0);
        }
        Statement insert(m_db, "INSERT INTO attachment (id, text_message_id, room_id, state, file_name, file_size,"
                               " file_checksum, properties, created_utc_ms, last_modified_utc_ms)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        insert.bind(1, id)
            .bind(2, qint64(attachment.textMessageId()))
            .bind(3, qint64(attachment.roomId()))
            .bind(4, qint64(attachment.attachmentState().value()))
            .bind(5, attachment.fileName())
            .bind(6, qint64(attachment.fileSize()))
            .bind(7, attachment.fileChecksum())
            .bind(8, attachment.properties().toByteArray())
            .bind(9, qint64(attachment.createdUtcMillis()))
            .bind(10, qint64(attachment.lastModifiedUtcMillis()));
        if (!insert.run())
            return false;
        Statement store(m_db, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
        store.bind(1, QString::fromLatin1(nextIdPropertyName("attachment"))).bind(2, id + 1);
        return store.run();
    });
    return ok ? id : -1;
}

bool ServerDatabase::updateAttachment(const Attachment &attachment)
{
    Statement update(m_db, "UPDATE attachment SET text_message_id = ?2, state = ?3, file_name = ?4, file_size = ?5,"
                           " file_checksum = ?6, properties = ?7, last_modified_utc_ms = ?8, room_id = ?9"
                           " WHERE id = ?1");
    update.bind(1, qint64(attachment.attachmentId()))
        .bind(2, qint64(attachment.textMessageId()))
        .bind(3, qint64(attachment.attachmentState().value()))
        .bind(4, attachment.fileName())
        .bind(5, qint64(attachment.fileSize()))
        .bind(6, attachment.fileChecksum())
        .bind(7, attachment.properties().toByteArray())
        .bind(8, qint64(attachment.lastModifiedUtcMillis()))
        .bind(9, qint64(attachment.roomId()));
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::deleteAttachment(qint64 attachmentId)
{
    Statement remove(m_db, "DELETE FROM attachment WHERE id = ?1");
    remove.bind(1, attachmentId);
    return remove.run() && sqlite3_changes(m_db) == 1;
}

UserPicture ServerDatabase::findUserPicture(qint64 userId)
{
    Statement select(m_db, "SELECT image, created_utc_ms, last_modified_utc_ms FROM user_picture WHERE user_id = ?1");
    select.bind(1, userId);
    if (select.step() != SQLITE_ROW)
        return UserPicture();
    return UserPicture(userId, select.blob(0), UserPictureProperties(), select.int64(1), select.int64(2));
}

bool ServerDatabase::setUserPicture(const UserPicture &picture)
{
    Statement insert(m_db, "INSERT OR REPLACE INTO user_picture (user_id, image, created_utc_ms, last_modified_utc_ms)"
                           " VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, picture.userId())
        .bind(2, picture.imageData())
        .bind(3, picture.createdUtcMillis())
        .bind(4, picture.lastModifiedUtcMillis());
    return insert.run();
}

bool ServerDatabase::deleteUserPicture(qint64 userId)
{
    Statement remove(m_db, "DELETE FROM user_picture WHERE user_id = ?1");
    remove.bind(1, userId);
    return remove.run();
}

QByteArray ServerDatabase::picturesChecksum(const char *query, const FlatSet<qint64> &ids)
{
    Statement select(m_db, query);
    select.bind(1, idList(ids));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    while (select.step() == SQLITE_ROW) {
        for (const int column : {0, 1}) {
            char bytes[8];
            qToLittleEndian<qint64>(select.int64(column), bytes);
            hash.addData(QByteArrayView(bytes, sizeof bytes));
        }
    }
    return hash.result();
}

QByteArray ServerDatabase::userPicturesChecksum(const FlatSet<qint64> &userIds)
{
    return picturesChecksum("SELECT user_id, last_modified_utc_ms FROM user_picture"
                            " WHERE user_id IN (SELECT value FROM json_each(?1)) ORDER BY user_id",
                            userIds);
}

RoomPicture ServerDatabase::findRoomPicture(qint64 roomId)
{
    Statement select(m_db, "SELECT image, created_utc_ms, last_modified_utc_ms FROM room_picture WHERE room_id = ?1");
    select.bind(1, roomId);
    if (select.step() != SQLITE_ROW)
        return RoomPicture();
    return RoomPicture(roomId, select.blob(0), RoomPictureProperties(), select.int64(1), select.int64(2));
}

bool ServerDatabase::setRoomPicture(const RoomPicture &picture)
{
    Statement insert(m_db, "INSERT OR REPLACE INTO room_picture (room_id, image, created_utc_ms, last_modified_utc_ms)"
                           " VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, qint64(picture.roomId()))
        .bind(2, picture.imageData())
        .bind(3, qint64(picture.createdUtcMillis()))
        .bind(4, qint64(picture.lastModifiedUtcMillis()));
    return insert.run();
}

bool ServerDatabase::deleteRoomPicture(qint64 roomId)
{
    Statement remove(m_db, "DELETE FROM room_picture WHERE room_id = ?1");
    remove.bind(1, roomId);
    return remove.run();
}

QByteArray ServerDatabase::roomPicturesChecksum(const FlatSet<qint64> &roomIds)
{
    return picturesChecksum("SELECT room_id, last_modified_utc_ms FROM room_picture"
                            " WHERE room_id IN (SELECT value FROM json_each(?1)) ORDER BY room_id",
                            roomIds);
}

namespace {

// The next last-modified time of a row: now, or one after the stored time when the clock
// has not moved past it.
constexpr const char *NextLastModified = "MAX(?2, last_modified_utc_ms + 1)";
constexpr const char *NextRoomIdProperty = "next_room_id";

} // namespace

Room ServerDatabase::findRoom(qint64 roomId)
{
    Statement select(m_db, sql(RoomColumns, "WHERE id = ?1"));
    select.bind(1, roomId);
    return select.step() == SQLITE_ROW ? readRoom(select) : Room();
}

Room ServerDatabase::findPrivateRoom(qint64 firstUserId, qint64 secondUserId)
{
    if (firstUserId == secondUserId)
        return Room();
    Statement select(m_db, sql(RoomColumns, "WHERE room_type = ?3 AND id IN (SELECT a.room_id FROM membership AS a"
                                            " JOIN membership AS b ON b.room_id = a.room_id"
                                            " WHERE a.user_id = ?1 AND b.user_id = ?2) ORDER BY id LIMIT 1"));
    select.bind(1, firstUserId).bind(2, secondUserId).bind(3, qint64(RoomType(RoomType::Private).value()));
    return select.step() == SQLITE_ROW ? readRoom(select) : Room();
}

qint64 ServerDatabase::createRoom(RoomType type, const QString &name, const RoomProperties &properties,
                                  const QList<std::pair<qint64, bool>> &members, qint64 nowUtcInMillis)
{
    qint64 roomId = -1;
    const bool ok = transaction([&] {
        // A deleted room's id is never given again: clients may still hold the room.
        {
            Statement next(m_db, "SELECT MAX(COALESCE((SELECT MAX(id) FROM room), 0) + 1,"
                                 " COALESCE((SELECT CAST(value AS INTEGER) FROM server_property WHERE name = ?1), 1))");
            next.bind(1, QString::fromLatin1(NextRoomIdProperty));
            if (next.step() != SQLITE_ROW)
                return false;
            roomId = next.int64(0);
        }
        {
            Statement insert(m_db, "INSERT INTO room (id, name, created_utc_ms, last_modified_utc_ms, room_type,"
                                   " properties) VALUES (?1, ?2, ?3, ?3, ?4, ?5)");
            insert.bind(1, roomId).bind(2, name).bind(3, nowUtcInMillis).bind(4, qint64(type.value()))
                .bind(5, properties.toByteArray());
            if (!insert.run())
                return false;
        }
        {
            Statement store(m_db, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
            store.bind(1, QString::fromLatin1(NextRoomIdProperty)).bind(2, roomId + 1);
            if (!store.run())
                return false;
        }
        for (const auto &[userId, isModerator] : members) {
            UserToRoomRelationProperties relation;
            relation.setModerator(isModerator);
            Statement insert(m_db, "INSERT INTO membership (user_id, room_id, is_moderator, properties)"
                                   " VALUES (?1, ?2, ?3, ?4)");
            insert.bind(1, userId).bind(2, roomId).bind(3, qint64(isModerator ? 1 : 0)).bind(4, relation.toByteArray());
            if (!insert.run())
                return false;
        }
        return true;
    });
    return ok ? roomId : -1;
}

bool ServerDatabase::renameRoom(qint64 roomId, const QString &name, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE room SET name = ?3, last_modified_utc_ms = ") + NextLastModified
                               + " WHERE id = ?1");
    update.bind(1, roomId).bind(2, nowUtcInMillis).bind(3, name);
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::setRoomProperties(qint64 roomId, const RoomProperties &properties, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE room SET properties = ?3, last_modified_utc_ms = ") + NextLastModified
                               + " WHERE id = ?1");
    update.bind(1, roomId).bind(2, nowUtcInMillis).bind(3, properties.toByteArray());
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::deleteRoom(qint64 roomId)
{
    return transaction([&] {
        {
            // The foreign keys take the memberships, messages, attachments and picture along.
            Statement remove(m_db, "DELETE FROM room WHERE id = ?1");
            remove.bind(1, roomId);
            if (!remove.run() || sqlite3_changes(m_db) != 1)
                return false;
        }
        // Its id stays taken.
        Statement store(m_db, "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, MAX(?2,"
                              " COALESCE((SELECT CAST(value AS INTEGER) FROM server_property WHERE name = ?1), 1)))");
        store.bind(1, QString::fromLatin1(NextRoomIdProperty)).bind(2, roomId + 1);
        return store.run();
    });
}

UserToRoomRelation ServerDatabase::findRelation(qint64 userId, qint64 roomId)
{
    Statement select(m_db, "SELECT user_id, room_id, is_moderator, properties FROM membership"
                           " WHERE user_id = ?1 AND room_id = ?2");
    select.bind(1, userId).bind(2, roomId);
    return select.step() == SQLITE_ROW ? readRelation(select) : UserToRoomRelation();
}

bool ServerDatabase::setRelationProperties(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties)
{
    Statement update(m_db, "UPDATE membership SET is_moderator = ?3, properties = ?4 WHERE user_id = ?1 AND room_id = ?2");
    update.bind(1, userId).bind(2, roomId).bind(3, qint64(properties.isModerator() ? 1 : 0)).bind(4, properties.toByteArray());
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::removeMembership(qint64 userId, qint64 roomId)
{
    Statement remove(m_db, "DELETE FROM membership WHERE user_id = ?1 AND room_id = ?2");
    remove.bind(1, userId).bind(2, roomId);
    return remove.run() && sqlite3_changes(m_db) == 1;
}

TextMessage ServerDatabase::lastTopLevelTextMessageOf(qint64 userId, qint64 roomId)
{
    Statement select(m_db, sql(TextMessageColumns,
                               "WHERE room_id = ?1 AND author_id = ?2 AND parent_id = 0 ORDER BY id DESC LIMIT 1"));
    select.bind(1, roomId).bind(2, userId);
    return select.step() == SQLITE_ROW ? readTextMessage(select) : TextMessage();
}

FlatSet<qint64> ServerDatabase::joinAutoAddRooms(qint64 userId)
{
    FlatSet<qint64> joined;
    Statement select(m_db, sql(RoomColumns, "WHERE room_type = ?1 ORDER BY id"));
    select.bind(1, qint64(RoomType(RoomType::Public).value()));
    for (const Room &room : readRows(select, readRoom<Statement>)) {
        if (room.properties().autoAddNewUsersToThisRoom() && !isMember(userId, room.roomId())
            && addMembership(userId, room.roomId(), false))
            joined.insert(room.roomId());
    }
    return joined;
}

FlatSet<qint64> ServerDatabase::attachmentIdsOfRoom(qint64 roomId)
{
    Statement select(m_db, "SELECT id FROM attachment WHERE room_id = ?1 ORDER BY id");
    select.bind(1, roomId);
    return readIds(select);
}

FlatSet<qint64> ServerDatabase::topLevelTextMessageIdsCreatedIn(qint64 roomId, qint64 fromUtcInMillis,
                                                                qint64 toUtcInMillis)
{
    Statement select(m_db, "SELECT id FROM text_message WHERE room_id = ?1 AND parent_id = 0"
                           " AND created_utc_ms BETWEEN ?2 AND ?3 ORDER BY id");
    select.bind(1, roomId).bind(2, fromUtcInMillis).bind(3, toUtcInMillis);
    return readIds(select);
}

qint64 ServerDatabase::deleteTextMessagesWithComments(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds)
{
    qint64 count = 0;
    const bool ok = transaction([&] {
        // Comments first: they point at the top-level messages.
        for (const char *query : {"DELETE FROM text_message WHERE room_id = ?1"
                                  " AND parent_id IN (SELECT value FROM json_each(?2))",
                                  "DELETE FROM text_message WHERE room_id = ?1"
                                  " AND id IN (SELECT value FROM json_each(?2))"}) {
            Statement remove(m_db, query);
            remove.bind(1, roomId).bind(2, idList(topLevelTextMessageIds));
            if (!remove.run())
                return false;
            count += sqlite3_changes(m_db);
        }
        return true;
    });
    return ok ? count : -1;
}

} // namespace ombrix_server_impl

namespace ombrix_server_impl {

namespace {

constexpr const char *NextUserLastModified = "MAX(?2, last_modified_utc_ms + 1)";

} // namespace

bool ServerDatabase::setUserName(qint64 userId, const QString &name, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE user SET name = ?3, last_modified_utc_ms = ") + NextUserLastModified
                               + " WHERE id = ?1");
    update.bind(1, userId).bind(2, nowUtcInMillis).bind(3, name);
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::setUserPasswordHash(qint64 userId, const QString &passwordHash, bool isForcedToChange,
                                         qint64 nowUtcInMillis)
{
    return transaction([&] {
        const User user = findUser(userId);
        if (user.isNull())
            return false;
        UserProperties properties = user.properties();
        properties.setUserForcedToChangeItsPassword(isForcedToChange);
        Statement update(m_db, QByteArray("UPDATE user SET password_hash = ?3, properties = ?4, last_modified_utc_ms = ")
                                   + NextUserLastModified + " WHERE id = ?1");
        update.bind(1, userId).bind(2, nowUtcInMillis).bind(3, passwordHash).bind(4, properties.toByteArray());
        return update.run() && sqlite3_changes(m_db) == 1;
    });
}

bool ServerDatabase::setUserProperties(qint64 userId, const UserProperties &properties, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE user SET properties = ?3, last_modified_utc_ms = ") + NextUserLastModified
                               + " WHERE id = ?1");
    update.bind(1, userId).bind(2, nowUtcInMillis).bind(3, properties.toByteArray());
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::setUserAdministrator(qint64 userId, bool isAdministrator, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE user SET is_administrator = ?3, last_modified_utc_ms = ")
                               + NextUserLastModified + " WHERE id = ?1");
    update.bind(1, userId).bind(2, nowUtcInMillis).bind(3, qint64(isAdministrator ? 1 : 0));
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::setUserStatus(qint64 userId, UserStatus status, qint64 nowUtcInMillis)
{
    Statement update(m_db, QByteArray("UPDATE user SET status = ?3, is_active = ?4, last_modified_utc_ms = ")
                               + NextUserLastModified + " WHERE id = ?1");
    update.bind(1, userId).bind(2, nowUtcInMillis).bind(3, qint64(status.value()))
        .bind(4, qint64(status == UserStatus::Active ? 1 : 0));
    return update.run() && sqlite3_changes(m_db) == 1;
}

bool ServerDatabase::setWebApiAccessTokenHash(qint64 userId, const QByteArray &tokenHash)
{
    Statement update(m_db, "UPDATE user SET web_api_token_hash = ?2 WHERE id = ?1");
    update.bind(1, userId).bind(2, tokenHash);
    return update.run() && sqlite3_changes(m_db) == 1;
}

QByteArray ServerDatabase::webApiAccessTokenHash(qint64 userId)
{
    Statement select(m_db, "SELECT web_api_token_hash FROM user WHERE id = ?1");
    select.bind(1, userId);
    return select.step() == SQLITE_ROW ? select.blob(0) : QByteArray();
}

} // namespace ombrix_server_impl
