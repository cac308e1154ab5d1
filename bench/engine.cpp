// Applying incoming text messages and their attachments' records through the engine, with
// its checks and events, against writing the same rows through the storage cache's DAOs.
#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "EngineEvent.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/EngineImpl.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int MessageCount = 100000;
// Every user is a member of every room, so any pairing of author and room below is valid. With
// both counts at 10, a message's user id and room id come out equal.
constexpr int UserCount = 10;
constexpr int RoomCount = 10;
// Attachment ids run from 10,000,001 to 10,100,000, well clear of the message ids.
constexpr qint64 FirstAttachmentId = 10000000;

// One key for both openings of a profile: the database is filled under it and then reopened with
// it.
QByteArray sealingKey()
{
    return QByteArray(32, 'k');
}

// A message and the attachment that refers to it, kept together so that both benchmarks write them
// in the same alternating order.
struct Row
{
    TextMessage textMessage;
    Attachment attachment;
};

// Built on the first call and shared afterwards, so both benchmarks get identical input. They call
// it before their loops, which keeps the building untimed. Message 25, for example, has user 6 and
// room 6, and its attachment has id 10,000,025, name file25.pdf and size 1,025.
const std::vector<Row> &rows()
{
    static const std::vector<Row> result = [] {
        std::vector<Row> rows;
        rows.reserve(MessageCount);
        for (qint64 id = 1; id <= MessageCount; ++id) {
            const qint64 userId = id % UserCount + 1;
            const qint64 roomId = id % RoomCount + 1;
            TextMessageProperties properties;
            // The author is entered as having read the message at the moment it was created.
            properties.textMessageReadTimestampsRef().insert(userId, 1700000000000 + id);
            rows.push_back(
                {TextMessage(id, userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                             QStringLiteral("message %1 of the benchmark, a line of ordinary length").arg(id),
                             properties, 1700000000000 + id, 1700000000000 + id),
                 Attachment(FirstAttachmentId + id, id, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
                            QStringLiteral("file%1.pdf").arg(id), 1000 + id, QByteArray(20, 'c'),
                            AttachmentProperties(), 1700000000000 + id, 1700000000000 + id)});
        }
        return rows;
    }();
    return result;
}

// A profile database with users, rooms and memberships (every user in every room),
// opened as the client opens it: the SQL storage wrapped in the storage cache.
StorageCache *openPreparedStorage(const QString &path)
{
    {
        // This storage lives only in the inner scope, so it is gone before the same file is opened
        // again below.
        StorageImpl storage(path, sealingKey(), nullptr);
        for (int userId = 1; userId <= UserCount; ++userId)
            storage.userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                        QStringLiteral("hash"), UserStatus::Active, false,
                                                        UserProperties(), 1, 1));
        for (int roomId = 1; roomId <= RoomCount; ++roomId) {
            storage.roomDao()->insertOrReplaceRoom(
                Room(roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), RoomProperties(), 1, 1));
            // Relations come last, once the users and the room they name are stored.
            for (int userId = 1; userId <= UserCount; ++userId)
                storage.userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
                    UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        }
        // The commit comes from a timer, so the event loop has to turn before the storage is
        // destroyed.
        QCoreApplication::processEvents();
    }
    StorageCache *cache = StorageCache::createImpl(new StorageImpl(path, sealingKey(), nullptr), nullptr);
    // As in a running client: the own user's unread summary and the room maps are held.
    cache->textMessageDao()->unreadTextMessagesSummaryByUserId(1);
    // The returned maps are dropped; the calls are made for what they leave in the cache. Both
    // benchmarks start from this state, so keeping it up to date costs both sides alike.
    for (int roomId = 1; roomId <= RoomCount; ++roomId) {
        cache->textMessageDao()->textMessageIdToLastModifiedMap(roomId);
        cache->attachmentDao()->attachmentIdToLastModifiedMap(roomId);
    }
    return cache;
}

void BM_ApplyThroughEngine(benchmark::State &state)
{
    const std::vector<Row> &input = rows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // Declared after the directory, so the engine goes first and the database file is not
        // removed under it.
        std::unique_ptr<Engine> engine(
            new engine_impl::EngineImpl(openPreparedStorage(dir.filePath(QStringLiteral("local.db"))), nullptr));
        qint64 eventCount = 0;
        // Counts the events with a non-negative type, so the handler reads each event as a real
        // listener would. It refers to a local counter, which the engine must not outlive; the
        // reset at the end of the iteration sees to that.
        QObject::connect(engine.get(), &Engine::engineEvent, engine.get(),
                         [&eventCount](const EngineEvent &event) { eventCount += event.type() >= 0; });
        TextMessageEngine *textMessageEngine = engine->textMessageEngine();
        AttachmentEngine *attachmentEngine = engine->attachmentEngine();
        state.ResumeTiming();

        for (const Row &row : input) {
            // The message goes first because the attachment refers to it by id.
            textMessageEngine->createTextMessage(row.textMessage);
            attachmentEngine->createAttachment(row.attachment, true);
        }
        // Inside the timed part, so that the commit set off by the inserts is paid for here.
        QCoreApplication::processEvents();

        state.PauseTiming();
        // One event for each message and one for each attachment: 200,000 in all. Any other count
        // marks the run as failed, so a fast result cannot come from skipped work.
        if (eventCount != 2 * MessageCount)
            state.SkipWithError("events missing");
        engine.reset();
        // Whatever the teardown left in the event loop runs now, untimed, instead of in the next
        // iteration.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // An item is a message together with its attachment, so the rate is per pair of rows.
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
// The iteration count becomes part of the benchmark's name, which main passes to the reporter;
// change both together.
BENCHMARK(BM_ApplyThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: same prepared database, same rows, same order and the same turn of the event loop
// as BM_ApplyThroughEngine, with the DAOs called directly. The difference between the two is the
// engine's share.
void BM_WriteThroughStorage(benchmark::State &state)
{
    const std::vector<Row> &input = rows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<StorageCache> cache(openPreparedStorage(dir.filePath(QStringLiteral("local.db"))));
        TextMessageDao *textMessageDao = cache->textMessageDao();
        AttachmentDao *attachmentDao = cache->attachmentDao();
        state.ResumeTiming();

        for (const Row &row : input) {
            textMessageDao->insertTextMessage(row.textMessage);
            attachmentDao->insertAttachment(row.attachment);
        }
        QCoreApplication::processEvents();

        state.PauseTiming();
        cache.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_WriteThroughStorage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The store commits from a timer; a widget application, as the client is, so the
    // database runs in WAL mode.
    QApplication application(argc, argv);
    // The names must match the registered ones exactly, suffix included. There is no real_time
    // suffix because neither benchmark asks for real time.
    RatioReporter reporter("engine / storage", "BM_ApplyThroughEngine/iterations:3",
                           "BM_WriteThroughStorage/iterations:3");
    return reporter.run(argc, argv);
}
