// Attachments and their transfer tasks.
#include "../fixtures/EngineFixture.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EngineError.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "impl/AttachmentDownloadTaskEngineImpl.h"

#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace engine_test {
namespace {

// Exercises the attachment engine and the upload and download task engines beside it, each test on
// the small set of rooms and messages that SetUp stores. A test makes its calls and then judges
// them by up to three traces: the event strings, the captured log lines and the rows read back.
// takeEvents both returns and clears the collected events, so each expected list covers what
// happened since the previous call. Tasks refer to an attachment by its id, and attachments to a
// message and its room, so a test creates them in that order.
class AttachmentEngineTest : public EngineFixture
{
protected:
    // Messages 1 and 2 in room 10, message 3 in room 11.
    void SetUp() override
    {
        // The base set-up has to run first, because m_engine is used from the next statement on.
        EngineFixture::SetUp();
        m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("alice")));
        m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {1}));
        m_engine->roomEngine()->createRoom(makeRoom(11), makeRelations(11, {1}));
        // Messages come after the user and the rooms, since the engine refuses a message whose
        // author or room does not exist.
        m_engine->textMessageEngine()->createTextMessage(makeTextMessage(1, 1, 10));
        m_engine->textMessageEngine()->createTextMessage(makeTextMessage(2, 1, 10));
        m_engine->textMessageEngine()->createTextMessage(makeTextMessage(3, 1, 11));
        m_attachments = m_engine->attachmentEngine();
        // Drops the seeding events, so that a test's first takeEvents shows its own calls only.
        takeEvents();
    }

    // Creates a file of the given length in the test directory and returns its path. The QFile
    // closes itself on return, so the bytes are on disk before anybody asks for the size. The open
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString &name, int size)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    }

    AttachmentEngine *m_attachments = nullptr;
};

TEST_F(AttachmentEngineTest, ANewAttachmentIsInitialInItsMessagesRoom)
{
    const Attachment created = m_attachments->createAttachment(3, QStringLiteral("a.txt"), 12);
    ASSERT_FALSE(created.isNull());
    // The caller names no room: 11 comes from message 3, to which the attachment belongs.
    EXPECT_EQ(created.roomId(), 11);
    EXPECT_EQ(created.attachmentState(), AttachmentState::Initial);
    EXPECT_TRUE(created.fileChecksum().isEmpty());
    EXPECT_EQ(created.createdUtcMillis(), created.lastModifiedUtcMillis());
    EXPECT_EQ(m_attachments->findAttachmentByAttachmentId(created.attachmentId()), created);

    testkit::LogCapture log;
    // An unknown message yields a null attachment instead of a stored row, so callers have to test
    // isNull.
    EXPECT_TRUE(m_attachments->createAttachment(99, QStringLiteral("b.txt"), 1).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("TextMessage not found by textMessageId=99")));
    // Two calls but one event: the refused creation announces nothing. The id is filled in from
    // the result because the engine chose it.
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("AttachmentCreated %1 new").arg(created.attachmentId())});
}

TEST_F(AttachmentEngineTest, AttachmentsFromTheServerAreChecked)
{
    // With false as the second argument the creation is announced as "sync", as the event at the
    // end shows.
    m_attachments->createAttachment(makeAttachment(50, 1, 10), false);
    testkit::LogCapture log;
    // Three refusals, each for another reason: id 50 is taken, message 1 is in room 10 and not 11,
    // and message 99 does not exist.
    m_attachments->createAttachment(makeAttachment(50, 2, 10, 999), true);
    m_attachments->createAttachment(makeAttachment(51, 1, 11), true);
    m_attachments->createAttachment(makeAttachment(52, 99, 10), true);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{QStringLiteral("Attachment already exists with attachmentId=50"),
                           QStringLiteral("attachment.roomId() != textMessage.roomId()"),
                           EngineError::msgTextMessageNotFoundByTextMessageId(99)}));
    // The duplicate carried size 999; the first row with size 10 stays untouched.
    EXPECT_EQ(m_attachments->findAttachmentByAttachmentId(50).fileSize(), 10);
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("AttachmentCreated 50 sync")});
}

TEST_F(AttachmentEngineTest, UpdatesStatesAndMoves)
{
    m_attachments->createAttachment(makeAttachment(50, 1, 10), false);
    m_engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(
        AttachmentUploadTask(50, QStringLiteral("/up"), AttachmentUploadTaskState::Active));
    takeEvents();

    m_attachments->updateAttachment(makeAttachment(50, 1, 10));
    m_attachments->updateAttachmentState(50, AttachmentState::Initial);
    m_attachments->updateAttachmentState(50, AttachmentState::ReadyForDownloadFromServerToClient);
    // Three calls leave two events, so a call that is accepted need not announce anything.
    EXPECT_EQ(
        takeEvents(), (QStringList{QStringLiteral("AttachmentUpdated 50"), QStringLiteral("AttachmentUpdated 50")}));
    EXPECT_EQ(m_attachments->findAttachmentByAttachmentId(50).attachmentState(),
        AttachmentState::ReadyForDownloadFromServerToClient);

    // Only the message id is passed. The room follows from it, so the attachment goes from room 10
    // to room 11, and its upload task survives.
    m_attachments->moveAttachmentToAnotherTextMessage(50, 3);
    const Attachment moved = m_attachments->findAttachmentByAttachmentId(50);
    EXPECT_EQ(moved.textMessageId(), 3);
    EXPECT_EQ(moved.roomId(), 11);
    EXPECT_FALSE(m_engine->attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(50).isNull());

    // A change of keys is a deletion and a creation, without the task rows.
    m_attachments->updateAttachment(makeAttachment(50, 2, 10));
    // The first event belongs to the move. The other two come from the key change, where the
    // deletion still names the old message 3. The upload task vanishes without an event of its
    // own.
    EXPECT_EQ(takeEvents(),
        (QStringList{QStringLiteral("AttachmentUpdated 50"), QStringLiteral("AttachmentDeleted 50 3"),
            QStringLiteral("AttachmentCreated 50 new")}));
    EXPECT_TRUE(m_engine->attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(50).isNull());
}

TEST_F(AttachmentEngineTest, AKeyChangeThatCannotBeStoredKeepsTheAttachmentAndItsTasks)
{
    m_attachments->createAttachment(makeAttachment(50, 1, 10), false);
    m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
        AttachmentDownloadTask(50, QStringLiteral("/down"), AttachmentDownloadTaskState::Paused));
    takeEvents();
    testkit::LogCapture log;
    // Message 99 does not exist, and message 3 is in room 11 while the attachment says 10. Both
    // must be found out before the old row is deleted, or the attachment and its download task
    // would be lost with nothing to replace them.
    m_attachments->updateAttachment(makeAttachment(50, 99, 10));
    m_attachments->updateAttachment(makeAttachment(50, 3, 10));
    EXPECT_EQ(takeEvents(), QStringList());
    EXPECT_EQ(m_attachments->findAttachmentByAttachmentId(50).textMessageId(), 1);
    EXPECT_FALSE(m_engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(50).isNull());
}

TEST_F(AttachmentEngineTest, BulkCreationAndRangeDeletion)
{
    m_attachments->createAttachment(makeAttachment(50, 1, 10), false);
    takeEvents();
    m_attachments->createOrUpdateAttachments(AttachmentSet(
        QList<Attachment>{makeAttachment(51, 2, 10), makeAttachment(50, 1, 10), makeAttachment(52, 3, 11)}));
    // The set was given as 51, 50, 52, yet updates are reported before creations, and the
    // creations by ascending id.
    EXPECT_EQ(takeEvents(),
        (QStringList{QStringLiteral("AttachmentUpdated 50"), QStringLiteral("AttachmentCreated 51 sync"),
            QStringLiteral("AttachmentCreated 52 sync")}));
    EXPECT_EQ(m_attachments->paginateAttachmentsByRoomId(10, 1).size(), 2);

    // Attachment 52 is within reach of the range but in room 11, so the room condition spares it
    // and one row remains.
    m_attachments->deleteAttachmentsByRoomIdAndAttachmentIdRange(10, EntityIdRange(50, 52));
    EXPECT_EQ(takeEvents(),
        (QStringList{QStringLiteral("AttachmentDeleted 50 1"), QStringLiteral("AttachmentDeleted 51 2")}));
    EXPECT_EQ(m_attachments->attachmentCount(), 1);
}

TEST_F(AttachmentEngineTest, TransferTasksAreCheckedAndBulkDeletedInOrder)
{
    for (const qint64 id : {50, 51, 52})
        m_attachments->createAttachment(makeAttachment(id, 1, 10), false);
    AttachmentUploadTaskEngine *uploads = m_engine->attachmentUploadTaskEngine();
    takeEvents();
    testkit::LogCapture log;
    uploads->createAttachmentUploadTask(
        AttachmentUploadTask(99, QStringLiteral("/a"), AttachmentUploadTaskState::Active));
    uploads->createAttachmentUploadTask(
        AttachmentUploadTask(50, QStringLiteral("/a"), AttachmentUploadTaskState::Active));
    // An attachment has at most one upload task: this second one for 50 is refused and the path
    // stays "/a".
    uploads->createAttachmentUploadTask(
        AttachmentUploadTask(50, QStringLiteral("/b"), AttachmentUploadTaskState::Active));
    uploads->createAttachmentUploadTask(
        AttachmentUploadTask(52, QStringLiteral("/c"), AttachmentUploadTaskState::Active));
    // Attachment 51 exists but has no task, and an update does not create one.
    uploads->updateAttachmentUploadTask(
        AttachmentUploadTask(51, QStringLiteral("/d"), AttachmentUploadTaskState::Paused));
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=99")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("AttachmentUploadTask is already created for this attachment:")));
    EXPECT_TRUE(log.contains(QStringLiteral("AttachmentUploadTask not found by attachmentId=51")));
    EXPECT_EQ(uploads->findAttachmentUploadTaskByAttachmentId(50).filePathName(), QStringLiteral("/a"));

    // The values equal the stored ones, and the update is announced all the same.
    uploads->updateAttachmentUploadTask(
        AttachmentUploadTask(50, QStringLiteral("/a"), AttachmentUploadTaskState::Active));
    // 51 has no task and 53 not even an attachment; such ids are passed over without an event, and
    // the others go in ascending order.
    uploads->deleteAttachmentUploadTasksByAttachmentIds(FlatSet<qint64>{50, 51, 52, 53});
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("AttachmentUploadTaskCreated 50"),
                                         QStringLiteral("AttachmentUploadTaskCreated 52"),
                                         QStringLiteral("AttachmentUploadTaskUpdated"),
                                         QStringLiteral("AttachmentUploadTaskDeleted 50"),
                                         QStringLiteral("AttachmentUploadTaskDeleted 52")}));
}

TEST_F(AttachmentEngineTest, TheCleanUpDropsCompletedTasksWhoseFileIsGoneOrDiffers)
{
    AttachmentDownloadTaskEngine *downloads = m_engine->attachmentDownloadTaskEngine();
    for (const qint64 id : {50, 51, 52, 53, 54})
        m_attachments->createAttachment(makeAttachment(id, 1, 10, 10), false);
    const QString matching = writeFile(QStringLiteral("matching"), 10);
    const QString otherSize = writeFile(QStringLiteral("other"), 11);
    // A directory stands where the file of attachment 53 should be; existing under that name is
    // not enough to keep the task.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    using State = AttachmentDownloadTaskState;
    downloads->createAttachmentDownloadTask(AttachmentDownloadTask(50, matching, State::Completed));
    downloads->createAttachmentDownloadTask(AttachmentDownloadTask(51, otherSize, State::Completed));
    downloads->createAttachmentDownloadTask(
        AttachmentDownloadTask(52, m_dir.filePath(QStringLiteral("gone")), State::Completed));
    downloads->createAttachmentDownloadTask(
        AttachmentDownloadTask(53, m_dir.filePath(QStringLiteral("folder")), State::Completed));
    // This file is missing as well, but the task is still Active, so the clean-up leaves it alone.
    downloads->createAttachmentDownloadTask(
        AttachmentDownloadTask(54, m_dir.filePath(QStringLiteral("gone")), State::Active));
    takeEvents();

    downloads->deleteDanglingAttachmentDownloadTasks();
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("AttachmentDownloadTaskDeleted 51"),
                                         QStringLiteral("AttachmentDownloadTaskDeleted 52"),
                                         QStringLiteral("AttachmentDownloadTaskDeleted 53")}));
    // Only the task row goes. The file of 11 bytes, where the attachment says 10, stays on disk.
    EXPECT_TRUE(QFile::exists(otherSize));

    // The clean-up also runs hourly, first an hour after start.
    const auto *impl = static_cast<engine_impl::AttachmentDownloadTaskEngineImpl *>(downloads);
    EXPECT_TRUE(impl->cleanUpTimer()->isActive());
    EXPECT_FALSE(impl->cleanUpTimer()->isSingleShot());
    // 60 * 60 * 1000 ms is one hour. The test reads the timer's settings instead of waiting for
    // it.
    EXPECT_EQ(impl->cleanUpTimer()->interval(), 3600000);
}

} // namespace
} // namespace engine_test
