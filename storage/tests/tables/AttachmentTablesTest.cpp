// ATTACHMENT and the two transfer task tables.
#include "../fixtures/StorageTestKit.h"

#include "misc/DataLayerException.h"

#include <QCryptographicHash>

using namespace storage_test;

namespace {

// Checks the storage of attachments and of the download and upload tasks that point at them.
// SetUp() stores three messages that differ in author and room, because an attachment belongs to a
// user only through the author of its message. The tests write through the DAOs and read back
// through the same storage, so they see their own writes without a turn of the event loop.
// References hold in both directions: an attachment needs its message and a task needs its
// attachment, and neither target can be deleted while something still points at it.
class AttachmentTablesTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // Users and rooms have to come first, since a message whose author or room is missing
        // cannot be inserted.
        addUsersAndRooms(2, 2);
        // Messages 1 (user 1, room 1), 2 (user 2, room 1), 3 (user 1, room 2).
        m_storage->textMessageDao()->insertTextMessage(message(1, 1, 1));
        m_storage->textMessageDao()->insertTextMessage(message(2, 2, 1));
        m_storage->textMessageDao()->insertTextMessage(message(3, 1, 2));
        m_dao = m_storage->attachmentDao();
    }

    AttachmentDao *m_dao = nullptr;
};

TEST_F(AttachmentTablesTest, WritesLookupsAndDeletes)
{
    m_dao->insertAttachment(attachment(5, 1, 1));
    m_dao->insertAttachment(attachment(9, 2, 1));
    m_dao->insertAttachment(attachment(7, 3, 2));
    EXPECT_THROW(m_dao->insertAttachment(attachment(5, 1, 1)), DataLayerException);
    // Message 42 does not exist, so the insert fails, and the lookup of id 6 below shows that no
    // row was left behind.
    EXPECT_THROW(m_dao->insertAttachment(attachment(6, 42, 1)), DataLayerException);
    EXPECT_EQ(m_dao->findAttachmentByAttachmentId(5), attachment(5, 1, 1));
    EXPECT_TRUE(m_dao->findAttachmentByAttachmentId(6).isNull());
    Attachment changed = attachment(5, 1, 1, 12345);
    m_dao->updateAttachment(changed);
    EXPECT_EQ(m_dao->findAttachmentByAttachmentId(5), changed);
    // Ids that are not stored, such as 6, are left out of the result and raise no error.
    EXPECT_EQ(m_dao->selectAttachmentsByAttachmentIds({5, 6}).attachmentIds(), FlatSet<long long>({5}));
    EXPECT_EQ(m_dao->selectAttachmentsByTextMessageId(2).attachmentIds(), FlatSet<long long>({9}));
    // Attachments 5 and 7 hang on messages 1 and 3, both written by user 1. Attachment 9 hangs on
    // message 2 of user 2.
    EXPECT_EQ(m_dao->attachmentIdsByUserId(1), FlatSet<long long>({5, 7}));
    EXPECT_EQ(m_dao->attachmentCount(), 3);
    // A message with attachments cannot go first.
    EXPECT_THROW(m_storage->textMessageDao()->deleteTextMessageByTextMessageId(2), DataLayerException);

    m_dao->deleteAttachmentsByUserId(1);
    EXPECT_EQ(m_dao->selectAttachmentsByAttachmentIds({5, 7, 9}).attachmentIds(), FlatSet<long long>({9}));
    m_dao->deleteAttachmentsByTextMessageId(2);
    EXPECT_EQ(m_dao->attachmentCount(), 0);
    // Attachment 10 is removed by its room and 11 by its own id. The one count at the end covers
    // both deletes.
    m_dao->insertAttachment(attachment(10, 1, 1));
    m_dao->deleteAttachmentsByRoomId(1);
    m_dao->insertAttachment(attachment(11, 1, 1));
    m_dao->deleteAttachmentByAttachmentId(11);
    EXPECT_EQ(m_dao->attachmentCount(), 0);
}

TEST_F(AttachmentTablesTest, MapsAndChecksum)
{
    // A room without attachments has no pages, so the checksum is the SHA-1 of empty input.
    EXPECT_EQ(m_dao->attachmentSummaryChecksum(1, 10), QCryptographicHash::hash({}, QCryptographicHash::Sha1));
    m_dao->insertAttachment(attachment(9, 1, 1, 90));
    m_dao->insertAttachment(attachment(4, 2, 1, 40));
    m_dao->insertAttachment(attachment(6, 3, 2, 60));
    EXPECT_EQ(m_dao->attachmentIdToLastModifiedMap(1), EntityIdToLastModifiedMap({{4, 40}, {9, 90}}));
    // The range includes its bounds: 9 is found at the upper end, while 4 lies below 5.
    EXPECT_EQ(m_dao->attachmentIdToLastModifiedMap(1, EntityIdRange(5, 9)), EntityIdToLastModifiedMap({{9, 90}}));
    EXPECT_EQ(m_dao->attachmentSummaryChecksum(1, 1),
              m_dao->attachmentIdToLastModifiedMap(1).paginate(1).calculateChecksum());
    // Page borders enter the checksum. With page size 1, ids 4 and 9 are hashed as two pages, with
    // size 2 as one, so both sides of a comparison must use the same page size.
    EXPECT_NE(m_dao->attachmentSummaryChecksum(1, 1), m_dao->attachmentSummaryChecksum(1, 2));
}

TEST_F(AttachmentTablesTest, TransferTasks)
{
    m_dao->insertAttachment(attachment(5, 1, 1));
    m_dao->insertAttachment(attachment(3, 1, 1));
    AttachmentDownloadTaskDao *downloads = m_storage->attachmentDownloadTaskDao();
    AttachmentUploadTaskDao *uploads = m_storage->attachmentUploadTaskDao();
    EXPECT_TRUE(uploads->findAttachmentUploadTaskByAttachmentId(5).isNull());
    EXPECT_TRUE(downloads->selectAllAttachmentDownloadTasks().isEmpty());
    downloads->insertOrReplaceAttachmentDownloadTask(
        AttachmentDownloadTask(5, QStringLiteral("/tmp/a"), AttachmentDownloadTaskState::Active));
    // An attachment has at most one download task: the second write for attachment 5 replaces both
    // path and state.
    downloads->insertOrReplaceAttachmentDownloadTask(
        AttachmentDownloadTask(5, QStringLiteral("/tmp/b"), AttachmentDownloadTaskState::Completed));
    EXPECT_EQ(downloads->selectAllAttachmentDownloadTasks(),
              QList<AttachmentDownloadTask>(
                  {AttachmentDownloadTask(5, QStringLiteral("/tmp/b"), AttachmentDownloadTaskState::Completed)}));
    uploads->insertOrReplaceAttachmentUploadTask(
        AttachmentUploadTask(3, QStringLiteral("/home/u/x"), AttachmentUploadTaskState::Paused));
    EXPECT_EQ(uploads->findAttachmentUploadTaskByAttachmentId(3).state(), AttachmentUploadTaskState::Paused);
    // Attachment 8 is not stored, so the replacing insert still fails on the missing reference.
    EXPECT_THROW(uploads->insertOrReplaceAttachmentUploadTask(
                     AttachmentUploadTask(8, QString(), AttachmentUploadTaskState::Active)),
                 DataLayerException);
    // A task keeps its attachment.
    EXPECT_THROW(m_dao->deleteAttachmentByAttachmentId(3), DataLayerException);
    // Tasks are deleted by the id of their attachment.
    uploads->deleteAttachmentUploadTaskByAttachmentId(3);
    downloads->deleteAttachmentDownloadTaskByAttachmentId(5);
    EXPECT_TRUE(uploads->selectAllAttachmentUploadTasks().isEmpty());
    EXPECT_TRUE(downloads->selectAllAttachmentDownloadTasks().isEmpty());
}

} // namespace
