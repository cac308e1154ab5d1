// Deleting a user, deleting a room and clearing a room's history on one fixture: the
// exact events, what is left, and a database without broken foreign keys afterwards.
#include "../fixtures/EngineFixture.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotEngine.h"
#include "UserToRoomRelationEngine.h"

namespace engine_test {
namespace {

// The tests compare events in their exact order and with their id sets, so a change to the shared
// data below shifts the expected values in several of them.
class CascadeTest : public EngineFixture
{
protected:
    // Users 1-3 and the administrator 4 (in no room); public rooms 10 (1, 2, 3) and 30
    // (2, 3), private room 20 (1, 2). Messages, with comments, attachments and tasks, in each.
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp(), so the base one must be called by hand,
        // before m_engine is used.
        EngineFixture::SetUp();
        UserEngine *users = m_engine->userEngine();
        // Rows are created before the rows that refer to them: users, then rooms with their
        // memberships, then messages, then attachments and tasks.
        users->createUser(makeUser(1, QStringLiteral("alice")));
        users->createUser(makeUser(2, QStringLiteral("bob")));
        users->createUser(makeUser(3, QStringLiteral("carol")));
        users->createUser(makeUser(4, QStringLiteral("dave"), true));
        RoomEngine *rooms = m_engine->roomEngine();
        rooms->createRoom(makeRoom(10), makeRelations(10, {1, 2, 3}));
        rooms->createRoom(makeRoom(20, RoomType::Private), makeRelations(20, {1, 2}));
        rooms->createRoom(makeRoom(30), makeRelations(30, {2, 3}));

        TextMessageEngine *messages = m_engine->textMessageEngine();
        // The arguments are message id, author, room, the message commented on (0 for a top-level
        // message) and time. So 101 is bob's comment on alice's message 100, and 201 is alice's
        // comment on bob's message 200.
        messages->createTextMessage(makeTextMessage(100, 1, 10, 0, 1000));
        messages->createTextMessage(makeTextMessage(101, 2, 10, 100, 6000));
        messages->createTextMessage(makeTextMessage(102, 2, 10, 0, 5000));
        messages->createTextMessage(makeTextMessage(200, 2, 20, 0, 1000));
        messages->createTextMessage(makeTextMessage(201, 1, 20, 200, 2000));
        messages->createTextMessage(makeTextMessage(300, 3, 30, 0, 1000));

        AttachmentEngine *attachments = m_engine->attachmentEngine();
        // The arguments start with attachment id, message and room. 501 hangs on a comment, which
        // lets the tests see whether attachments of comments are reached too.
        attachments->createAttachment(makeAttachment(500, 100, 10), false);
        attachments->createAttachment(makeAttachment(501, 101, 10), false);
        attachments->createAttachment(makeAttachment(502, 200, 20), false);
        attachments->createAttachment(makeAttachment(503, 300, 30), false);
        // Active and paused tasks are mixed, so the cascades are tried on both states. The
        // download of 503 belongs to room 30 and has to survive the deletion of room 10.
        m_engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(
            AttachmentUploadTask(500, m_dir.filePath(QStringLiteral("up500")), AttachmentUploadTaskState::Active));
        m_engine->attachmentUploadTaskEngine()->createAttachmentUploadTask(
            AttachmentUploadTask(502, m_dir.filePath(QStringLiteral("up502")), AttachmentUploadTaskState::Paused));
        m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(AttachmentDownloadTask(
            500, m_dir.filePath(QStringLiteral("down500")), AttachmentDownloadTaskState::Active));
        m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(AttachmentDownloadTask(
            501, m_dir.filePath(QStringLiteral("down501")), AttachmentDownloadTaskState::Paused));
        m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(AttachmentDownloadTask(
            503, m_dir.filePath(QStringLiteral("down503")), AttachmentDownloadTaskState::Active));

        // Room 30 gets no picture. Users 1 and 2 each get a session snapshot, so that deleting
        // user 1 must leave exactly one.
        m_engine->userPictureEngine()->createOrUpdateUserPicture(1, QByteArray("picture"), UserPictureProperties());
        m_engine->roomPictureEngine()->createOrUpdateRoomPicture(10, QByteArray("picture"), RoomPictureProperties());
        m_engine->roomPictureEngine()->createOrUpdateRoomPicture(20, QByteArray("picture"), RoomPictureProperties());
        m_engine->userSessionSnapshotEngine()->setUserSessionSnapshot(
            UserSessionSnapshot("session-of-1", 1, UserSessionSnapshotProperties(), 1000));
        m_engine->userSessionSnapshotEngine()->setUserSessionSnapshot(
            UserSessionSnapshot("session-of-2", 2, UserSessionSnapshotProperties(), 1000));
        // Drops the events caused by the set-up, so each test starts with an empty list.
        takeEvents();
    }

    bool hasMessage(qint64 textMessageId) const
    {
        return !m_engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId).isNull();
    }
};

TEST_F(CascadeTest, DeletingAUserDeletesItsPrivateRoomsMembershipsAndOwnMessages)
{
    m_engine->userEngine()->deleteUserByUserId(1);

    // First come the tasks of attachment 500 on alice's own message, then the whole deletion of
    // private room 20, then her membership in room 10, her picture and the user itself. Both
    // membership events of room 20 carry the full set {1,2}, as it was before the deletion. 502 is
    // reported with the room and 500 with the user, so neither id appears twice in the closing
    // events. The administrator is in the last set without sharing a room with her.
    EXPECT_EQ(takeEvents(), (QStringList{
                                QStringLiteral("AttachmentUploadTaskDeleted 500"),
                                QStringLiteral("AttachmentDownloadTaskDeleted 500"),
                                QStringLiteral("RoomPictureDeleted 20"),
                                QStringLiteral("AttachmentUploadTaskDeleted 502"),
                                QStringLiteral("UserToRoomRelationDeleted 1 20 {1,2}"),
                                QStringLiteral("UserToRoomRelationDeleted 2 20 {1,2}"),
                                QStringLiteral("RoomDeleted 20 {502} {1,2}"),
                                QStringLiteral("UserToRoomRelationDeleted 1 10 {1,2,3}"),
                                QStringLiteral("UserPictureDeleted 1"),
                                QStringLiteral("UserDeleted 1 {500} {1,2,3,4}"),
                            }));
    EXPECT_TRUE(m_engine->userEngine()->findUserByUserId(1).isNull());
    EXPECT_TRUE(m_engine->roomEngine()->findRoomByRoomId(20).isNull());
    EXPECT_FALSE(m_engine->roomEngine()->findRoomByRoomId(10).isNull());
    EXPECT_FALSE(hasMessage(100));
    // Bob wrote this one; it goes because room 20 goes.
    EXPECT_FALSE(hasMessage(200));
    EXPECT_FALSE(hasMessage(201));
    // Other users' messages in the public room stay, a comment on the deleted message too.
    EXPECT_TRUE(hasMessage(101));
    EXPECT_TRUE(hasMessage(102));
    EXPECT_TRUE(m_engine->attachmentEngine()->findAttachmentByAttachmentId(500).isNull());
    // 501 hangs on bob's comment 101, which stays, so the attachment stays with it.
    EXPECT_FALSE(m_engine->attachmentEngine()->findAttachmentByAttachmentId(501).isNull());
    EXPECT_EQ(m_engine->userToRoomRelationEngine()->userIdsByRoomId(10), (FlatSet<qint64>{2, 3}));

    const QList<UserSessionSnapshot> snapshots = m_engine->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
    // ASSERT ends the test here if the size is wrong, since first() must not be called on an empty
    // list.
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().userId(), 2);
    // Checks the database itself: a row left pointing at a deleted one would not show in the
    // events.
    EXPECT_EQ(foreignKeyViolations(), QStringList());
}

TEST_F(CascadeTest, DeletingARoomDeletesEverythingInIt)
{
    m_engine->roomEngine()->deleteRoomByRoomId(10);

    // Messages and attachments get no events of their own here; the attachment ids are gathered in
    // RoomDeleted, followed by the former members. Upload tasks are reported before download
    // tasks, and each member's relation event names all three members.
    EXPECT_EQ(takeEvents(), (QStringList{
                                QStringLiteral("RoomPictureDeleted 10"),
                                QStringLiteral("AttachmentUploadTaskDeleted 500"),
                                QStringLiteral("AttachmentDownloadTaskDeleted 500"),
                                QStringLiteral("AttachmentDownloadTaskDeleted 501"),
                                QStringLiteral("UserToRoomRelationDeleted 1 10 {1,2,3}"),
                                QStringLiteral("UserToRoomRelationDeleted 2 10 {1,2,3}"),
                                QStringLiteral("UserToRoomRelationDeleted 3 10 {1,2,3}"),
                                QStringLiteral("RoomDeleted 10 {500,501} {1,2,3}"),
                            }));
    EXPECT_TRUE(m_engine->roomEngine()->findRoomByRoomId(10).isNull());
    EXPECT_FALSE(hasMessage(100));
    EXPECT_FALSE(hasMessage(101));
    EXPECT_FALSE(hasMessage(102));
    // From here on the checks turn to the other rooms, whose messages, pictures and tasks must be
    // untouched.
    EXPECT_TRUE(hasMessage(200));
    EXPECT_TRUE(m_engine->roomPictureEngine()->findRoomPictureByRoomId(10).isNull());
    EXPECT_FALSE(m_engine->roomPictureEngine()->findRoomPictureByRoomId(20).isNull());
    EXPECT_FALSE(m_engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(503).isNull());
    EXPECT_EQ(foreignKeyViolations(), QStringList());
}

// Only the time of a top-level message counts. 100 at 1000 lies within 0 to 2000 and takes its
// comment 101 along, though that was written at 6000; 102 at 5000 lies outside and stays.
TEST_F(CascadeTest, ClearingHistoryDeletesTopLevelMessagesOfTheRangeWithAllTheirComments)
{
    // Message 100 was written at 1000 and its comment 101 at 6000; 102 at 5000.
    m_engine->roomEngine()->clearChatHistory(10, TimeRange(0, 2000));

    // The room goes on existing, so no picture or membership events appear. 501 is listed because
    // its comment goes with message 100.
    EXPECT_EQ(takeEvents(), (QStringList{
                                QStringLiteral("AttachmentUploadTaskDeleted 500"),
                                QStringLiteral("AttachmentDownloadTaskDeleted 500"),
                                QStringLiteral("AttachmentDownloadTaskDeleted 501"),
                                QStringLiteral("ChatHistoryCleared 10 {500,501} {1,2,3}"),
                            }));
    EXPECT_FALSE(hasMessage(100));
    EXPECT_FALSE(hasMessage(101));
    EXPECT_TRUE(hasMessage(102));
    EXPECT_TRUE(m_engine->attachmentEngine()->findAttachmentByAttachmentId(501).isNull());
    EXPECT_EQ(foreignKeyViolations(), QStringList());
}

TEST_F(CascadeTest, ClearingARangeWithoutTopLevelMessagesDoesNothing)
{
    // The range holds only comment 101 at 6000, since 102 at 5000 is too early. A comment alone is
    // not cleared, and without a top-level message even ChatHistoryCleared is not sent.
    m_engine->roomEngine()->clearChatHistory(10, TimeRange(5500, 7000));
    EXPECT_EQ(takeEvents(), QStringList());
    EXPECT_TRUE(hasMessage(101));
}

TEST_F(CascadeTest, DeletingAUserInNoRoomRemovesOnlyThePictureAndTheRow)
{
    m_engine->userEngine()->createUser(makeUser(7, QStringLiteral("eve")));
    // Discards the events of creating the user, so that only those of the deletion are counted.
    takeEvents();
    m_engine->userEngine()->deleteUserByUserId(7);
    const QStringList events = takeEvents();
    // Stops the test before at(0) and at(1) if either event is absent.
    ASSERT_EQ(events.size(), 2);
    // The event comes although this test never set a picture for user 7.
    EXPECT_EQ(events.at(0), QStringLiteral("UserPictureDeleted 7"));
    // The administrator shares no room with the user and is told all the same.
    EXPECT_TRUE(events.at(1).startsWith(QStringLiteral("UserDeleted 7 {} {4"))) << events.at(1).toStdString();
    EXPECT_TRUE(m_engine->userEngine()->findUserByUserId(7).isNull());
}

TEST_F(CascadeTest, DeletingATopLevelMessageDeletesCommentsAndAttachmentsFirst)
{
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(100);
    // Unlike the deletion of a room, this reports each message and attachment singly. The order
    // runs from the inside out: the comment's attachment 501, comment 101, then attachment 500 and
    // message 100 itself.
    EXPECT_EQ(takeEvents(), (QStringList{
                                QStringLiteral("AttachmentDeleted 501 101"),
                                QStringLiteral("TextMessageDeleted 101"),
                                QStringLiteral("AttachmentDeleted 500 100"),
                                QStringLiteral("TextMessageDeleted 100"),
                            }));
    // The attachment engine removes task rows without task events.
    EXPECT_TRUE(m_engine->attachmentUploadTaskEngine()->findAttachmentUploadTaskByAttachmentId(500).isNull());
    // This task belonged to the comment's attachment, so its absence shows that the clean-up
    // reaches below the message that was deleted.
    EXPECT_TRUE(m_engine->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(501).isNull());
    EXPECT_EQ(foreignKeyViolations(), QStringList());
}

} // namespace
} // namespace engine_test
