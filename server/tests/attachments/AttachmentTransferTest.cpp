/*
 * Drives attachment transfers between protocol clients and a running test server, and compares the
 * answers with the events other members get, the database rows and the stored files. Alice writes
 * the message and owns the attachments, bob watches as a fellow member, and carol stands outside
 * the room. An upload has a fixed order: create, announce hashing, hand over the checksum, then
 * append chunks from offset 0 upwards; the server verifies the file once the last byte is in. The
 * fixture's helpers take the matching events out of bob's queue along the way, so a test that
 * calls them can read the verification states next.
 */
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "core/Request.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/delete/DeleteTextMessageRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// Requests of the three clients draw their ids from this one static source.
int nextId()
{
    return csp::Request::nextRequestId();
}

// The seed fixes the sequence, so a failing run can be repeated with the same bytes. The tests
// pass different seeds, which keeps their contents apart.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // The array starts uninitialized, so the loop has to write each byte. The upper bound of
    // bounded() is exclusive: values run from 0 to 255.
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Gives the raw 20-byte digest, not its hex text; the checksum request is fed with this form.
QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own server, three
// fresh logins and one message of alice to attach files to.
class AttachmentTransferTest : public ::testing::Test
{
protected:
    // A failed ASSERT in here keeps the test body from running, so the bodies may use the clients
    // and ids without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        // The id is looked up by name because the tests assume no particular number. Exactly one
        // row must match, which also makes rows[0] valid.
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Design'"));
        ASSERT_EQ(rows.size(), 1);
        designId = rows[0][0].toLongLong();
        alice = server.loggedInClient(QStringLiteral("alice"));
        bob = server.loggedInClient(QStringLiteral("bob"));
        carol = server.loggedInClient(QStringLiteral("carol"));
        ASSERT_TRUE(alice && bob && carol);
        // Comes after the room lookup and the logins, since createMessage uses designId and a
        // connected client. Later attachments hang on this message.
        messageId = createMessage(*alice);
        ASSERT_GT(messageId, 0);
    }

    // Works for whichever client is passed in, which lets a test create a message of another
    // author. Without a response it returns -1, so callers test for a value above 0.
    qint64 createMessage(ProtocolClient &client)
    {
        client.send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, QStringLiteral("files"), QByteArray()));
        const auto response = client.waitFor<csp::CreateTextMessageResponse>();
        return response ? response->createdTextMessageId() : -1;
    }

    // Sends as alice and attaches to the fixture's messageId. ASSERT macros need a void function,
    // so a missing response is recorded with EXPECT and a default Attachment goes back to the
    // caller.
    Attachment create(const QString &fileName, qint64 size)
    {
        alice->send(csp::CreateAttachmentRequest(nextId(), designId, messageId, fileName, size));
        const auto response = alice->waitFor<csp::CreateAttachmentResponse>();
        EXPECT_TRUE(response);
        return response ? response->attachment() : Attachment();
    }

    // The next state announced to bob for the attachment.
    AttachmentState nextStateSeenByBob(qint64 attachmentId)
    {
        // One matching event is taken per call, so successive calls walk through the states in the
        // order they were announced. Events of other attachments are consumed and dropped on the
        // way; a test that wants those must read them first.
        for (;;) {
            const auto event = bob->waitFor<csp::AttachmentChangedEvent>();
            // Initial stands in for "no event came". No caller expects that state here, so a
            // timeout shows up as a failed comparison.
            if (!event)
                return AttachmentState::Initial;
            if (event->attachment().attachmentId() == attachmentId)
                return event->attachment().attachmentState();
        }
    }

    // Created, hashed and its checksum given: ready for chunks.
    Attachment readyForChunks(const QByteArray &content, const QByteArray &checksum)
    {
        // The declared size is the real content size, which is what the server measures chunks
        // against. The checksum is a separate parameter so that a test can hand over one that does
        // not fit the content.
        const Attachment attachment = create(QStringLiteral("data.bin"), content.size());
        // Hashing is a state the client has to announce; the checksum follows only after the
        // server has accepted it.
        alice->send(csp::UpdateAttachmentStateRequest(nextId(), attachment.attachmentId(),
                                                      AttachmentState::ChecksumCalculationOnClientSideInProgress));
        const auto hashing = alice->waitFor<csp::UpdateAttachmentStateResponse>();
        EXPECT_TRUE(hashing && !hashing->error().hasError());
        // Reading the event here does more than check it: it takes the state out of bob's queue.
        // Left there, it would be returned by a later call that expects the verification states.
        EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()),
                  AttachmentState::ChecksumCalculationOnClientSideInProgress);
        // The client asks for no further state change after this. Accepting the checksum is what
        // moves the attachment on to the upload state, as bob's next event shows.
        alice->send(csp::SetAttachmentFileChecksumRequest(nextId(), attachment.attachmentId(), checksum));
        const auto set = alice->waitFor<csp::SetAttachmentFileChecksumResponse>();
        EXPECT_TRUE(set && !set->error().hasError());
        EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::UploadFromClientToServerInProgress);
        return attachment;
    }

    // The client is a parameter so that refusals of other users can be tested with the same call.
    // A missing response yields UnknownError, which no test expects, so it cannot pass for a
    // refusal with a reason.
    AppendAttachmentChunkError::Value append(ProtocolClient &client, qint64 attachmentId, qint64 offset,
                                             const QByteArray &data)
    {
        client.send(csp::AppendAttachmentChunkRequest(nextId(), attachmentId, offset, data));
        const auto response = client.waitFor<csp::AppendAttachmentChunkResponse>();
        EXPECT_TRUE(response);
        return response ? response->error().value() : AppendAttachmentChunkError::UnknownError;
    }

    // Asks for the next chunk at the number of bytes received so far, until an empty chunk without
    // an error marks the end. With 307200 bytes and full chunks of 131072, the offsets are 0,
    // 131072, 262144 (45056 bytes left) and 307200, where the empty chunk comes.
    QByteArray download(ProtocolClient &client, qint64 attachmentId, int chunkLength)
    {
        QByteArray content;
        for (;;) {
            client.send(csp::AttachmentChunkRequest(nextId(), attachmentId, content.size(), chunkLength));
            const auto chunk = client.waitFor<csp::AttachmentChunkResponse>();
            // The offset in the answer must be the one asked for, otherwise the pieces would be
            // joined in the wrong place. The text returned on failure is far shorter than the
            // contents tested, so the comparison in the caller fails.
            if (!chunk || chunk->error().hasError() || chunk->offset() != content.size())
                return QByteArray("failed");
            if (chunk->data().isEmpty())
                return content;
            content.append(chunk->data());
        }
    }

    // Declared before the clients because members are destroyed in reverse order: the clients go
    // first, while the server still exists.
    ServerFixture server;
    // Both ids hold -1 until SetUp has found or created the real ones.
    qint64 designId = -1;
    qint64 messageId = -1;
    std::unique_ptr<ProtocolClient> alice;
    std::unique_ptr<ProtocolClient> bob;
    std::unique_ptr<ProtocolClient> carol;
};

// Follows one file through its whole life: upload in three chunks, verification, storage on disk,
// download by a member, refusal of an outsider, and the checksum used for syncing.
TEST_F(AttachmentTransferTest, UploadArrivesByteIdenticalAndDownloadsInChunks)
{
    const QByteArray content = randomBytes(300 * 1024, 1);
    const Attachment attachment = readyForChunks(content, sha1(content));
    // The creation was announced before the state changes that readyForChunks has already read
    // from bob's queue. Reading it now relies on waitFor keeping messages of other types.
    const auto created = bob->waitFor<csp::AttachmentCreatedEvent>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->attachment().fileName(), QStringLiteral("data.bin"));
    EXPECT_EQ(created->attachment().fileSize(), content.size());

    // 307200 bytes in steps of 102400 give the offsets 0, 102400 and 204800. Each offset equals
    // what the server has stored by then, which it insists on.
    for (qint64 offset = 0; offset < content.size(); offset += 100 * 1024)
        EXPECT_EQ(append(*alice, attachment.attachmentId(), offset, content.mid(offset, 100 * 1024)),
                  AppendAttachmentChunkError::NoError);
    // This is the first progress event, so it reports the first chunk alone: 102400 bytes.
    const auto progress = bob->waitFor<csp::AttachmentUploadProgressEvent>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->numberOfBytesDone(), 100 * 1024);
    // No request starts the verification; the chunk that completes the declared size does. Both
    // states have to be announced, in this order.
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ReadyForDownloadFromServerToClient);

    // On disk the file goes by its attachment id, so the name given by the client plays no part in
    // the path.
    QFile stored(QDir(server.dataFolder()).filePath(QStringLiteral("attachments/%1").arg(attachment.attachmentId())));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), content);

    // The download chunk size differs from the upload chunk size on purpose of coverage: the
    // pieces need not line up, only the joined bytes count.
    EXPECT_EQ(download(*bob, attachment.attachmentId(), 131072), content);

    // Carol is not in the room: nothing to download, nothing in her sync.
    carol->send(csp::AttachmentChunkRequest(nextId(), attachment.attachmentId(), 0, 131072));
    // An outsider does get an answer, one with an error and no data, rather than silence.
    const auto refused = carol->waitFor<csp::AttachmentChunkResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
    EXPECT_TRUE(refused->data().isEmpty());
    // Asking for a list works differently from asking for a chunk: the id she may not see is
    // simply left out, and the list comes back empty.
    carol->send(csp::AttachmentsRequest(nextId(), {attachment.attachmentId()}));
    const auto none = carol->waitFor<csp::AttachmentsResponse>();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->attachments().isEmpty());

    // Bob's sync sees the attachment as stored.
    bob->send(csp::AttachmentSummaryChecksumsRequest(nextId(), 100));
    const auto checksums = bob->waitFor<csp::AttachmentSummaryChecksumsResponse>();
    ASSERT_TRUE(checksums);
    // The expected checksum is worked out independently from the database rows. The page size of
    // 100 must be the same as in the request above, since the checksum is calculated over the
    // paginated map.
    EntityIdToLastModifiedMap map;
    for (const QVariantList &row : server.querySql(
             QStringLiteral("SELECT id, last_modified_utc_ms FROM attachment WHERE room_id = %1").arg(designId)))
        map.insert(row[0].toLongLong(), row[1].toLongLong());
    // Makes sure the comparison below is about a real entry and not about two empty maps.
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(checksums->roomIdToChecksumMap().value(designId), map.paginate(100).calculateChecksum());
}

// Shows that the stored part outlives the connection: a new session of the same user asks how far
// the upload got and goes on from there.
TEST_F(AttachmentTransferTest, UploadResumesWhereTheServerStoppedAfterTheConnectionIsCut)
{
    const QByteArray content = randomBytes(300 * 1024, 2);
    const Attachment attachment = readyForChunks(content, sha1(content));
    // 120000 of the 307200 bytes, so the upload is cut well before the size that would start the
    // verification.
    ASSERT_EQ(append(*alice, attachment.attachmentId(), 0, content.left(120000)), AppendAttachmentChunkError::NoError);
    alice->disconnectFromServer();

    auto again = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(again);
    // uploadedPartSize is both the number of bytes kept and the next offset the server accepts,
    // which is all a client needs to resume.
    again->send(csp::AttachmentFileInfoRequest(nextId(), attachment.attachmentId()));
    const auto info = again->waitFor<csp::AttachmentFileInfoResponse>();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isFileExistOnServer());
    EXPECT_EQ(info->uploadedPartSize(), 120000);

    // A chunk at another offset than the end of the stored part is refused.
    EXPECT_EQ(append(*again, attachment.attachmentId(), 0, content.left(1000)),
              AppendAttachmentChunkError::WrongChunkOffsetError);
    // That this is accepted also proves the refused chunk changed nothing: the stored part still
    // ends at 120000. The remaining 187200 bytes go in one chunk and complete the file.
    EXPECT_EQ(append(*again, attachment.attachmentId(), 120000, content.mid(120000)),
              AppendAttachmentChunkError::NoError);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ReadyForDownloadFromServerToClient);
    // A chunk length of 1048576 is more than the whole file, so this covers a request that reaches
    // past the end.
    EXPECT_EQ(download(*bob, attachment.attachmentId(), 1 << 20), content);
}

// The checksum is well formed but belongs to other bytes, so the upload runs normally and fails at
// the verification alone.
TEST_F(AttachmentTransferTest, AFileThatDoesNotMatchItsChecksumIsRefusedAndDropped)
{
    const QByteArray content = randomBytes(5000, 3);
    const Attachment attachment = readyForChunks(content, sha1("something else"));
    // The chunk itself is answered without an error. The verdict on the whole file comes later, as
    // a state change.
    EXPECT_EQ(append(*alice, attachment.attachmentId(), 0, content), AppendAttachmentChunkError::NoError);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ChecksumVerificationOnServerSideMismatch);
    // After the mismatch the bytes are gone from the server, for the author's query as well as for
    // the member's download below.
    alice->send(csp::AttachmentFileInfoRequest(nextId(), attachment.attachmentId()));
    const auto info = alice->waitFor<csp::AttachmentFileInfoResponse>();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isFileExistOnServer());
    bob->send(csp::AttachmentChunkRequest(nextId(), attachment.attachmentId(), 0, 131072));
    const auto chunk = bob->waitFor<csp::AttachmentChunkResponse>();
    ASSERT_TRUE(chunk);
    EXPECT_TRUE(chunk->error().hasError());
}

// Each attempt breaks a single rule while the rest of the request is in order, so the error
// returned can be traced to that rule.
TEST_F(AttachmentTransferTest, ChunksAreRefusedByTheirReason)
{
    const QByteArray content = randomBytes(4000, 4);
    // Neither hashing nor a checksum was announced for this one. Offset and size would fit, which
    // leaves the state as the reason for the refusal.
    const Attachment early = create(QStringLiteral("early.bin"), content.size());
    EXPECT_EQ(append(*alice, early.attachmentId(), 0, content), AppendAttachmentChunkError::WrongAttachmentStateError);

    const Attachment attachment = readyForChunks(content, sha1(content));
    // Bob and carol get the same error as an unknown id, although the attachment exists. The
    // "beyond" row sends 4001 bytes for a declared 4000. The "gap" row sends 3990 bytes at offset
    // 10, which end exactly at 4000, so the size rule is not what stops it.
    const struct
    {
        const char *name;
        // Borrowed from the fixture, which keeps the clients alive for longer than the table.
        ProtocolClient *client;
        qint64 attachmentId;
        qint64 offset;
        QByteArray data;
        AppendAttachmentChunkError::Value expected;
    } cases[] = {
        {"unknown attachment", alice.get(), 999999, 0, content, AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError},
        {"member who is not the author", bob.get(), attachment.attachmentId(), 0, content,
         AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError},
        {"user outside the room", carol.get(), attachment.attachmentId(), 0, content,
         AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError},
        {"beyond the file size", alice.get(), attachment.attachmentId(), 0, content + "x",
         AppendAttachmentChunkError::ChunkDataTooLongError},
        {"gap", alice.get(), attachment.attachmentId(), 10, content.mid(10),
         AppendAttachmentChunkError::WrongChunkOffsetError},
    };
    // The rows share one attachment and depend on it staying empty: an accepted chunk would change
    // the answer to the rows after it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(append(*c.client, c.attachmentId, c.offset, c.data), c.expected);
    }
    // Nothing of the refused chunks was kept.
    alice->send(csp::AttachmentFileInfoRequest(nextId(), attachment.attachmentId()));
    const auto info = alice->waitFor<csp::AttachmentFileInfoResponse>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->uploadedPartSize(), 0);
}

// Covers the checks made at creation: who wrote the message, whether it exists, the size, and what
// is left of the file name.
TEST_F(AttachmentTransferTest, CreationIsRefusedForForeignMessagesAndBadFiles)
{
    // Bob is a member of the room and his message is valid, so the refusal can rest on nothing but
    // its author.
    const qint64 bobsMessage = createMessage(*bob);
    ASSERT_GT(bobsMessage, 0);
    const struct
    {
        const char *name;
        qint64 textMessageId;
        QString fileName;
        qint64 size;
    } cases[] = {
        {"message of another author", bobsMessage, QStringLiteral("a.txt"), 10},
        {"unknown message", 999999, QStringLiteral("a.txt"), 10},
        {"negative size", messageId, QStringLiteral("a.txt"), -1},
        {"empty name", messageId, QStringLiteral("dir/"), 10},
        {"parent folder", messageId, QStringLiteral(".."), 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        alice->send(csp::CreateAttachmentRequest(nextId(), designId, c.textMessageId, c.fileName, c.size));
        // Takes a message of whatever type comes next, because a refusal need not arrive as a
        // CreateAttachmentResponse and waiting for that type could miss it.
        const auto answer = alice->takeNext();
        ASSERT_TRUE(answer);
        // Either form counts as a refusal: another message type, or the usual response with a null
        // attachment. The type is compared first, and the || makes the cast run only on an object
        // of that class.
        const bool refused = answer->type() != csp::NetworkMessageType::CreateAttachmentResponse
            || static_cast<const csp::CreateAttachmentResponse &>(*answer).attachment().isNull();
        EXPECT_TRUE(refused) << answer->toString().toStdString();
    }
    // None of the refused requests may leave a row behind. This has to be checked before the valid
    // attachment below is created.
    EXPECT_TRUE(server.querySql(QStringLiteral("SELECT id FROM attachment")).isEmpty());

    // Folders in the name are dropped.
    const Attachment plain = create(QStringLiteral("../../etc\\secret/report.pdf"), 10);
    // The name mixes both kinds of separators and climbs upwards; what remains is the part behind
    // the last one.
    EXPECT_EQ(plain.fileName(), QStringLiteral("report.pdf"));
    EXPECT_EQ(plain.attachmentState(), AttachmentState::Initial);
}

// A thumbnail travels apart from the file: it is set, announced and fetched with its own messages.
TEST_F(AttachmentTransferTest, ThumbnailIsStoredAnnouncedAndServedToMembers)
{
    // No byte of the file is uploaded in this test, so a thumbnail can be set while the attachment
    // is still new.
    const Attachment attachment = create(QStringLiteral("picture.png"), 100);
    // Eight fixed bytes and 200 random ones make 208 bytes that form no complete picture. The
    // server is expected to take them and give them back unchanged.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + randomBytes(200, 5);
    alice->send(csp::SetAttachmentThumbnailRequest(nextId(), attachment.attachmentId(), png));
    const auto set = alice->waitFor<csp::SetAttachmentThumbnailResponse>();
    ASSERT_TRUE(set);
    EXPECT_FALSE(set->error().hasError());
    // The event is checked for the flag; the image bytes are fetched by a request of bob's own.
    const auto changed = bob->waitFor<csp::AttachmentChangedEvent>();
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->attachment().properties().hasThumbnail());

    bob->send(csp::AttachmentThumbnailRequest(nextId(), attachment.attachmentId()));
    const auto thumbnail = bob->waitFor<csp::AttachmentThumbnailResponse>();
    ASSERT_TRUE(thumbnail);
    EXPECT_FALSE(thumbnail->error().hasError());
    EXPECT_EQ(thumbnail->thumbnailImageData(), png);

    // The same request from outside the room has to fail with an error and without image data.
    carol->send(csp::AttachmentThumbnailRequest(nextId(), attachment.attachmentId()));
    const auto foreign = carol->waitFor<csp::AttachmentThumbnailResponse>();
    ASSERT_TRUE(foreign);
    EXPECT_TRUE(foreign->error().hasError());
    EXPECT_TRUE(foreign->thumbnailImageData().isEmpty());
}

// Two ways lead to removal, deleting the attachment itself and deleting the message it hangs on.
// Both have to take the file on disk along with the row.
TEST_F(AttachmentTransferTest, DeletingTheAttachmentOrItsMessageRemovesItsFile)
{
    const QByteArray content = randomBytes(1000, 6);
    const Attachment attachment = readyForChunks(content, sha1(content));
    ASSERT_EQ(append(*alice, attachment.attachmentId(), 0, content), AppendAttachmentChunkError::NoError);
    const QString path = QDir(server.dataFolder()).filePath(QStringLiteral("attachments/%1").arg(attachment.attachmentId()));
    // The file is looked for right after the append, without waiting for the verification, so it
    // has to be at its final path by then.
    ASSERT_TRUE(QFile::exists(path));

    // Being a member is not enough to delete; the request of the author below succeeds.
    bob->send(csp::DeleteAttachmentRequest(nextId(), attachment.attachmentId()));
    const auto refused = bob->waitFor<csp::DeleteAttachmentResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());

    alice->send(csp::DeleteAttachmentRequest(nextId(), attachment.attachmentId()));
    const auto deleted = alice->waitFor<csp::DeleteAttachmentResponse>();
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->error().hasError());
    const auto event = bob->waitFor<csp::AttachmentDeletedEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->attachmentId(), attachment.attachmentId());
    // There is no waiting here: the file has to be gone by the time the event reaches bob.
    EXPECT_FALSE(QFile::exists(path));

    // Bob's queue may still hold unread verification states of the first attachment. The
    // comparison by id in nextStateSeenByBob skips them, so the second one can be prepared without
    // clearing the queue.
    const Attachment second = readyForChunks(content, sha1(content));
    ASSERT_EQ(append(*alice, second.attachmentId(), 0, content), AppendAttachmentChunkError::NoError);
    const QString secondPath = QDir(server.dataFolder()).filePath(QStringLiteral("attachments/%1").arg(second.attachmentId()));
    ASSERT_TRUE(QFile::exists(secondPath));
    alice->send(csp::DeleteTextMessageRequest(nextId(), messageId));
    // The response has to come after the cleanup, because the file and the rows are checked
    // immediately afterwards.
    ASSERT_TRUE(alice->waitFor<csp::DeleteTextMessageResponse>());
    EXPECT_FALSE(QFile::exists(secondPath));
    EXPECT_TRUE(server.querySql(QStringLiteral("SELECT id FROM attachment")).isEmpty());
}

// The verification state is kept in the database, so a check that did not finish can be found and
// repeated when the server starts.
TEST_F(AttachmentTransferTest, ACheckCutOffByAStopIsDoneAtTheNextStart)
{
    const QByteArray content = randomBytes(2000, 7);
    const Attachment attachment = readyForChunks(content, sha1(content));
    ASSERT_EQ(append(*alice, attachment.attachmentId(), 0, content), AppendAttachmentChunkError::NoError);
    // Waiting for both states matters: were the real check still running, it could write its
    // result over the state set by hand below.
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ChecksumVerificationOnServerSideInProgress);
    EXPECT_EQ(nextStateSeenByBob(attachment.attachmentId()), AttachmentState::ReadyForDownloadFromServerToClient);
    // The clients go before the restart, and the rest of the test works on the database alone.
    alice.reset();
    bob.reset();
    carol.reset();
    // As if the server had stopped in the middle of the check.
    ASSERT_TRUE(server.runSql(QStringLiteral("UPDATE attachment SET state = %1 WHERE id = %2")
                                  .arg(int(AttachmentState::ChecksumVerificationOnServerSideInProgress))
                                  .arg(attachment.attachmentId())));
    // The stored file is complete and matches its checksum, so the repeated check has to end in
    // the ready state.
    ASSERT_TRUE(server.restart());
    const QString query = QStringLiteral("SELECT state FROM attachment WHERE id = %1").arg(attachment.attachmentId());
    // Polled, because the check may still be running when restart() returns. The test for rows
    // comes first since rows[0] needs one.
    EXPECT_TRUE(testkit::waitUntil([&] {
        const auto rows = server.querySql(query);
        return !rows.isEmpty()
            && rows[0][0].toInt() == int(AttachmentState::ReadyForDownloadFromServerToClient);
    }));
}

} // namespace
