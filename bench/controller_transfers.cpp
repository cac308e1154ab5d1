// A 100 MB file uploaded through the controller and downloaded through the model, each
// over real TLS on loopback from the scripted server in a process of its own: the longest
// turn of the client's event loop while the transfer runs, against the longest turn of the
// same loop left idle for as long in the same run (the machine's own noise). A turn that
// lasts more than 16 ms is a frame the interface misses.
#include "testkit/ClientProfile.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Controller.h"
#include "Engine.h"
#include "Network.h"

#include "LoopTurns.h"
#include "ScriptedServerProcess.h"

#include "testkit/TempHome.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using controller_test::ScriptedSyncServer;
using testkit::ClientProfile;

namespace {

// In bytes, decimal megabytes: 100,000,000, which still fits the int arithmetic of the
// initialiser.
constexpr qint64 FileSize = 100 * 1000 * 1000;
// The server's scripted download, the client's attachment record and the download task must all
// carry this id.
constexpr qint64 DownloadAttachmentId = 7001;

// Bytes that do not compress, the same in both processes.
QByteArray fileContent()
{
    // Left uninitialised because the loop below overwrites every byte.
    QByteArray data(FileSize, Qt::Uninitialized);
    // The start value must be fixed, so that the server's bytes and the hash taken in the client's
    // process agree, and non-zero, because shifts and XORs of zero give zero for ever.
    quint64 state = 0x9E3779B97F4A7C15ull;
    for (qsizetype i = 0; i < data.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Keeps the low eight bits of the 64-bit state, so each byte costs one full step of the
        // generator.
        data[i] = char(state);
    }
    return data;
}

// Message 1 in room 1 is what downloadAttachment() refers to, so the client must have synchronised
// it before that record is created.
TextMessage filesMessage()
{
    return TextMessage(1, ScriptedSyncServer::MyUserId, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("files"), TextMessageProperties(), 2000, 2000);
}

// The client checks the downloaded bytes against the attachment's SHA-1.
Attachment downloadAttachment(const QByteArray &content)
{
    return Attachment(DownloadAttachmentId, 1, 1, AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("large.bin"), FileSize, QCryptographicHash::hash(content, QCryptographicHash::Sha1),
                      AttachmentProperties(), 3000, 3000);
}

// Runs in the serving process, handed over by main. The ids here have to match those the client
// side uses: room 1 for the upload, message 1 and DownloadAttachmentId for the download.
void fillServer(ScriptedSyncServer &server)
{
    server.addUser(User(ScriptedSyncServer::MyUserId, QStringLiteral("alice"), QString(), UserStatus::Active, false,
                        UserProperties(), 1000, 1000));
    server.addRoom(Room(1, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1000, 1000),
                   UserToRoomRelationSet({UserToRoomRelation(ScriptedSyncServer::MyUserId, 1,
                                                             UserToRoomRelationProperties())}));
    server.putTextMessage(filesMessage());
    server.m_downloadAttachmentId = DownloadAttachmentId;
    server.m_downloadData = fileContent();
}

std::unique_ptr<bench::ScriptedServerProcess> g_serverProcess; // stopped by main after the run

// Starts the server on the first call and hands the same one to both benchmarks. A server that
// failed to listen is kept, not started again, so each caller has to check isListening().
bench::ScriptedServerProcess &serverProcess()
{
    if (!g_serverProcess)
        g_serverProcess = std::make_unique<bench::ScriptedServerProcess>();
    return *g_serverProcess;
}

// Returns null only after marking the state as skipped, so a caller can simply return. Both
// benchmarks call it with the timer paused, which keeps the login and first synchronisation out of
// the result.
std::unique_ptr<ClientProfile> loggedInClient(benchmark::State &state)
{
    bench::ScriptedServerProcess &server = serverProcess();
    if (!server.isListening()) {
        state.SkipWithError("server not listening");
        return nullptr;
    }
    auto client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
    if (!client->loginAndWaitForFirstSync(60000)) {
        state.SkipWithError("no login");
        return nullptr;
    }
    return client;
}

void BM_UploadLongestLoopTurn(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    {
        // The inner scope closes the file, and so flushes it, before the upload reads it. A short
        // write fails the comparison just as an error's -1 does.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fileContent()) != FileSize) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    bench::LoopTurnReport turns;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ClientProfile> client = loggedInClient(state);
        if (!client)
            return;
        state.ResumeTiming();
        // Watching begins before the workflow is started, so the cost of starting it falls within
        // the watched span.
        bench::LoopTurns transfer;
        client->controller()->startAttachFilesWorkflow(1, {path});
        Engine *engine = client->engine();
        // An empty task list means either "not started yet" or "finished". The flag tells them
        // apart: empty gives not done, one task sets the flag, and the next empty list ends the
        // wait. It lives outside the lambda to last from one check to the next.
        bool isStarted = false;
        const bool isDone = bench::runLoopUntil(
            [&] {
                const bool hasTasks = !engine->attachmentUploadTaskEngine()->attachmentUploadTasks().isEmpty();
                isStarted = isStarted || hasTasks;
                return isStarted && !hasTasks;
            },
            600000);
        transfer.stop();
        state.PauseTiming();
        if (!isDone)
            state.SkipWithError("the upload did not end");
        // The idle loop is watched for the length of this transfer: after one of 5,000 ms, for
        // 5,000 ms. This happens with the timer paused and the client still alive.
        turns.add(transfer, bench::idleLongestTurnNanos(transfer.elapsedMillis()));
        // Destroyed here so that tearing the client down is not timed either.
        client.reset();
        state.ResumeTiming();
    }
    turns.report(state);
    state.SetBytesProcessed(state.iterations() * FileSize);
}
// Real time, because much of a transfer is waiting for another process, which CPU time would leave
// out.
BENCHMARK(BM_UploadLongestLoopTurn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DownloadLongestLoopTurn(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("large.bin"));
    // The content is generated and hashed once, before the loop, so neither shows up in the
    // measured turns.
    const Attachment attachment = downloadAttachment(fileContent());
    bench::LoopTurnReport turns;
    for (auto _ : state) {
        state.PauseTiming();
        // A file left by an earlier iteration would satisfy the size check below. On the first
        // pass there is nothing to remove and the result is ignored.
        QFile::remove(target);
        std::unique_ptr<ClientProfile> client = loggedInClient(state);
        if (!client)
            return;
        Engine *engine = client->engine();
        // The record is put straight into the client's engine rather than coming from the server,
        // and before the task that names its id.
        engine->attachmentEngine()->createAttachment(attachment, false);
        state.ResumeTiming();
        bench::LoopTurns transfer;
        engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
            AttachmentDownloadTask(DownloadAttachmentId, target, AttachmentDownloadTaskState::Active));
        // Ends with the task: completed, or gone when the download failed.
        const bool isDone = bench::runLoopUntil(
            [&] {
                // Looked up afresh at every check, since the task changes state, or disappears,
                // while the loop runs.
                const AttachmentDownloadTask task =
                    engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(
                        DownloadAttachmentId);
                return task.isNull() || task.state() == AttachmentDownloadTaskState::Completed;
            },
            600000);
        transfer.stop();
        state.PauseTiming();
        // The wait also ends when the task is gone, so isDone alone does not prove success; the
        // size on disk does the rest. A missing file has size 0 and is reported too.
        if (!isDone || QFileInfo(target).size() != FileSize)
            state.SkipWithError("the download did not end");
        turns.add(transfer, bench::idleLongestTurnNanos(transfer.elapsedMillis()));
        client.reset();
        state.ResumeTiming();
    }
    turns.report(state);
    state.SetBytesProcessed(state.iterations() * FileSize);
}
BENCHMARK(BM_DownloadLongestLoopTurn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The same executable plays both roles. The server's role is settled first, so that it returns
    // before the temporary home, the application and the benchmarks are set up.
    if (bench::isServeRun(argc, argv))
        return bench::serveScriptedSync(argc, argv, fillServer);
    // Has to precede the QApplication, which picks its platform plugin when constructed. A value
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The server's CA certificate goes into the user's folders: a temporary home.
    testkit::TempHome home;
    // Qt takes the options it knows out of argv here, before the benchmark library parses what
    // remains.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to static destruction, the process object would outlive the application and the
    // temporary home; here both still exist.
    g_serverProcess.reset();
    return 0;
}
