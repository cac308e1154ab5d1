// A first synchronisation of 100,000 text messages in 50 rooms into an empty profile: the
// controller over real TLS on loopback from a server answering from memory in a process of
// its own, against raw SQLite writing the same rows into the client's schema with one
// commit per bundle the server sends. Reports the client's peak resident memory, and the
// longest turn of the client's event loop during the synchronisation against the longest
// turn of the same loop left idle for as long in the same run (the machine's own noise):
// a turn over 16 ms is a frame the interface misses.
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "sync/ScriptedSyncServer.h"

#include "RoomDao.h"
#include "StorageImpl.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

#include "RatioReporter.h"

#include "testkit/TempHome.h"

#include "LoopTurns.h"
#include "ScriptedServerProcess.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <memory>

using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;

namespace {

constexpr int MessageCount = 100000;
constexpr int RoomCount = 50;
constexpr qint64 AuthorId = 8;

TextMessage benchMessage(qint64 id)
{
    const qint64 roomId = id % RoomCount + 1;
    TextMessageProperties properties;
    properties.textMessageReadTimestampsRef().insert(AuthorId, 1700000000000 + id);
    return TextMessage(id, AuthorId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("message %1 of the benchmark, a line of ordinary length").arg(id), properties,
                       1700000000000 + id, 1700000000000 + id);
}

User benchUser(qint64 id, const QString &name)
{
    return User(id, name, QString(), UserStatus::Active, false, UserProperties(), 1000, 1000);
}

Room benchRoom(qint64 id)
{
    return Room(id, RoomType::Public, QStringLiteral("room %1").arg(id), RoomProperties(), 1000, 1000);
}

void fillServer(ScriptedSyncServer &server)
{
    server.addUser(benchUser(ScriptedSyncServer::MyUserId, QStringLiteral("alice")));
    server.addUser(benchUser(AuthorId, QStringLiteral("bob")));
    for (qint64 roomId = 1; roomId <= RoomCount; ++roomId) {
        server.addRoom(benchRoom(roomId),
                       UserToRoomRelationSet(
                           {UserToRoomRelation(ScriptedSyncServer::MyUserId, roomId, UserToRoomRelationProperties()),
                            UserToRoomRelation(AuthorId, roomId, UserToRoomRelationProperties())}));
    }
    for (qint64 id = 1; id <= MessageCount; ++id)
        server.putTextMessage(benchMessage(id));
}

std::unique_ptr<bench::ScriptedServerProcess> g_serverProcess; // stopped by main after the run

bench::ScriptedServerProcess &serverProcess()
{
    if (!g_serverProcess)
        g_serverProcess = std::make_unique<bench::ScriptedServerProcess>();
    return *g_serverProcess;
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_FirstSyncThroughController(benchmark::State &state)
{
    bench::ScriptedServerProcess &server = serverProcess();
    if (!server.isListening()) {
        state.SkipWithError("server not listening");
        return;
    }
    int bundleCount = 0;
    bench::LoopTurnReport turns;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
        bundleCount = 0;
        QObject context;
        QObject::connect(client->network(), &Network::networkMessage, &context,
                         [&](const client_server_protocol::NetworkMessage &message) {
                             if (message.type() == client_server_protocol::NetworkMessageType::TextMessageBundleResponse)
                                 ++bundleCount;
                         });
        state.ResumeTiming();
        bench::LoopTurns sync;
        const bool isSynced = client->loginAndWaitForFirstSync(600000);
        sync.stop();
        if (!isSynced)
            state.SkipWithError("sync did not finish");
        state.PauseTiming();
        if (client->engine()->textMessageEngine()->textMessageCount() != MessageCount)
            state.SkipWithError("messages missing");
        turns.add(sync, bench::idleLongestTurnNanos(sync.elapsedMillis()));
        client.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
    state.counters["bundles"] = double(bundleCount);
    turns.report(state);
    // The client alone: the server runs in another process.
    state.counters["peak_rss_MiB"] = double(peakRssKiB()) / 1024.0;
}
BENCHMARK(BM_FirstSyncThroughController)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A database with the client's schema, indexes and rows the messages refer to.
void createClientDatabase(const QString &path)
{
    StorageImpl storage(path, QByteArray(32, 'k'), nullptr);
    storage.userDao()->insertOrReplaceUser(benchUser(ScriptedSyncServer::MyUserId, QStringLiteral("alice")));
    storage.userDao()->insertOrReplaceUser(benchUser(AuthorId, QStringLiteral("bob")));
    for (qint64 roomId = 1; roomId <= RoomCount; ++roomId) {
        storage.roomDao()->insertOrReplaceRoom(benchRoom(roomId));
        for (qint64 userId : {ScriptedSyncServer::MyUserId, AuthorId})
            storage.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
                UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
    QCoreApplication::processEvents(); // the turn's commit
}

// The bundles the server sends to an empty client, in order, cut by the same server code.
QList<QList<TextMessage>> serverBundles()
{
    ScriptedSyncServer server;
    fillServer(server);
    QMap<qint64, qint64> minIds;
    for (qint64 roomId = 1; roomId <= RoomCount; ++roomId)
        minIds.insert(roomId, 0);
    QList<QList<TextMessage>> bundles;
    for (;;) {
        const QList<TextMessage> bundle = server.bundle(minIds);
        if (bundle.isEmpty())
            return bundles;
        for (const TextMessage &message : bundle)
            minIds[message.roomId()] = message.textMessageId() + 1;
        bundles.append(bundle);
    }
}

void BM_RawSqliteInsertPerBundle(benchmark::State &state)
{
    const QList<QList<TextMessage>> bundles = serverBundles();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("raw.db"));
        createClientDatabase(path);
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
                           "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
                           "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (const QList<TextMessage> &bundle : bundles) {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const TextMessage &m : bundle) {
                const QByteArray text = m.text().toUtf8();
                const QByteArray properties = m.properties().toByteArray();
                sqlite3_bind_int64(insert, 1, m.textMessageId());
                sqlite3_bind_int64(insert, 2, m.userId());
                sqlite3_bind_int64(insert, 3, m.roomId());
                sqlite3_bind_int64(insert, 4, m.parentTextMessageId());
                sqlite3_bind_int(insert, 5, int(m.textMessageType().value()));
                sqlite3_bind_int(insert, 6, int(m.textMarkupType().value()));
                sqlite3_bind_text(insert, 7, text.constData(), int(text.size()), SQLITE_STATIC);
                sqlite3_bind_blob(insert, 8, properties.constData(), int(properties.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 9, m.createdUtcMillis());
                sqlite3_bind_int64(insert, 10, m.lastModifiedUtcMillis());
                if (sqlite3_step(insert) != SQLITE_DONE)
                    state.SkipWithError("insert failed");
                sqlite3_reset(insert);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
    state.counters["bundles"] = double(bundles.size());
}
BENCHMARK(BM_RawSqliteInsertPerBundle)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (bench::isServeRun(argc, argv))
        return bench::serveScriptedSync(argc, argv, fillServer);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The server's CA certificate goes into the user's folders: a temporary home.
    testkit::TempHome home;
    // A widget application, as the client is: its database runs in WAL mode.
    QApplication application(argc, argv);
    RatioReporter reporter("controller sync / raw SQLite insert", "BM_FirstSyncThroughController/iterations:2/real_time",
                           "BM_RawSqliteInsertPerBundle/iterations:2/real_time");
    const int result = reporter.run(argc, argv);
    g_serverProcess.reset();
    return result;
}
