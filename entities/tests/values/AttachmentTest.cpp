/*
 * Checks attachments and the objects that accompany their transfer: the entity with its numbered
 * state and byte-coded properties, the set keyed by attachment id, the file information and the
 * upload and download tasks. States are stored as numbers, and for unknown ones each type has its
 * own fallback value and logs the number. Default-built entities and tasks are null but still
 * return ordinary-looking values, so callers have to ask isNull.
 */
#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentFileInfo.h"
#include "AttachmentSet.h"
#include "AttachmentUploadTask.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace {

// Message 10, room 20 and the remaining values are fixed, so a test names just the field it
// varies. The two checksum bytes are easy to recognise as 0aff in the text form.
Attachment attachment(long long id, const QString &fileName = QStringLiteral("a.txt"), long long textMessageId = 10,
                      AttachmentState state = AttachmentState::Initial)
{
    return Attachment(id, textMessageId, 20, state, fileName, 123, QByteArray::fromHex("0aff"),
                      AttachmentProperties(true), 1000, 2000);
}

} // namespace

TEST(AttachmentTest, NullAttachment)
{
    const Attachment null;
    EXPECT_TRUE(null.isNull());
    // A null attachment reports an upload in progress and not Initial, so the state cannot be used
    // to detect a missing attachment.
    EXPECT_EQ(null.attachmentState(), AttachmentState(AttachmentState::UploadFromClientToServerInProgress));
    EXPECT_EQ(null.toString(), "QString Attachment[Null]");
    EXPECT_TRUE(QVariant::fromValue(Attachment()).value<Attachment>().isNull());
}

TEST(AttachmentTest, DebugText)
{
    EXPECT_EQ(attachment(7).toString(),
              "QString Attachment[m_attachmentId=7, m_textMessageId=10, m_roomId=20, m_attachmentState.name()=Initial, "
              "m_fileName=a.txt, m_fileSize=123, QString(m_fileChecksum.toHex())=0aff, "
              "m_properties=QString AttachmentProperties[m_hasThumbnail=true], m_createdUtcMillis=1000, "
              "m_lastModifiedUtcMillis=2000]");
}

TEST(AttachmentTest, EqualByDatabaseKeys)
{
    // Shares the ids 7, 10 and 20 with the helper's attachment and differs in all other values, so
    // equality by keys holds while full equality does not.
    Attachment changed(7, 10, 20, AttachmentState::ReadyForDownloadFromServerToClient, "other", 1, {},
                       AttachmentProperties(), 5, 6);
    EXPECT_TRUE(Attachment::isEqualByDatabaseKeys(attachment(7), changed));
    EXPECT_NE(attachment(7), changed);
    // The same attachment id under message 11 is a different key, so the attachment id alone does
    // not decide.
    EXPECT_FALSE(Attachment::isEqualByDatabaseKeys(attachment(7), attachment(7, "a.txt", 11)));
    changed.setLastModifiedUtcMillis(99);
    EXPECT_EQ(changed.lastModifiedUtcMillis(), 99);
}

TEST(AttachmentStateTest, NumbersNamesAndProgress)
{
    EXPECT_EQ(AttachmentState::fromInt(15), AttachmentState(AttachmentState::ReadyForDownloadFromServerToClient));
    EXPECT_EQ(AttachmentState(AttachmentState::ChecksumVerificationOnServerSideMismatch).name(),
              "ChecksumVerificationOnServerSideMismatch");
    for (int number = 0; number <= 16; ++number) {
        testkit::LogCapture log;
        const AttachmentState state = AttachmentState::fromInt(number);
        // The numbers have gaps: nine of the 17 tried here are states. The others must log and
        // become Initial, so comparing the log with this list catches both a lost state and one
        // added by mistake.
        const bool known = QList<int>{1, 5, 7, 8, 9, 12, 13, 14, 15}.contains(number);
        EXPECT_EQ(log.contains(QStringLiteral("Unexpected intValue: %1").arg(number)), !known) << number;
        if (!known) {
            EXPECT_EQ(state, AttachmentState(AttachmentState::Initial));
        }
        // Progress belongs to 5, 8 and 12. An unknown number has become Initial by now and
        // therefore shows none.
        EXPECT_EQ(state.isShowProgressToUserRequired(), known && (number == 5 || number == 8 || number == 12)) << number;
    }
    testkit::LogCapture log;
    // The cast gets past the check in fromInt, so name has to handle the value itself: it returns
    // the digits and logs.
    EXPECT_EQ(AttachmentState(static_cast<AttachmentState::Value>(6)).name(), "6");
    EXPECT_TRUE(log.contains("Unexpected m_value: 6"));
}

TEST(AttachmentPropertiesTest, ByteForm)
{
    // The two forms differ in their last byte alone, which holds the flag: 01 for true and 00 for
    // false.
    EXPECT_EQ(AttachmentProperties(true).toByteArray().toHex(), QByteArray("04010018020000000101"));
    EXPECT_EQ(AttachmentProperties().toByteArray().toHex(), QByteArray("04010018020000000100"));
    EXPECT_TRUE(AttachmentProperties::fromByteArray(AttachmentProperties(true).toByteArray()).hasThumbnail());
    testkit::LogCapture log;
    EXPECT_FALSE(AttachmentProperties::fromByteArray(QByteArray()).hasThumbnail());
    // These are the bytes from above without the final flag byte. Like empty input, they read as
    // no thumbnail, with nothing logged.
    EXPECT_FALSE(AttachmentProperties::fromByteArray(QByteArray::fromHex("040100180200000001")).hasThumbnail());
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(AttachmentProperties().toString(), "QString AttachmentProperties[m_hasThumbnail=false]");
}

TEST(AttachmentSetTest, FindInsertAndMerge)
{
    EXPECT_TRUE(AttachmentSet().findByAttachmentId(3).isNull());
    AttachmentSet set(QList<Attachment>{attachment(5), attachment(3), attachment(5, "dup")});
    EXPECT_EQ(set.attachmentIds(), (FlatSet<long long>{3, 5}));
    EXPECT_TRUE(set.findByAttachmentId(4).isNull());
    // The second insert with id 7 replaces the first, so the size is 3 with the ids 3, 5 and 7.
    set.insert(attachment(7, "first"));
    set.insert(attachment(7, "second"));
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(set.findByAttachmentId(7).fileName(), "second");

    // When a whole set is merged in, the incoming attachment wins for an id present on both sides,
    // as 3 shows. Ids sort as signed numbers, which puts -1 in front.
    set.insert(AttachmentSet(QList<Attachment>{attachment(-1), attachment(3, "merged")}));
    EXPECT_EQ(set.attachmentIds(), (FlatSet<long long>{-1, 3, 5, 7}));
    EXPECT_EQ(set.findByAttachmentId(3).fileName(), "merged");
    EXPECT_EQ(set.attachments().first().attachmentId(), -1);
}

TEST(AttachmentFileInfoTest, DebugText)
{
    // This text has no leading "QString", unlike the other types here, and the checksum appears as
    // hex.
    EXPECT_EQ(AttachmentFileInfo(42, true, 1024, QByteArray::fromHex("0aff")).toString(),
              "AttachmentFileInfo[m_attachmentId=42, m_isFileExistOnServer=true, m_uploadedPartSize=1024, "
              "m_uploadedPartChecksum=0aff]");
    EXPECT_EQ(AttachmentFileInfo().toString(), "AttachmentFileInfo[Null]");
}

TEST(AttachmentTransferTaskTest, NullTasksAndRebuilding)
{
    const AttachmentUploadTask upload;
    EXPECT_TRUE(upload.isNull());
    EXPECT_EQ(upload.attachmentId(), 0);
    EXPECT_TRUE(upload.filePathName().isEmpty());
    // A null task still reports Active, so its state does not tell it apart from a running one.
    EXPECT_EQ(upload.state(), AttachmentUploadTaskState(AttachmentUploadTaskState::Active));
    EXPECT_EQ(upload.toString(), "QString AttachmentUploadTask[Null]");
    EXPECT_TRUE(QVariant::fromValue(AttachmentDownloadTask()).value<AttachmentDownloadTask>().isNull());

    const AttachmentDownloadTask active(9, "/tmp/file.bin", AttachmentDownloadTaskState::Active);
    // A task in a new state is built from the id and path of the old one. The state counts for
    // equality, so the two are unequal.
    const AttachmentDownloadTask completed(active.attachmentId(), active.filePathName(),
                                           AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(completed.attachmentId(), 9);
    EXPECT_EQ(completed.filePathName(), "/tmp/file.bin");
    EXPECT_NE(completed, active);
    EXPECT_EQ(completed.toString(),
              "QString AttachmentDownloadTask[m_attachmentId=9, m_filePathName=/tmp/file.bin, m_state.name()=Completed]");
}

TEST(AttachmentTransferTaskTest, StateNumbers)
{
    {
        testkit::LogCapture log;
        // The two task types number their states separately: 3 is unknown for uploads and falls
        // back to Active, but means Completed for downloads. The total of one message confirms
        // that the download call logged nothing.
        EXPECT_EQ(AttachmentUploadTaskState::fromInt(3), AttachmentUploadTaskState(AttachmentUploadTaskState::Active));
        EXPECT_TRUE(log.contains("Unexpected value: 3"));
        EXPECT_EQ(AttachmentDownloadTaskState::fromInt(3),
                  AttachmentDownloadTaskState(AttachmentDownloadTaskState::Completed));
        EXPECT_EQ(log.messages().size(), 1);
    }
    // The numbers just outside 1 to 3 become Active. The capture is created anew in each round, so
    // a message from the first number cannot satisfy the check for the second.
    for (int number : {0, 4}) {
        testkit::LogCapture log;
        EXPECT_EQ(AttachmentDownloadTaskState::fromInt(number),
                  AttachmentDownloadTaskState(AttachmentDownloadTaskState::Active));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected value: %1").arg(number)));
    }
    EXPECT_EQ(AttachmentUploadTaskState(AttachmentUploadTaskState::Paused).name(), "Paused");
    testkit::LogCapture log;
    // As with attachment states, a value forced in by a cast is named by its digits and logged.
    EXPECT_EQ(AttachmentDownloadTaskState(static_cast<AttachmentDownloadTaskState::Value>(8)).name(), "8");
    EXPECT_TRUE(log.contains("Unexpected m_value: 8"));
}
