// Attachment downloads over a real engine and a test network: the request window, the
// answers matched to their requests, pause and resume, resuming from the partial file,
// and completion that replaces the target in one step or, failing that, loses nothing.
#include "../fixtures/ModelFixture.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "ModelEvents.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "attachments/download/DefaultDownloadedFile.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using client_server_protocol::AttachmentChunkRequest;
using client_server_protocol::AttachmentChunkResponse;
using client_server_protocol::ResponseError;

namespace model_test {
namespace {

// The checksum log texts expected below contain this id as a literal 50.
constexpr qint64 attachmentId = 50;

// Gives the same bytes for the same size on each call. The i / 7 term matters: i * 131 alone
// repeats every 256 bytes, and as 131072 is a multiple of 256, chunks at multiples of it would be
// identical and a misplaced chunk would go unnoticed. With it, byte 0 is 0 while byte 131072 is
// 18724 & 0xff = 36.
QByteArray content(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

// A file that cannot be opened gives a marker text, so that it never compares equal to an empty
// file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the folders on the way and replaces earlier content. A failed assertion leaves only this
// helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Plays the server for one attachment. A create method fills m_content, takeRequests() notes what
// the downloader asked for, and the answer methods cut their bytes from m_content and use up the
// noted request. A request that was not taken first cannot be answered.
class AttachmentDownloadTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1}));
        // The attachment made later refers to message 10 and room 5.
        m_engine->textMessageEngine()->createTextMessage(engine_test::makeTextMessage(10, 1, 5));
        m_target = m_dir.filePath(QStringLiteral("downloads/report.pdf"));
    }

    void createAttachment(qint64 fileSize)
    {
        m_content = content(fileSize);
        m_engine->attachmentEngine()->createAttachment(engine_test::makeAttachment(attachmentId, 10, 5, fileSize),
                                                        false);
    }

    // With the SHA-1 of its content, as the server keeps it after an upload.
    void createCheckedAttachment(qint64 fileSize)
    {
        // The checksum is computed from the same bytes that the answers are cut from, so a
        // download of correct answers passes the check.
        m_content = content(fileSize);
        const Attachment plain = engine_test::makeAttachment(attachmentId, 10, 5, fileSize);
        m_engine->attachmentEngine()->createAttachment(
            Attachment(plain.attachmentId(), plain.textMessageId(), plain.roomId(),
                       AttachmentState::ReadyForDownloadFromServerToClient, plain.fileName(), fileSize,
                       QCryptographicHash::hash(m_content, QCryptographicHash::Sha1), plain.properties(),
                       plain.createdUtcMillis(), plain.lastModifiedUtcMillis()),
            false);
    }

    // Uses the value that m_target has at this moment, so a test with another target sets it
    // before.
    void createTask(AttachmentDownloadTaskState::Value state = AttachmentDownloadTaskState::Active)
    {
        m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
            AttachmentDownloadTask(attachmentId, m_target, state));
    }

    void setTaskState(AttachmentDownloadTaskState::Value state)
    {
        m_engine->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
            AttachmentDownloadTask(attachmentId, m_target, state));
    }

    AttachmentDownloadTask task() const
    {
        return m_engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    }

    // Null when the pool has no downloader for the attachment. A finished downloader is found
    // until its deferred deletion has run.
    AttachmentDownloader *downloader() const
    {
        return m_model->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(attachmentId);
    }

    // The chunk requests sent since the last call, as "offset+length".
    QStringList takeRequests()
    {
        QStringList requests;
        for (const auto &message : m_network.takeSent()) {
            // Each message sent since the last call is taken to be a chunk request; the cast does
            // not check it.
            const auto &request = static_cast<const AttachmentChunkRequest &>(*message);
            // A new request for a known offset replaces the older id, so an answer goes to the
            // latest request.
            m_inFlight.insert(request.dataChunkOffset(), request.requestId());
            m_lengths.insert(request.dataChunkOffset(), request.dataChunkLength());
            requests.append(QStringLiteral("%1+%2").arg(request.dataChunkOffset()).arg(request.dataChunkLength()));
        }
        return requests;
    }

    // The server's answer to the request for the offset: the file's bytes there, and what
    // the downloader does once they are written.
    void answer(qint64 offset)
    {
        ASSERT_TRUE(m_inFlight.contains(offset)) << offset;
        const QByteArray data = m_content.mid(offset, m_lengths.value(offset));
        // take() uses up the request: a second answer for this offset needs a new request noted by
        // takeRequests().
        m_network.receive(AttachmentChunkResponse(m_inFlight.take(offset), ResponseError(), attachmentId, offset, data));
        settle();
    }

    // The file work handed over to the files' thread is done and reported.
    void settle()
    {
        // Writing happens on another thread, so checks made straight after an answer would come
        // too early. A downloader that is gone counts as settled, because the last answer may have
        // ended it.
        ASSERT_TRUE(testkit::waitUntil(
            [this] { return downloader() == nullptr || downloader()->pendingFileJobCount() == 0; }, 30000));
    }

    // Answers the requests in flight, lowest offset first, until the file is whole.
    void answerUntilComplete()
    {
        takeRequests();
        // The map is sorted by offset, so firstKey() is the lowest one. Each answer can open the
        // window for further requests, which are noted before the next round.
        while (!m_inFlight.isEmpty() && m_inFlight.firstKey() < m_content.size()) {
            answer(m_inFlight.firstKey());
            takeRequests();
        }
    }

    // The right number of bytes, one of them wrong.
    void answerCorrupted(qint64 offset)
    {
        ASSERT_TRUE(m_inFlight.contains(offset)) << offset;
        QByteArray data = m_content.mid(offset, m_lengths.value(offset));
        // Flipping the lowest bit always changes the byte and leaves the length alone, so only a
        // checksum can tell the difference.
        data[data.size() / 2] = char(data.at(data.size() / 2) ^ 0x01);
        m_network.receive(AttachmentChunkResponse(m_inFlight.take(offset), ResponseError(), attachmentId, offset, data));
        settle();
    }

    // Carries no bytes to write and does not wait for file work; a test that depends on such work
    // waits for it itself.
    void answerWithError(qint64 offset)
    {
        ASSERT_TRUE(m_inFlight.contains(offset)) << offset;
        m_network.receive(AttachmentChunkResponse(m_inFlight.take(offset), ResponseError(1, QStringLiteral("busy")),
                                                  attachmentId, offset, QByteArray()));
    }

    // Called when the downloader has started over: its older requests would otherwise stay in the
    // maps and be answered with ids it no longer accepts.
    void forgetRequests()
    {
        m_inFlight.clear();
        m_lengths.clear();
    }

    // The name is the target's name, ".part" and the first 8 bytes of the attachment id's digest
    // as 16 upper-case hex digits. The file name is written out here, so this fits only the target
    // chosen in SetUp().
    QString partialFile() const
    {
        return QFileInfo(m_target).absolutePath() + QStringLiteral("/report.pdf.part")
            + QString::fromLatin1(DefaultDownloadedFile::sha1Hash(attachmentId).left(8).toHex().toUpper());
    }

    // The unread summary refreshes on a timer of its own that may fire at any moment of a loaded run.
    QStringList takeDownloadEvents()
    {
        QStringList events = takeModelEvents();
        events.removeIf([](const QString &event) { return event.startsWith(QStringLiteral("UnreadTextMessagesSummaryChanged")); });
        return events;
    }

    // Objects given to deleteLater() go only when their event is processed, which the tests bring
    // about here at a chosen point.
    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString m_target;
    QByteArray m_content;
    // Offset to request id of the unanswered requests, sorted by offset.
    QMap<qint64, int> m_inFlight;
    // Offset to length. Entries stay after an answer, until forgetRequests().
    QMap<qint64, int> m_lengths;
};

// Shows a whole download: five requests at once, one more for an answer, and a single event at the
// end. The size is no multiple of the chunk size, so the last chunk is cut short.
TEST_F(AttachmentDownloadTest, WindowOfFiveGrowingChunksAndCompletion)
{
    createAttachment(1000003);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    ASSERT_NE(downloader(), nullptr);
    downloader()->m_openFileWhenCompleted = true;
    EXPECT_EQ(takeRequests(),
              (QStringList{"0+131072", "131072+131072", "262144+131072", "393216+131072", "524288+131072"}));
    // Read before answer(0) removes the entry; the late answer at the end reuses the id.
    const int firstRequestId = m_inFlight.value(0);

    // One answer measured: the chunks grow by 1 %.
    answer(0);
    // The window ended at 5 * 131072 = 655360, where the next request begins. 131072 * 1.01 =
    // 132382.72, cut to 132382.
    EXPECT_EQ(takeRequests(), QStringList{"655360+132382"});
    // Drops the events so far, so that only those of the completion are counted.
    takeModelEvents();
    answerUntilComplete();
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
    const QStringList events = takeDownloadEvents();
    ASSERT_EQ(events.size(), 1) << events.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(events.first().startsWith(
        QStringLiteral("virtual QString OpenAttachmentFileRequestedModelEvent[m_attachmentDownloadTask=")))
        << events.first().toStdString();
    EXPECT_TRUE(events.first().contains(QStringLiteral("m_state.name()=Completed")));

    runDeferredDeletes();
    EXPECT_EQ(downloader(), nullptr);
    // Late: nobody listens any more.
    m_network.receive(
        AttachmentChunkResponse(firstRequestId, ResponseError(), attachmentId, 0, QByteArray(131072, 'x')));
    // The late answer had a once valid id but other bytes for offset 0; none of them may reach the
    // finished file.
    EXPECT_EQ(readFile(m_target), m_content);
}

// Sizes around the chunk size and its multiples, and the size of a typical upload: every
// request lies within the file, the requests cover it once, and the last one ends at its end.
class AttachmentDownloadSizeTest : public AttachmentDownloadTest, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(AttachmentDownloadSizeTest, NothingIsAskedForPastTheEndOfTheFile)
{
    const qint64 size = GetParam();
    createAttachment(size);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    QMap<qint64, qint64> asked; // offset to length, of every request sent
    // Notes each request once. With only good answers nothing restarts, so an offset seen twice is
    // an error.
    const auto collect = [&] {
        for (const QString &request : takeRequests()) {
            const QStringList parts = request.split(QLatin1Char('+'));
            const qint64 offset = parts.at(0).toLongLong();
            EXPECT_FALSE(asked.contains(offset)) << "asked twice for " << offset;
            asked.insert(offset, parts.at(1).toLongLong());
        }
    };
    collect();
    // Unlike answerUntilComplete(), this loop does not stop at the end of the file, so that a
    // request beyond it would be noted too.
    while (!m_inFlight.isEmpty()) {
        answer(m_inFlight.firstKey());
        collect();
    }
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
    qint64 end = 0;
    // Walks the requests by offset; each has to start where the one before ended. For size 131073
    // these are 0+131072 and 131072+1, which end at 131073.
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        EXPECT_EQ(it.key(), end) << "a gap or an overlap before " << it.key();
        EXPECT_GT(it.value(), 0);
        end = it.key() + it.value();
    }
    EXPECT_EQ(end, size);
}

// 131072 is one chunk and 655360 the whole first window of five, each tried with one byte less and
// one more. With 655361 the last byte needs a sixth request, sent only after an answer. 3145728 is
// 24 * 131072.
INSTANTIATE_TEST_SUITE_P(Sizes, AttachmentDownloadSizeTest,
                         ::testing::Values(1, 131071, 131072, 131073, 655359, 655360, 655361, 1000003, 3145728));

TEST_F(AttachmentDownloadTest, AnswersAreMatchedToTheirRequestsNotToTheirOrder)
{
    // Four chunks, all within the first window; the last is 400000 - 393216 = 6784 bytes long.
    createAttachment(400000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    answer(262144);
    answer(131072);
    EXPECT_FALSE(QFileInfo::exists(m_target));
    answer(0);
    takeRequests();
    answer(393216);
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, AnswersNobodyAskedForAreDropped)
{
    createAttachment(200000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    testkit::LogCapture log;
    // Correct bytes under an id that was never issued: the id decides, and the answer is dropped
    // with a log entry.
    m_network.receive(AttachmentChunkResponse(987654, ResponseError(), attachmentId, 0, m_content.left(131072)));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed: requestId != response.requestId()")));
    // The right request id with another attachment's id is dropped as well. value() leaves the
    // request noted, and answer(0) below shows that the downloader still waits for it.
    m_network.receive(AttachmentChunkResponse(m_inFlight.value(0), ResponseError(), attachmentId + 1, 0, "x"));
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
    answer(0);
    answer(131072);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, PauseDropsAnswersAndResumeStartsFromTheBytesWritten)
{
    createAttachment(600000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    answer(0);
    takeRequests();
    setTaskState(AttachmentDownloadTaskState::Paused);
    EXPECT_EQ(downloader()->state().value(), AttachmentDownloaderState::Paused);
    // The request was sent before the pause and its id matches, yet the partial file stays at the
    // first 131072 bytes.
    answer(131072); // arrives after the pause
    EXPECT_EQ(QFileInfo(partialFile()).size(), 131072);
    EXPECT_TRUE(takeRequests().isEmpty());

    forgetRequests();
    setTaskState(AttachmentDownloadTaskState::Active);
    // Asks again for all that was not written, including the chunk whose answer was dropped. The
    // chunk size is back at 131072, and the last request covers 600000 - 524288 = 75712 bytes.
    EXPECT_EQ(takeRequests(), (QStringList{"131072+131072", "262144+131072", "393216+131072", "524288+75712"}));
    for (const qint64 offset : {131072, 262144, 393216, 524288})
        answer(offset);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, ARevivedDownloadContinuesThePartialFileAfterALogIn)
{
    createAttachment(700000);
    createTask();
    // Written before the model exists, like the remains of an earlier run.
    writeFile(partialFile(), m_content.left(500000));
    createModel(); // not logged in: nothing is sent
    ASSERT_NE(downloader(), nullptr);
    EXPECT_TRUE(takeRequests().isEmpty());
    m_network.setLoggedIn(true, 1);
    const QStringList requests = takeRequests();
    ASSERT_FALSE(requests.isEmpty());
    // The size of the partial file is the next offset; it need not be a multiple of the chunk
    // size.
    EXPECT_EQ(requests.first(), QStringLiteral("500000+131072"));
    answer(500000);
    // 500000 + 131072 = 631072; this last chunk has 68928 bytes.
    answer(631072);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, AnExistingTargetStaysUntilTheDownloadReplacesIt)
{
    createAttachment(200000);
    writeFile(m_target, "the old file");
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    // The first chunk goes to the partial file, and the target is touched only once the download
    // is complete.
    answer(0);
    EXPECT_EQ(readFile(m_target), QByteArray("the old file"));
    answer(131072);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, AFailedRenameLosesNothingAndTheNextAttemptFinishesFromDisk)
{
    createAttachment(100000);
    // A folder with content at the target path: the rename cannot replace it.
    writeFile(m_target + QStringLiteral("/keep.txt"), "kept");
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    testkit::LogCapture log;
    // 100000 bytes fit into one chunk, so this answer completes the file and sets off the rename.
    answer(0);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to finalize file download:")));
    EXPECT_TRUE(task().isNull()); // the download failed
    runDeferredDeletes();
    EXPECT_EQ(downloader(), nullptr);
    // The complete partial file is kept after the failed rename, which lets the next task finish
    // without asking the server.
    EXPECT_EQ(readFile(partialFile()), m_content);
    EXPECT_EQ(readFile(m_target + QStringLiteral("/keep.txt")), QByteArray("kept"));

    // Once the way is clear, a new task completes from the partial file without traffic.
    ASSERT_TRUE(QDir(m_target).removeRecursively());
    forgetRequests();
    createTask();
    // No answer comes that would wait for the file work, so the test does it here.
    settle();
    EXPECT_TRUE(takeRequests().isEmpty());
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
}

TEST_F(AttachmentDownloadTest, AnErrorAnswerRestartsFromTheBytesWrittenThenFailsAfterAFewTries)
{
    createAttachment(300000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    answer(0);
    takeRequests();
    testkit::LogCapture log;
    answerWithError(131072);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed")));
    forgetRequests();
    // The error leads to new requests at once, from the end of the bytes written and not from 0.
    const QStringList restarted = takeRequests();
    ASSERT_FALSE(restarted.isEmpty());
    // The chunk size adapted so far is kept; only a state change starts it over.
    EXPECT_TRUE(restarted.first().startsWith(QStringLiteral("131072+"))) << restarted.first().toStdString();

    // Together with the error above these are MaxRestarts + 1 errors: each of the first
    // MaxRestarts is followed by a restart, and the last one ends the download and its task.
    for (int attempt = 0; attempt < AttachmentDownloader::MaxRestarts; ++attempt) {
        answerWithError(131072);
        // Each restart uses new request ids, so they are noted afresh before the next error can be
        // sent.
        forgetRequests();
        takeRequests();
        takeRequests();
    }
    EXPECT_TRUE(task().isNull());
    // Removed on the files' thread.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFileInfo::exists(partialFile()); }, 30000));
    runDeferredDeletes();
    EXPECT_EQ(downloader(), nullptr);
}

TEST_F(AttachmentDownloadTest, BytesThatAreNotTheAttachmentsAreRemovedAndFetchedAgainOnce)
{
    createCheckedAttachment(300000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    testkit::LogCapture log;
    // A wrong byte is not noticed on arrival, because the checksum covers the whole file; the
    // download runs on to its last chunk.
    answerCorrupted(0);
    takeRequests();
    answer(131072);
    takeRequests();
    answer(262144);
    // Complete by its size, but not the attachment's bytes: nothing is kept and the
    // download starts over from the first byte.
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Checksum mismatch of the download of attachment 50")));
    EXPECT_FALSE(QFileInfo::exists(m_target));
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
    // A first mismatch does not end the task; only the bytes are thrown away.
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Active);
    forgetRequests();
    const QStringList requests = takeRequests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.first().startsWith(QStringLiteral("0+"))) << requests.first().toStdString();
    answerUntilComplete();
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
}

TEST_F(AttachmentDownloadTest, APartialFileFromAnEarlierRunIsCheckedWhole)
{
    createCheckedAttachment(300000);
    QByteArray partial = m_content.left(100000);
    // One changed bit in the part that is already on disk. The chunks fetched now are correct, so
    // only a checksum over the whole file, old bytes included, finds it.
    partial[5] = char(partial.at(5) ^ 0x20);
    writeFile(partialFile(), partial);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    const QStringList requests = takeRequests();
    ASSERT_FALSE(requests.isEmpty());
    ASSERT_EQ(requests.first(), QStringLiteral("100000+131072"));
    testkit::LogCapture log;
    answer(100000);
    takeRequests();
    // 100000 + 131072 = 231072; the last 68928 bytes complete the file and start the check.
    answer(231072);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Checksum mismatch of the download of attachment 50")));
    EXPECT_FALSE(QFileInfo::exists(m_target));
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
    forgetRequests();
    ASSERT_TRUE(takeRequests().first().startsWith(QStringLiteral("0+")));
    answerUntilComplete();
    EXPECT_EQ(task().state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(readFile(m_target), m_content);
}

TEST_F(AttachmentDownloadTest, ADownloadWhoseBytesAreWrongTwiceFailsAndKeepsNothing)
{
    createCheckedAttachment(200000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    // One round more than the restarts allowed: the mismatch of the last round finds none left and
    // ends the download.
    for (int attempt = 0; attempt <= AttachmentDownloader::MaxChecksumMismatchRestarts; ++attempt) {
        // A round with a bad first chunk, up to its last byte; a restart asks for 0 again.
        answerCorrupted(0);
        takeRequests();
        // With 200000 bytes a round is 0 and 131072. The answer to the second completes the file,
        // and the restart asks for 0 again, which ends the inner loop; after the last round
        // nothing is in flight. The old entries need no clearing because the same offsets replace
        // them.
        while (!m_inFlight.isEmpty() && m_inFlight.firstKey() > 0 && m_inFlight.firstKey() < m_content.size()) {
            answer(m_inFlight.firstKey());
            takeRequests();
        }
    }
    EXPECT_TRUE(task().isNull());
    EXPECT_FALSE(QFileInfo::exists(partialFile()));
    EXPECT_FALSE(QFileInfo::exists(m_target));
    runDeferredDeletes();
    EXPECT_EQ(downloader(), nullptr);
}

TEST_F(AttachmentDownloadTest, DeletingTheTaskRemovesThePartialFileAndEndsTheDownloader)
{
    createAttachment(300000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    // Set to show that a deleted task does not ask for the file to be opened, as a completed one
    // would.
    downloader()->m_openFileWhenCompleted = true;
    takeRequests();
    answer(0);
    ASSERT_TRUE(QFileInfo::exists(partialFile()));
    takeModelEvents();
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    // The file is removed on the files' thread, so its absence has to be waited for.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFileInfo::exists(partialFile()); }, 30000));
    runDeferredDeletes();
    EXPECT_EQ(downloader(), nullptr);
    EXPECT_TRUE(takeDownloadEvents().isEmpty());
}

// Writes are handed to the files' thread; closing the model while some are on their way
// waits for them, so the partial file holds every chunk that was answered, for the next run.
TEST_F(AttachmentDownloadTest, ClosingTheModelFinishesTheWritesHandedOver)
{
    createAttachment(700000);
    m_network.setLoggedIn(true, 1);
    createModel();
    createTask();
    takeRequests();
    for (const qint64 offset : {0, 131072, 262144}) {
        ASSERT_TRUE(m_inFlight.contains(offset));
        // Sent directly and not through answer(), which would wait until the bytes are written.
        m_network.receive(AttachmentChunkResponse(m_inFlight.take(offset), ResponseError(), attachmentId, offset,
                                                  m_content.mid(offset, 131072)));
    }
    // Makes sure that work is still outstanding when the model closes; otherwise the check below
    // would prove nothing.
    EXPECT_GT(downloader()->pendingFileJobCount(), 0);
    deleteModel();
    // The three answered chunks, 393216 bytes without a gap, from which a next run can go on.
    EXPECT_EQ(readFile(partialFile()), m_content.left(3 * 131072));
}

TEST_F(AttachmentDownloadTest, TasksWithUnsafeTargetNamesGetNoDownloader)
{
    createAttachment(1000);
    createModel();
    testkit::LogCapture log;
    // The last part of the path is "..", which names a folder and not a file. It is set before
    // createTask(), which reads it.
    m_target = m_dir.filePath(QStringLiteral("downloads/.."));
    createTask();
    EXPECT_EQ(downloader(), nullptr);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unsafe download target name")));
}

// The name has to stay the same between runs, or a partial file left on disk would not be found
// again.
TEST(ChunkSizeTest, PartialFileNameFollowsTheAttachmentIdDigest)
{
    Attachment attachment(1, 10, 5, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("report.pdf"),
                          10, QByteArray(), AttachmentProperties(), 1000, 1000);
    const QString folder = QDir::tempPath() + QStringLiteral("/ombrix-no-such-folder");
    DefaultDownloadedFile file(attachment, folder + QStringLiteral("/report.pdf"), nullptr);
    // The digits for attachment id 1 are written out here, while partialFile() computes them with
    // sha1Hash() and would follow a change of the digest unnoticed.
    EXPECT_EQ(file.partiallyDownloadedFilePathName(), folder + QStringLiteral("/report.pdf.part3DA89EE273BE1343"));
}

} // namespace
} // namespace model_test
