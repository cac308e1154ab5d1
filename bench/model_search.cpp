// A room's text search over 100,000 messages of plain text, HTML and Markdown: the time of
// one 500-message tick, which reads its messages from the store (they are not held in
// memory yet) and must stay well inside its 50 ms interval, against rendering and
// searching the same 500 texts alone, already in hand, as the baseline; and the resident
// memory that the held hits take.
#include "Model.h"
#include "Network.h"
#include "RoomEngine.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"
#include "search/TextMessageSearch.h"
#include "search/TextMessageSearchEngine.h"
#include "search/TextMessageSearchTypes.h"

#include "RemoteRichTextDocument.h"

#include "NetworkState.h"
#include "ServerInfo.h"
#include "TcpConnectionError.h"
#include "misc/HostPort.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Filling the store relies on this being a multiple of the 5,000-message batch, because a shorter
// remainder would never be written. It is also 200 ticks of 500 messages, the iteration count the
// tick benchmark is registered with.
constexpr int MessageCount = 100000;
constexpr qint64 RoomId = 1;

// A network that is never connected; the model only needs one to exist.
class OfflineNetwork : public Network
{
public:
    HostPort serverHostPort() const override { return HostPort(); }
    const NetworkState &networkState() const override { return m_state; }
    const ServerInfo &serverInfo() const override { return m_serverInfo; }
    bool isLoggedIn() const override { return false; }
    void login() override {}
    void logout() override {}
    void onApplicationStateChanged(Qt::ApplicationState) override {}
    bool showLoginDialogIfNeeded() override { return false; }
    qint64 myUserId() const override { return -1; }
    const QByteArray &userSessionId() const override { return m_sessionId; }
    bool isCloudModeEnabled() const override { return false; }
    UdpActiveObject *createUdpActiveObject(QObject *) override { return nullptr; }
    bool isUdpConnectionAlive() const override { return false; }
    // The three senders hand back null instead of a watcher, so the benchmarks may only drive
    // paths of the model that do not need an answer from a server.
    RequestWatcher *sendUserTriggeredRequest(const client_server_protocol::Request &, QObject *) override
    {
        return nullptr;
    }
    RequestWatcher *sendUserWrittenRequest(const client_server_protocol::Request &, QObject *) override
    {
        return nullptr;
    }
    RequestWatcher *sendSystemTriggeredRequest(const client_server_protocol::Request &) override { return nullptr; }
    void sendToServer(const client_server_protocol::NetworkMessage &) override {}
    const QList<TcpConnectionError> &lastTcpConnectionErrors() const override { return m_errors; }

private:
    // The getters above return references, so these default values have to live as long as the
    // network itself.
    NetworkState m_state;
    ServerInfo m_serverInfo;
    QByteArray m_sessionId;
    QList<TcpConnectionError> m_errors;
};

// One message in three of each markup; one in ten holds the searched word.
TextMessage messageOfRow(qint64 id)
{
    // Since 10 and 3 share no factor, the hits fall evenly on all three markups. Any 500
    // consecutive ids hold 50 of them, and the whole room holds 10,000.
    const bool hit = id % 10 == 0;
    const QString word = hit ? QStringLiteral("Kestrel") : QStringLiteral("sparrow");
    QString text;
    TextMarkupType markup = TextMarkupType::TextPlain;
    switch (id % 3) {
    case 0:
        text = QStringLiteral("Message %1 about the %2 seen near the river bank this morning.").arg(id).arg(word);
        break;
    case 1:
        markup = TextMarkupType::TextHtml;
        // The first arg() call replaces both places of %1 with the id, and the second then fills
        // %2 with the word.
        text = QStringLiteral("<p>Message <b>%1</b> about the <i>%2</i> and <a href=\"https://example.invalid/%1\">a "
                              "link</a>.</p><ul><li>one</li><li>two</li></ul>")
                   .arg(id)
                   .arg(word);
        break;
    default:
        markup = TextMarkupType::TextMarkdown;
        text = QStringLiteral("# Note %1\n\nThe **%2** was *seen* at `noon`.\n\n- first\n- second\n").arg(id).arg(word);
        break;
    }
    // Ids 11 to 14 get parent 10, while 5, 10 and so on are roots. Ids 1 to 4 also come out as
    // roots, because 1 - 1 % 5 is 0. A parent always has the lower id, so it is stored in the same
    // batch or an earlier one.
    const qint64 parent = id % 5 == 0 ? 0 : id - id % 5;
    return TextMessage(id, 1, RoomId, parent, TextMessageType::Regular, markup, text, TextMessageProperties(),
                       1700000000000 + id, 1700000000000 + id);
}

// Member order matters here. The folder comes first because the constructor puts the database in
// it, and members are destroyed in reverse: the search goes before the model it points to, the
// model before the network it points to, and the folder last.
struct Fixture
{
    Fixture()
    {
        auto *storage = new StorageImpl(dir.filePath(QStringLiteral("local.db")), QByteArray(32, 'k'), nullptr);
        auto *engine = new engine_impl::EngineImpl(StorageCache::createImpl(storage, nullptr), nullptr);
        // User 1 and the room are created before the messages, which name both by id. The user
        // name is the one the model is given below.
        engine->userEngine()->createUser(User(1, QStringLiteral("alice"), QStringLiteral("hash"), UserStatus::Active,
                                              false, UserProperties(), 1, 1));
        engine->roomEngine()->createRoom(Room(RoomId, RoomType::Public, QStringLiteral("birds"), RoomProperties(), 1, 1),
                                         UserToRoomRelationSet({UserToRoomRelation(1, RoomId, {})}));
        QList<TextMessage> batch;
        for (qint64 id = 1; id <= MessageCount; ++id) {
            batch.append(messageOfRow(id));
            // The 100,000 messages go in as 20 batches, and the list is emptied after each, so at
            // most 5,000 texts wait here at a time.
            if (batch.size() == 5000) {
                engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(batch));
                batch.clear();
                // No event loop is running while the fixture is built, so the store's pending
                // commits get their turn here, after each batch.
                QCoreApplication::processEvents();
            }
        }
        model = std::make_unique<Model>(QStringLiteral("alice"), ModelConfig(70000), engine, &network);
        search = std::make_unique<TextMessageSearch>(RoomId, model.get(), nullptr);
        // Read once all the batches are in. The baseline walks this list from its end to pick the
        // texts that belong to a tick.
        ids = engine->textMessageEngine()->discussionChartByRoomId(RoomId).allTextMessageIdsSortedInTreeOrder();
    }

    QTemporaryDir dir;
    OfflineNetwork network;
    std::unique_ptr<Model> model;
    std::unique_ptr<TextMessageSearch> search;
    QList<long long> ids;
};

std::unique_ptr<Fixture> g_fixture; // ended by main while the application lives, with its folder

// The first call fills the store, which takes long, so the benchmarks call it before their timed
// loops. Both share the one fixture, and the second finds it as the first left it.
Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// The phrase is in lower case while the texts hold "Kestrel", so a match depends on comparing
// without regard to case, as both baseline scans do.
const TextMessageSearchCriteria criteria(QStringLiteral("kestrel"), false);

// The second field of statm is the resident set in pages, taken here as 4,096 bytes each: 25,600
// pages give 100 MiB. Where the file cannot be opened or parsed, the result is 0.
qint64 residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * 4096;
}

// Every match of the phrase in the document, counted.
int countMatches(QTextDocument *document, const QString &phrase)
{
    int found = 0;
    QTextCursor cursor(document);
    while (!cursor.isNull() && !cursor.atEnd()) {
        // The found cursor selects the match, and the next find starts after that selection, so
        // matches do not overlap and the loop moves forward. A null cursor means there are no more
        // matches.
        cursor = document->find(phrase, cursor);
        if (cursor.isNull())
            break;
        ++found;
    }
    return found;
}

// The baseline: the same 500 texts rendered as a tick renders them (HTML and Markdown
// into one document, plain text scanned as it is) and searched, without reading the store.
int renderAlone(const QList<long long> &ids, qsizetype end)
{
    RemoteRichTextDocument document;
    const QString &phrase = criteria.phrase();
    int found = 0;
    // The end is exclusive: with end = 100,000 the loop takes indexes 99,999 down to 99,500. The
    // check against 0 covers a last stretch shorter than a tick.
    for (qsizetype i = end - 1; i >= 0 && i >= end - TextMessageSearchEngine::MessagesPerTick; --i) {
        const TextMessage message = messageOfRow(ids.at(i));
        switch (message.textMarkupType().value()) {
        case TextMarkupType::TextHtml:
            document.setHtml(message.text());
            found += countMatches(&document, phrase);
            break;
        case TextMarkupType::TextMarkdown:
            document.setMarkdown(message.text(), QTextDocument::MarkdownDialectGitHub);
            found += countMatches(&document, phrase);
            break;
        default:
            // Stepping by the phrase's length counts matches without overlap, the same way
            // countMatches does for documents.
            for (qsizetype at = message.text().indexOf(phrase, 0, Qt::CaseInsensitive); at >= 0;
                 at = message.text().indexOf(phrase, at + phrase.size(), Qt::CaseInsensitive))
                ++found;
            break;
        }
    }
    return found;
}

void BM_SearchTickAgainstRendering(benchmark::State &state)
{
    Fixture &f = fixture();
    TextMessageSearchEngine *searchEngine = f.search->searchEngine();
    // Zero makes the first iteration start the search. After that, end falls in step with the
    // engine, so both sides work on the same stretch of messages.
    qsizetype end = 0;
    double tickSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        if (end <= 0) {
            f.search->setSearchOptions(criteria, TextMessageSearchEntityTypes::all());
            end = f.ids.size();
        }
        const auto start = std::chrono::steady_clock::now();
        // The tick is called directly, so waiting for the timer is not measured. Nothing in this
        // loop turns the event loop, so a timer cannot slip in a tick of its own and put end out
        // of step.
        searchEngine->service();
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(renderAlone(f.ids, end));
        const auto stop = std::chrono::steady_clock::now();
        end -= TextMessageSearchEngine::MessagesPerTick;
        const double tick = std::chrono::duration<double>(middle - start).count();
        tickSeconds += tick;
        baselineSeconds += std::chrono::duration<double>(stop - middle).count();
        // Only the tick is reported as the iteration's time. The baseline and the start of a
        // search stay out of it and show up in the counters alone.
        state.SetIterationTime(tick);
    }
    const double ticks = double(state.iterations());
    state.counters["ms_per_tick"] = tickSeconds * 1000.0 / ticks;
    state.counters["baseline_ms"] = baselineSeconds * 1000.0 / ticks;
    state.counters["ratio"] = tickSeconds / baselineSeconds;
    // The mean tick as a share of its interval: 10 ms of 50 ms gives 0.2, and 1 would mean the
    // interval is used up.
    state.counters["tick_budget_used"] = tickSeconds * 1000.0 / ticks / TextMessageSearchEngine::TickIntervalMs;
}
// 200 ticks of 500 messages are exactly one pass over the room. A further pass would search
// messages that the first had already read.
BENCHMARK(BM_SearchTickAgainstRendering)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A full search of the room, then the growth of the resident set while its hits are held.
void BM_FullSearchHeldHits(benchmark::State &state)
{
    Fixture &f = fixture();
    TextMessageSearchEngine *searchEngine = f.search->searchEngine();
    qint64 grown = 0;
    qint64 hits = 0;
    for (auto _ : state) {
        // Hits held from an earlier search are dropped before the first reading, so they do not
        // count as part of the starting size.
        f.search->reset();
        const qint64 before = residentBytes();
        f.search->setSearchOptions(criteria, TextMessageSearchEntityTypes::all());
        while (searchEngine->isSearching())
            searchEngine->service();
        // The difference covers all that the process gained during the search, not the hits alone.
        // It is signed because the resident set can also shrink.
        grown = residentBytes() - before;
        hits = f.search->searchResultsCount();
    }
    state.counters["hits"] = double(hits);
    state.counters["index_rss_KiB"] = double(grown) / 1024.0;
    state.counters["bytes_per_hit"] = hits ? double(grown) / double(hits) : 0.0;
}
// One iteration, because a repeat would fill memory that the reset had just freed and show little
// growth.
BENCHMARK(BM_FullSearchHeldHits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The platform is read when the application object is made, so the default must be set before
    // that. A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text documents need the GUI application; the store's commits need its event loop;
    // a widget application, as the client is, so the database runs in WAL mode.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The application is a local of main and still exists here. If a filter left no benchmark to
    // run, the pointer is null and this does nothing.
    g_fixture.reset();
    return 0;
}
