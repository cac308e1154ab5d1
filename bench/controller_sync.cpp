// A first synchronisation of 100,000 text messages in 50 rooms into an empty profile:
// the controller over real TLS on loopback from a server answering from memory, against
// a bulk insert of the same rows with raw SQLite.
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "sync/ScriptedSyncServer.h"

#include "TextMessageEngine.h"

#include "RatioReporter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <string>

using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;

namespace {

constexpr int MessageCount = 100000;
constexpr int RoomCount = 50;

TextMessage benchMessage(qint64 id)
{
    const qint64 roomId = id % RoomCount + 1;
    return TextMessage(id, 8, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("message %1 of the benchmark, a line of ordinary length").arg(id),
                       TextMessageProperties(), 1700000000000 + id, 1700000000000 + id);
}

void fillServer(ScriptedSyncServer &server)
{
    server.addUser(User(ScriptedSyncServer::MyUserId, QStringLiteral("alice"), QString(), UserStatus::Active, false,
                        UserProperties(), 1000, 1000));
    server.addUser(User(8, QStringLiteral("bob"), QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
    for (qint64 roomId = 1; roomId <= RoomCount; ++roomId) {
        server.addRoom(Room(roomId, RoomType::Public, QStringLiteral("room %1").arg(roomId), RoomProperties(), 1000,
                            1000),
                       UserToRoomRelationSet({UserToRoomRelation(7, roomId, UserToRoomRelationProperties()),
                                              UserToRoomRelation(8, roomId, UserToRoomRelationProperties())}));
    }
    for (qint64 id = 1; id <= MessageCount; ++id)
        server.putTextMessage(benchMessage(id));
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_FirstSyncThroughController(benchmark::State &state)
{
    ScriptedSyncServer server;
    if (!server.isListening()) {
        state.SkipWithError("server not listening");
        return;
    }
    fillServer(server);
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
        state.ResumeTiming();
        if (!client->loginAndSync(600000))
            state.SkipWithError("sync did not finish");
        state.PauseTiming();
        if (client->engine()->textMessageEngine()->textMessageCount() != MessageCount)
            state.SkipWithError("messages missing");
        client.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
    state.counters["peak_rss_MiB"] = double(peakRssKiB()) / 1024.0;
}
BENCHMARK(BM_FirstSyncThroughController)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_RawSqliteBulkInsert(benchmark::State &state)
{
    std::vector<TextMessage> messages;
    messages.reserve(MessageCount);
    for (qint64 id = 1; id <= MessageCount; ++id)
        messages.push_back(benchMessage(id));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("raw.db")).toUtf8();
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE text_message (id INTEGER PRIMARY KEY, user_id INTEGER, room_id INTEGER,"
                     " parent_id INTEGER, type INTEGER, markup INTEGER, text TEXT, properties BLOB,"
                     " created INTEGER, last_modified INTEGER);"
                     "CREATE INDEX text_message_room ON text_message (room_id, id);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO text_message VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
        for (const TextMessage &m : messages) {
            const QByteArray text = m.text().toUtf8();
            sqlite3_bind_int64(insert, 1, m.textMessageId());
            sqlite3_bind_int64(insert, 2, m.userId());
            sqlite3_bind_int64(insert, 3, m.roomId());
            sqlite3_bind_int64(insert, 4, m.parentTextMessageId());
            sqlite3_bind_int(insert, 5, int(m.textMessageType().value()));
            sqlite3_bind_int(insert, 6, int(m.textMarkupType().value()));
            sqlite3_bind_text(insert, 7, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_null(insert, 8);
            sqlite3_bind_int64(insert, 9, m.createdUtcMillis());
            sqlite3_bind_int64(insert, 10, m.lastModifiedUtcMillis());
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_RawSqliteBulkInsert)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    RatioReporter reporter("controller sync / raw SQLite insert", "BM_FirstSyncThroughController/iterations:2/real_time",
                           "BM_RawSqliteBulkInsert/iterations:2/real_time");
    return reporter.run(argc, argv);
}
