/*
 * Checks the upload of attachments at two levels: through a logged-in client to a scripted server,
 * and with the file reader alone on files in a temporary directory. In the client tests the
 * controller takes a message id and paths, and the server collects chunks, thumbnail and final
 * state, which the tests compare with the source file. The reader tests ask for chunks and gather
 * the chunkRead signals, which arrive only while the event loop runs; each check of results
 * therefore follows a wait.
 */
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "testkit/EventLoopWait.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

#include "ScriptedSyncServer.h"

#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "impl/AttachmentUploadFileReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;

namespace {

// The client is already logged in and synced when a test starts, because the workflow looks up the
// message to attach to and skips ids it cannot find.
class UploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(dir.isValid());
        server.addUser(User(ScriptedSyncServer::MyUserId, QStringLiteral("alice"), QString(), UserStatus::Active,
                            false, UserProperties(), 1000, 1000));
        // The literal 7 is alice's own id, here and as author of the message, so she attaches
        // files to a message of hers in a room she belongs to.
        server.addRoom(Room(1, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1000, 1000),
                       UserToRoomRelationSet({UserToRoomRelation(7, 1, UserToRoomRelationProperties())}));
        server.putTextMessage(TextMessage(1, 7, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                          QStringLiteral("files"), TextMessageProperties(), 2000, 2000));
        client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
        ASSERT_TRUE(client->loginAndSync());
    }

    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // The file is flushed and closed when it goes out of scope, before the caller gets to use
        // the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // Needs both sides: an empty task list alone also holds before an upload has begun, and the
    // server can reach its final state while the client still has the task.
    bool uploadDone()
    {
        return server.m_attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient
            && client->engine()->attachmentUploadTaskEngine()->attachmentUploadTasks().isEmpty();
    }

    // Destroyed in reverse order: the client first, then the directory with the files it may be
    // reading, then the server.
    ScriptedSyncServer server;
    QTemporaryDir dir;
    std::unique_ptr<ClientProfile> client;
};

// The fixed seed gives the same bytes in each run, so a failure can be repeated. Random content
// also makes a swapped or repeated chunk show up in a comparison, which uniform bytes would hide.
QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &c : data)
        c = char(generator.bounded(256));
    return data;
}

TEST_F(UploadTest, AFileArrivesByteIdenticalAndResumesAfterACut)
{
    // 307200 bytes are 30 chunks of 10240, so a cut at chunk 12 falls well inside the file even
    // though chunks grow.
    const QByteArray data = randomBytes(300 * 1024);
    const QString path = writeFile(QStringLiteral("data.bin"), data);
    server.m_cutAtChunk = 12;
    client->controller()->startAttachFilesWorkflow(1, {path});

    // The connection drops in the middle of the chunks; the next login resumes.
    ASSERT_TRUE(testkit::waitUntil([&] { return !client->network()->isLoggedIn(); }, 30000));
    EXPECT_GT(server.m_uploadedData.size(), 0);
    EXPECT_LT(server.m_uploadedData.size(), data.size());
    // The network reconnects by itself, or is told to.
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            // Runs at each poll, but logs in only from Offline, so an attempt that the network has
            // started itself is not disturbed.
            if (client->network()->networkState() == NetworkState::Offline)
                client->network()->login();
            return uploadDone();
        },
        60000));

    EXPECT_EQ(server.m_uploadedData, data);
    // The window opens with five chunks of the smallest size; the one sent after the first
    // answer is 1 % larger (10240 * 1.01, truncated).
    QList<qint64> chunkSizes;
    // The first connection holds the chunks sent before the cut; those sent after the resume
    // belong to a later one.
    for (const auto &m : server.peer().connections().first()->messages()) {
        if (m->type() == client_server_protocol::NetworkMessageType::AppendAttachmentChunkRequest)
            chunkSizes.append(
                static_cast<const client_server_protocol::AppendAttachmentChunkRequest &>(*m).chunkData().size());
    }
    ASSERT_GE(chunkSizes.size(), 6);
    EXPECT_EQ(chunkSizes.mid(0, 6), QList<qint64>({10240, 10240, 10240, 10240, 10240, 10342}));
    // Only the file's last chunk may be shorter.
    for (qint64 size : chunkSizes.mid(0, chunkSizes.size() - 1))
        EXPECT_TRUE(size >= 10240 && size <= 7340032) << size;
    EXPECT_EQ(server.m_attachment.fileChecksum(), QCryptographicHash::hash(data, QCryptographicHash::Sha1));
    // The resumed upload went on from the offset the server had reached, with no chunk sent for
    // another position.
    EXPECT_EQ(server.m_wrongOffsetCount, 0);
    // The stored attachment can still show the server's checksum check when the upload
    // task is already gone; it takes the server's final state shortly after.
    const auto localAttachment = [&] {
        return client->engine()->attachmentEngine()->findAttachmentByAttachmentId(5001);
    };
    // Looks the attachment up anew at each poll, since each lookup returns the state of that
    // moment. EXPECT lets the checks below still report what is stored if the wait runs out.
    EXPECT_TRUE(testkit::waitUntil([&] {
        return localAttachment().attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient;
    }));
    const Attachment local = localAttachment();
    EXPECT_EQ(local.attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
    EXPECT_EQ(local.textMessageId(), 1);
    EXPECT_EQ(local.fileName(), QStringLiteral("data.bin"));
    // A file without a picture sends no thumbnail.
    EXPECT_TRUE(server.m_thumbnail.isEmpty());
}

TEST_F(UploadTest, APictureGetsAPngThumbnail)
{
    QImage image(640, 480, QImage::Format_RGB32);
    // One flat colour, so scaling does not change the pixel in the middle, and PNG loses nothing;
    // the colour can be compared exactly below.
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    client->controller()->startAttachFilesWorkflow(1, {path});
    // The thumbnail is awaited separately from the end of the upload, so the test does not depend
    // on which comes first.
    ASSERT_TRUE(testkit::waitUntil([&] { return uploadDone() && !server.m_thumbnail.isEmpty(); }, 30000));
    QImage thumbnail;
    ASSERT_TRUE(thumbnail.loadFromData(server.m_thumbnail, "PNG"));
    EXPECT_LE(thumbnail.width(), image.width());
    EXPECT_GT(thumbnail.width(), 0);
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), QColor(Qt::darkCyan));
}

TEST_F(UploadTest, UnreadableFilesAndMissingMessagesAreSkipped)
{
    testkit::LogCapture log;
    // The path does not exist either, but the log is searched for the message lookup. It is read
    // right after the call, without a turn of the event loop, so the refusal has to be logged
    // within the call.
    client->controller()->startAttachFilesWorkflow(99, {dir.filePath(QStringLiteral("x"))});
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("TextMessage not found by textMessageId=99")));
    // Two bad paths in one call, each with its own log line: skipping the first must not end the
    // handling of the second.
    client->controller()->startAttachFilesWorkflow(1, {dir.filePath(QStringLiteral("missing.bin")), dir.path()});
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("File is not readable:")));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Is not a file:")));
    // Gives a request sent by mistake time to reach the server; without the wait a count of 0
    // would prove nothing.
    testkit::processEventsFor(100);
    EXPECT_EQ(server.receivedCount(client_server_protocol::NetworkMessageType::CreateAttachmentRequest), 0);
}

// The reader hands its chunks back in the order asked for, whatever the order in which the
// pool finishes them; the end of the file, a file gone and a new offset cut what is pending.
TEST(AttachmentUploadFileReaderTest, ChunksComeBackInOrderAndStopAtTheEndOrAFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    // Two full chunks of 10000 and a last one of 5000.
    const QByteArray data = randomBytes(25000);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    controller_impl::AttachmentUploadFileReader reader(path, nullptr);
    QList<std::pair<qint64, std::optional<QByteArray>>> chunks;
    QObject::connect(&reader, &controller_impl::AttachmentUploadFileReader::chunkRead, &reader,
                     [&](qint64 offset, const std::optional<QByteArray> &chunk) { chunks.append({offset, chunk}); });

    // Four chunks of 10000 asked for at once: the third is short, the fourth never answers.
    EXPECT_TRUE(reader.hasMoreChunks());
    // The offsets are 0, 10000, 20000 and 30000. The last lies past the end, yet the request is
    // accepted; that there is nothing to read shows only later.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(reader.readNextChunk(10000));
    // No event has been processed since the requests, so none has been reported yet.
    EXPECT_EQ(reader.pendingChunkCount(), 4);
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.pendingChunkCount() == 0; }, 30000));
    ASSERT_EQ(chunks.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chunks.at(i).first, i * 10000);
        // mid() stops at the end of the data, so for i = 2 it yields the 5000 bytes that are left.
        EXPECT_EQ(chunks.at(i).second, data.mid(i * 10000, 10000));
    }
    // The offset falls back to the file's real end instead of staying at 40000, where four full
    // chunks would have put it.
    EXPECT_EQ(reader.nextChunkOffset(), 25000);
    EXPECT_FALSE(reader.hasMoreChunks());

    // A new offset forgets what is being read.
    chunks.clear();
    reader.setNextChunkOffset(5000);
    EXPECT_TRUE(reader.hasMoreChunks());
    ASSERT_TRUE(reader.readNextChunk(100));
    // Drops the read at 5000 that was just requested, so one answer is expected, from 20000.
    reader.setNextChunkOffset(20000);
    ASSERT_TRUE(reader.readNextChunk(100));
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.pendingChunkCount() == 0; }, 30000));
    // Leaves time for a late answer of the dropped read, which would make the count below 2.
    testkit::processEventsFor(50);
    ASSERT_EQ(chunks.size(), 1);
    EXPECT_EQ(chunks.first().first, 20000);
    EXPECT_EQ(chunks.first().second, data.mid(20000, 100));

    // The file goes: the next read fails, logged, and the offset stays.
    chunks.clear();
    ASSERT_TRUE(QFile::remove(path));
    testkit::LogCapture log;
    ASSERT_TRUE(reader.readNextChunk(100));
    ASSERT_TRUE(testkit::waitUntil([&] { return !chunks.isEmpty(); }, 30000));
    EXPECT_FALSE(chunks.first().second.has_value());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("File is not open:")));
    // 20000 + 100 from the read before; the failed read does not move it, so the offset still
    // tells how far the file was really read.
    EXPECT_EQ(reader.nextChunkOffset(), 20100);
}

TEST(AttachmentUploadFileReaderTest, AnEmptyFileGivesOneEmptyChunkAndAMissingOneNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.bin"));
    {
        QFile file(path);
        // Opening for writing creates the file, and nothing is written to it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    controller_impl::AttachmentUploadFileReader reader(path, nullptr);
    QList<std::optional<QByteArray>> chunks;
    QObject::connect(&reader, &controller_impl::AttachmentUploadFileReader::chunkRead, &reader,
                     [&](qint64, const std::optional<QByteArray> &chunk) { chunks.append(chunk); });
    // True although there are no bytes to read: an empty file has to yield one chunk, or a caller
    // that loops on this would send nothing for it.
    ASSERT_TRUE(reader.hasMoreChunks());
    ASSERT_TRUE(reader.readNextChunk(10240));
    EXPECT_FALSE(reader.hasMoreChunks());
    ASSERT_TRUE(testkit::waitUntil([&] { return !chunks.isEmpty(); }, 30000));
    // A chunk with a value but no bytes, unlike the missing value that reports a failed read.
    EXPECT_EQ(chunks, (QList<std::optional<QByteArray>>{QByteArray()}));

    // Has to exist before the reader, which logs the failed open in its constructor.
    testkit::LogCapture log;
    controller_impl::AttachmentUploadFileReader missing(dir.filePath(QStringLiteral("missing.bin")), nullptr);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Cannot open file for reading:")));
    // Still true for a file that could not be opened, so a caller must also heed the result of
    // readNextChunk. That refuses at once and leaves nothing pending to wait for.
    EXPECT_TRUE(missing.hasMoreChunks());
    EXPECT_FALSE(missing.readNextChunk(10240));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("File is not open:")));
    EXPECT_EQ(missing.pendingChunkCount(), 0);
}

} // namespace
