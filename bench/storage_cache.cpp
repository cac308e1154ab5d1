// Inserting text messages through the storage cache, against plain SQLite inserts of the
// same rows into the same schema in one transaction as the baseline.
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// Measures how long 100,000 message rows take to reach a SQLite file by two routes, and reports
// each as rows per second. rows() builds the messages once and both benchmarks share them, while
// createDatabase() lays down a new file for each iteration, so neither route meets rows left by
// the previous one. Preparing and closing the database run with the timer paused; inserting and
// committing run with it on. The application object made in main() has to exist first, because the
// cached route commits from the event loop.
constexpr int MessageCount = 100000;
constexpr int UserCount = 10;
constexpr int RoomCount = 10;

QByteArray sealingKey()
{
    return QByteArray(32, 'k');
}

TextMessage messageOfRow(qint64 id)
{
    // Adding 1 keeps the ids within 1 to 10, the users and rooms that createDatabase() inserts.
    // For id 12 both remainders are 2, so user 3 writes in room 3; as the two counts are equal,
    // the user and room ids agree in every row.
    const qint64 userId = id % UserCount + 1;
    TextMessageProperties properties;
    // The author is entered as a reader, so the properties that both routes have to store are not
    // empty.
    properties.textMessageReadTimestampsRef().insert(userId, 1700000000000 + id);
    return TextMessage(id, userId, id % RoomCount + 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("message %1 of the benchmark, a line of ordinary length").arg(id), properties,
                       1700000000000 + id, 1700000000000 + id);
}

// A database with the client's schema, its users, rooms and memberships; every user in every room.
void createDatabase(const QString &path)
{
    // A local object, so the store is destroyed on return and callers can open the same path again
    // with their own connection.
    StorageImpl storage(path, sealingKey(), nullptr);
    for (int userId = 1; userId <= UserCount; ++userId)
        storage.userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                    QStringLiteral("hash"), UserStatus::Active, false,
                                                    UserProperties(), 1, 1));
    // Users are already in place here, and each room goes in before its memberships, so a
    // membership refers only to rows inserted earlier. The result is 10 x 10 = 100 memberships.
    for (int roomId = 1; roomId <= RoomCount; ++roomId) {
        storage.roomDao()->insertOrReplaceRoom(
            Room(roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), RoomProperties(), 1, 1));
        for (int userId = 1; userId <= UserCount; ++userId)
            storage.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
                UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
}

const std::vector<TextMessage> &rows()
{
    static const std::vector<TextMessage> messages = [] {
        std::vector<TextMessage> result;
        result.reserve(MessageCount);
        for (qint64 id = 1; id <= MessageCount; ++id)
            result.push_back(messageOfRow(id));
        return result;
    }();
    return messages;
}

void BM_InsertThroughStorageCache(benchmark::State &state)
{
    // Fetched ahead of the loop, so that building the messages on the first call stays out of the
    // measured time.
    const std::vector<TextMessage> &messages = rows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("local.db"));
        createDatabase(path);
        std::unique_ptr<StorageCache> cache(
            StorageCache::createImpl(new StorageImpl(path, sealingKey(), nullptr), nullptr));
        TextMessageDao *dao = cache->textMessageDao();
        // As in a running client: the own user's unread summary and the room maps are held.
        dao->unreadTextMessagesSummaryByUserId(1);
        for (int roomId = 1; roomId <= RoomCount; ++roomId)
            dao->textMessageIdToLastModifiedMap(roomId);
        state.ResumeTiming();

        for (const TextMessage &message : messages)
            dao->insertTextMessage(message);
        // The turn's transaction commits on the next event loop turn.
        QCoreApplication::processEvents();

        state.PauseTiming();
        // User 2 was not asked for before the inserts, unlike user 1. DoNotOptimize() keeps the
        // compiler from dropping the otherwise unused result.
        benchmark::DoNotOptimize(dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessagesTotalCount());
        // Destroyed here rather than at the end of the scope, so that it happens while the timer
        // is paused and before the temporary directory is removed.
        cache.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_InsertThroughStorageCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertRawSqlite(benchmark::State &state)
{
    const std::vector<TextMessage> &messages = rows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("local.db"));
        createDatabase(path);
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        // SQLite keeps this setting per connection, so it has to be made again here; with it on,
        // each insert also pays for checking its references.
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
                           "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
                           "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        state.ResumeTiming();

        // Without an explicit transaction SQLite would commit after every single insert, which
        // would measure 100,000 commits instead of one.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const TextMessage &message : messages) {
            const QByteArray text = message.text().toUtf8();
            const QByteArray properties = message.properties().toByteArray();
            sqlite3_bind_int64(insert, 1, message.textMessageId());
            sqlite3_bind_int64(insert, 2, message.userId());
            sqlite3_bind_int64(insert, 3, message.roomId());
            sqlite3_bind_int64(insert, 4, message.parentTextMessageId());
            sqlite3_bind_int(insert, 5, int(message.textMessageType().value()));
            sqlite3_bind_int(insert, 6, int(message.textMarkupType().value()));
            // SQLITE_STATIC makes SQLite read the caller's buffer without copying it, so text and
            // properties must stay alive and unchanged until the step below has run.
            sqlite3_bind_blob(insert, 7, text.constData(), int(text.size()), SQLITE_STATIC);
            sqlite3_bind_blob(insert, 8, properties.constData(), int(properties.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 9, message.createdUtcMillis());
            sqlite3_bind_int64(insert, 10, message.lastModifiedUtcMillis());
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // A statement that has been stepped must be reset before it accepts new bindings for
            // the next row.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        state.PauseTiming();
        // The statement goes first: sqlite3_close() refuses to close a connection that still has
        // an unfinalized statement.
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_InsertRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Only a default: a platform already chosen in the environment is kept. It must be set before
    // QApplication is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The store's transactions commit from a timer, which needs the application object; a
    // widget application, as the client is, so the database runs in WAL mode.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
