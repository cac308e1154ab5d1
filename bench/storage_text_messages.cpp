// Text messages through the store's data-access objects against hand-written SQLite
// statements doing the same work (same schema, pragmas, bindings and row decoding) in
// the same run: 100,000 inserts in one transaction, and the newest page of 50 of one
// room out of 1,000,000 messages in 10 rooms.
#include "RoomDao.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Runs two pairs of benchmarks, each setting the store against a raw connection on a database made
// by the same newStore(). The insert pair starts every iteration with a new file and creates its
// messages inside the timed part on both sides, so that cost weighs equally. The page pair only
// reads, and shares the single file that largeDatabase() fills on first use. A failed SQLite call
// passed to check(), or a page of the wrong size, aborts the whole program, so no figure is
// printed for work that was not done.
constexpr int kInsertCount = 100000;
constexpr int kLargeCount = 1000000;
constexpr int kRooms = 10;
constexpr int kPage = 50;

// Passed both when newStore() creates a file and when the page benchmark opens the large one
// again, so the two must stay equal.
const QByteArray kKey(32, '\x5a');

TextMessage makeMessage(qint64 id, qint64 roomId)
{
    // Built once; each message then shares the string's data, which keeps text construction small
    // within the timed insert loops.
    static const QString text = QStringLiteral("A text message of ordinary length, with ünïcode and a few words more.");
    return TextMessage(id, 1, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 1700000000000 + id, 1700000000000 + id);
}

std::unique_ptr<StorageImpl> newStore(const QString &path)
{
    auto storage = std::make_unique<StorageImpl>(path, kKey, nullptr);
    storage->userDao()->insertOrReplaceUser(
        User(1, QStringLiteral("bench"), QStringLiteral("h"), UserStatus::Active, false, UserProperties(), 1, 1));
    // Room ids run from 1 to 10, matching the id % kRooms + 1 used by the insert loops, and user 1
    // above is the author of every message.
    for (int room = 1; room <= kRooms; ++room)
        storage->roomDao()->insertOrReplaceRoom(
            Room(room, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
    // Lets the store commit these rows now, so they do not become part of the transaction that a
    // caller goes on to time.
    QCoreApplication::processEvents();
    return storage;
}

// The expected code is a parameter because success differs by call: SQLITE_OK for opening,
// preparing and executing, SQLITE_DONE for a finished insert.
void check(int result, int expected, sqlite3 *db)
{
    if (result != expected) {
        fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The column order here fixes the parameter numbers 1 to 10 in rawInsert(); change both together.
const char kInsertSql[] =
    "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
    "TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?)";

void rawInsert(sqlite3 *db, sqlite3_stmt *insert, const TextMessage &m)
{
    const QByteArray text = m.text().toUtf8();
    const QByteArray properties = m.properties().toByteArray();
    sqlite3_bind_int64(insert, 1, m.textMessageId());
    sqlite3_bind_int64(insert, 2, m.userId());
    sqlite3_bind_int64(insert, 3, m.roomId());
    sqlite3_bind_int64(insert, 4, m.parentTextMessageId());
    sqlite3_bind_int(insert, 5, int(m.textMessageType().value()));
    sqlite3_bind_int(insert, 6, int(m.textMarkupType().value()));
    // SQLITE_TRANSIENT has SQLite take its own copy, so the buffer need not outlive the call.
    sqlite3_bind_blob(insert, 7, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    // A blob of length zero keeps the column an empty value rather than NULL.
    if (properties.isEmpty())
        sqlite3_bind_zeroblob(insert, 8, 0);
    else
        sqlite3_bind_blob(insert, 8, properties.constData(), int(properties.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 9, m.createdUtcMillis());
    sqlite3_bind_int64(insert, 10, m.lastModifiedUtcMillis());
    check(sqlite3_step(insert), SQLITE_DONE, db);
    // Readies the statement for the next row's bindings, so callers can pass the same one
    // repeatedly.
    sqlite3_reset(insert);
}

// A raw connection set up as the store sets its own up.
sqlite3 *openRaw(const QString &path)
{
    // The flags leave out SQLITE_OPEN_CREATE, so a missing file is an error: newStore() must have
    // made it before this is called.
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_PRIVATECACHE, nullptr),
          SQLITE_OK, db);
    // Foreign key checking belongs to the connection and is not remembered in the file; SQLite
    // ignores the setting inside a transaction, so it is made straight after opening.
    check(sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr),
          SQLITE_OK, db);
    return db;
}

void BM_InsertThroughDao(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<StorageImpl> storage = newStore(dir.filePath(QStringLiteral("database_v9.db")));
        TextMessageDao *dao = storage->textMessageDao();
        state.ResumeTiming();
        // Ids 1, 2, ... 10 go to rooms 2, 3, ... 1, so the inserts move from room to room and each
        // room ends up with 10,000 messages.
        for (int id = 1; id <= kInsertCount; ++id)
            dao->insertTextMessage(makeMessage(id, id % kRooms + 1));
        QCoreApplication::processEvents(); // the turn's commit
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInsertCount);
}

void BM_InsertRawBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("database_v9.db"));
        // The store is destroyed at once, leaving the file to the raw connection opened next.
        newStore(path).reset(); // the same schema and rows
        sqlite3 *db = openRaw(path);
        sqlite3_stmt *insert = nullptr;
        check(sqlite3_prepare_v3(db, kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr), SQLITE_OK, db);
        state.ResumeTiming();
        // Matches the single transaction of the other side; both it and the COMMIT below lie
        // within the timed part.
        check(sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr), SQLITE_OK, db);
        for (int id = 1; id <= kInsertCount; ++id)
            rawInsert(db, insert, makeMessage(id, id % kRooms + 1));
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, db);
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInsertCount);
}

// One database of 1,000,000 messages for both page readers.
const QString &largeDatabase()
{
    // Static, so the directory lasts until the program exits. It is declared before the path
    // because the path's initializer uses it.
    static QTemporaryDir dir;
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the static initializer fills the million rows only on the first call.
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("database_v9.db"));
        newStore(p).reset();
        sqlite3 *db = openRaw(p);
        sqlite3_stmt *insert = nullptr;
        check(sqlite3_prepare_v2(db, kInsertSql, -1, &insert, nullptr), SQLITE_OK, db);
        check(sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr), SQLITE_OK, db);
        for (int id = 1; id <= kLargeCount; ++id)
            rawInsert(db, insert, makeMessage(id, id % kRooms + 1));
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, db);
        sqlite3_finalize(insert);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void BM_NewestPageThroughDao(benchmark::State &state)
{
    // The store is opened, and if need be the large database filled, before the loop, so only the
    // page reads are timed.
    StorageImpl storage(largeDatabase(), kKey, nullptr);
    TextMessageDao *dao = storage.textMessageDao();
    for (auto _ : state) {
        const TextMessageSet page = dao->selectLatestTextMessagesInRoom(3, 0, kPage);
        // Each room holds 100,000 messages, so a full page is certain unless the query or the data
        // is wrong; a short page would make the read look faster.
        if (page.size() != kPage)
            std::abort();
        benchmark::DoNotOptimize(page);
    }
}

void BM_NewestPageRawBaseline(benchmark::State &state)
{
    sqlite3 *db = openRaw(largeDatabase());
    sqlite3_stmt *select = nullptr;
    // Prepared once outside the loop. The descending order makes LIMIT keep the newest rows: room
    // 3 holds ids 2, 12, ... 999992, and its page of 50 covers 999992 down to 999502.
    check(sqlite3_prepare_v3(db,
                             "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? ORDER BY "
                             "TEXT_MESSAGE_ID DESC LIMIT ?",
                             -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr),
          SQLITE_OK, db);
    for (auto _ : state) {
        sqlite3_bind_int64(select, 1, 3);
        sqlite3_bind_int64(select, 2, 0);
        sqlite3_bind_int(select, 3, kPage);
        QList<TextMessage> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Copies the column, because SQLite's pointer is valid only until the next step or
            // reset. It returns a null pointer for an empty blob, hence the separate branch.
            const auto bytes = [select](int column) {
                const int size = sqlite3_column_bytes(select, column);
                return size > 0 ? QByteArray(static_cast<const char *>(sqlite3_column_blob(select, column)), size)
                                : QByteArray();
            };
            // Result columns count from 0, bound parameters from 1. SELECT * follows the table's
            // own column order, which this decoding relies on.
            rows.append(TextMessage(sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1),
                                    sqlite3_column_int64(select, 2), sqlite3_column_int64(select, 3),
                                    TextMessageType::fromInt(sqlite3_column_int(select, 4)),
                                    TextMarkupType::fromInt(sqlite3_column_int(select, 5)),
                                    QString::fromUtf8(bytes(6)), TextMessageProperties::fromByteArray(bytes(7)),
                                    sqlite3_column_int64(select, 8), sqlite3_column_int64(select, 9)));
        }
        sqlite3_reset(select);
        // Rows arrive newest first; this turns them round to ascending ids, 999502 to 999992,
        // before the set is built.
        std::reverse(rows.begin(), rows.end());
        const TextMessageSet page(rows);
        if (page.size() != kPage)
            std::abort();
        benchmark::DoNotOptimize(page);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

} // namespace

// The insert pair has a fixed count, 5 x 100,000 rows a side, as every iteration needs a new
// database. The page pair leaves the count to the library.
BENCHMARK(BM_InsertThroughDao)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertRawBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NewestPageThroughDao)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewestPageRawBaseline)->Unit(benchmark::kMicrosecond);

// The store commits on a timer, so the benchmarks run with an application object; a
// widget application, so that the store switches to write-ahead logging as it does in
// the client.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows; anything left over, such as a mistyped one,
    // ends the program before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
