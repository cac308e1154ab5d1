/*
 * Opens the SQLite file, steps its schema up to the current version, and answers the two questions
 * that need several repositories. Opening runs createSchema() before watchRoomChanges(), since the
 * temporary triggers can only be made on tables that exist. From then on a changed message or
 * attachment row fires a trigger, the trigger calls roomChanged(), and that tells the checksum
 * cache which room is affected. summaryChecksum() depends on this chain: it takes a cached value
 * as current and computes only on a miss. usersToRoomsChart() keeps nothing between calls.
 */
#include "impl/ServerDatabase.h"

#include <QDebug>

#include <sqlite3.h>

#include <initializer_list>
#include <iterator>

namespace ombrix_server_impl {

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
// A new schema version needs both a new entry at the end and a higher SchemaVersion. Six entries,
// at index 0 to 5, lead from version 0 to version 6. Existing entries must stay as they are,
// because files already past them never run them again.
static_assert(std::size(SchemaSteps) == ServerDatabase::SchemaVersion);

// Reports each changed row of text_message (kind 0) and attachment (kind 1) by its room.
void roomChanged(sqlite3_context *context, int, sqlite3_value **values)
{
    // The user data is the cache pointer that watchRoomChanges() registered with the function.
    auto *cache = static_cast<SummaryChecksumCache *>(sqlite3_user_data(context));
    // The first argument is cast straight to Kind, so the 0 and 1 written in the trigger texts
    // must agree with the values of that enum.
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

// The connection, the first base, is built before the repositories that keep it.
ServerDatabase::ServerDatabase()
    : ServerPropertyRepository(connection())
    , UserRepository(connection())
    , RoomRepository(connection())
    , TextMessageRepository(connection())
    , AttachmentRepository(connection())
    , PictureRepository(connection())
{
}

ServerDatabase::~ServerDatabase()
{
    // Closes while all the bases still exist; the connection, as the first base, is the last of
    // them to be destroyed.
    close();
}

bool ServerDatabase::open(const QString &filePath, QString *errorText)
{
    // The triggers come after the schema steps, so rows rewritten by a step are not reported to
    // the cache. If either part returns false, so does the callback.
    return openFile(filePath, errorText, [this] { return createSchema() && watchRoomChanges(); });
}

bool ServerDatabase::createSchema()
{
    qint64 current = 0;
    {
        // The inner block ends the statement before the schema is altered. A new SQLite file
        // reports user_version 0 and therefore runs through all the steps.
        SqlStatement version(*this, "PRAGMA user_version");
        if (!version.hasRow())
            return false;
        current = version.int64(0);
    }
    if (current == SchemaVersion)
        return true;
    // A file with a higher version than this code knows is refused, because there are no steps
    // that lead back. It also keeps the index into SchemaSteps within range.
    if (current < 0 || current > SchemaVersion) {
        qCritical() << "Database schema version" << current << "is not" << SchemaVersion;
        return false;
    }
    // The remaining steps and the new version number share one transaction, so that a file is not
    // left between two versions. A file at version 4 runs entries 4 and 5 and is then marked 6.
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

bool ServerDatabase::watchRoomChanges()
{
    // SQLITE_DIRECTONLY keeps schema stored in the file from calling this function. SQLite only
    // borrows the cache pointer, as no destructor is passed, so the cache must stay alive as long
    // as the connection can run statements.
    if (sqlite3_create_function_v2(handle(), "ombrix_room_changed", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   &summaryChecksums(), roomChanged, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    // Temporary triggers fire only for changes made through this connection. An update reports the
    // old and the new room: a message moved from room 3 to room 5 reports both, and one edited in
    // place reports its room twice.
    for (const char *trigger : RoomChangeTriggers) {
        if (!exec(trigger))
            return false;
    }
    return true;
}

QByteArray ServerDatabase::summaryChecksum(SummaryChecksumCache::Kind kind, qint64 roomId, int perPage)
{
    // The test is on the optional, not on its content, so even an empty checksum would count as a
    // hit. perPage is part of the lookup because other page sizes give other checksums.
    if (const std::optional<QByteArray> cached = summaryChecksums().find(kind, roomId, perPage))
        return *cached;
    // Every kind other than TextMessages is treated as attachments here, so a third kind would
    // need its own branch.
    const EntityIdToLastModifiedMap map = kind == SummaryChecksumCache::Kind::TextMessages
        ? textMessageIdToLastModifiedMap(roomId, EntityIdRange())
        : attachmentIdToLastModifiedMap(roomId, EntityIdRange());
    // The checksum rests on ids and modification times alone, so a changed row shows in it only
    // through one of these.
    const QByteArray checksum = map.paginate(perPage).calculateChecksum();
    summaryChecksums().store(kind, roomId, perPage, checksum);
    return checksum;
}

UsersToRoomsChart ServerDatabase::usersToRoomsChart(qint64 targetUserId)
{
    const User target = findUser(targetUserId);
    // These room ids bound the whole answer: the rooms, the relations and, for a user who is not
    // an administrator, the users too.
    const FlatSet<qint64> roomIds = roomIdsOfUser(targetUserId);
    UserSet users;
    // An unknown user falls into the other branch. An administrator gets all users, but still only
    // the rooms and relations of the rooms joined.
    if (!target.isNull() && target.isAdmin()) {
        users = allUsers();
    } else {
        FlatSet<qint64> userIds = userIdsMetInRooms(roomIds);
        // Adds the user's own id, so that someone who is in no room still appears in the chart.
        // The set absorbs it if the id was already met in a room.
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

} // namespace ombrix_server_impl
