// Text messages: creation and update checks, the bulk road of synchronisation, deletions,
// read times and the queries with logic of their own.
#include "../fixtures/EngineFixture.h"

#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EngineError.h"
#include "LocalDataItemEngine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include "testkit/LogCapture.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>

namespace engine_test {
namespace {

// Checks the text message engine against three users and three rooms, covering single calls, the
// bulk call, deletions, read times and queries. As a rule a test stores messages, clears the
// events with takeEvents, makes the calls in question and compares events, critical log lines and
// stored rows with exact lists. Exact lists also prove what did not happen, such as a deletion
// before a refused update. One test closes the engine and opens a second database, which is why
// seeding is separate from the fixture's set-up.
class TextMessageEngineTest : public EngineFixture
{
protected:
    // Users 1-3; room 10 (1, 2), room 11 (1, 2, 3), room 12 (3).
    void SetUp() override
    {
        EngineFixture::SetUp();
        seed();
    }

    // Fills an empty database and can run again after the engine was reopened. It fetches
    // m_messages anew each time, because a pointer from before closeEngine would belong to the
    // closed engine. Users come before rooms because the relations name them.
    void seed()
    {
        for (qint64 userId = 1; userId <= 3; ++userId)
            m_engine->userEngine()->createUser(makeUser(userId, QStringLiteral("user%1").arg(userId)));
        m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {1, 2}));
        m_engine->roomEngine()->createRoom(makeRoom(11), makeRelations(11, {1, 2, 3}));
        m_engine->roomEngine()->createRoom(makeRoom(12), makeRelations(12, {3}));
        m_messages = m_engine->textMessageEngine();
        takeEvents();
    }

    // Gives a null message for an id that is not stored, which the tests use to prove a deletion
    // or a refusal.
    TextMessage stored(qint64 textMessageId) const { return m_messages->findTextMessageByTextMessageId(textMessageId); }

    TextMessageEngine *m_messages = nullptr;
};

TEST_F(TextMessageEngineTest, CreationChecksTheIdTheAuthorAndTheRoomOnly)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    // A comment whose parent does not exist is stored.
    m_messages->createTextMessage(makeTextMessage(2, 2, 10, 999));
    testkit::LogCapture log;
    // Id 1 is taken. The other author and the text "x" must not reach the stored row, which still
    // reads "text 1" below.
    m_messages->createTextMessage(makeTextMessage(1, 2, 10, 0, 1000, TextMarkupType::TextPlain, QStringLiteral("x")));
    m_messages->createTextMessage(makeTextMessage(3, 9, 10));
    m_messages->createTextMessage(makeTextMessage(4, 1, 99));
    // The whole list is compared, so each refusal writes exactly one critical line, in the order
    // of the calls.
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{EngineError::msgTextMessageAlreadyExistsWithTextMessageId(1),
                                                        EngineError::msgUserNotFoundByUserId(9),
                                                        EngineError::msgRoomNotFoundByRoomId(99)}));
    // This line is not in the critical list above, so it is logged at a lower level.
    EXPECT_TRUE(log.contains(QStringLiteral("doCreateTextMessage failed")));
    EXPECT_EQ(stored(1).text(), QStringLiteral("text 1"));
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("TextMessagesCreated {1} new"),
                                         QStringLiteral("TextMessagesCreated {2} new")}));
}

TEST_F(TextMessageEngineTest, AMessageBuiltFromPartsIsReadByItsAuthorNow)
{
    TextMessageProperties properties;
    // A read time for user 3 handed in by the caller. It must not survive: the stored map has the
    // author as its single reader.
    properties.textMessageReadTimestampsRef().insert(3, 5);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 id = m_messages->createTextMessage(1, 10, 0, TextMessageType::Issue, TextMarkupType::TextPlain,
                                                    QStringLiteral("hello"), properties);
    const TextMessage message = stored(id);
    ASSERT_FALSE(message.isNull());
    // The engine takes the time itself during the call, so the value can only be bounded from
    // below here. The other times are then compared with this one, which shows that one reading of
    // the clock serves them all.
    EXPECT_GE(message.createdUtcMillis(), before);
    EXPECT_EQ(message.lastModifiedUtcMillis(), message.createdUtcMillis());
    EXPECT_EQ(message.properties().lastEditedUtcMillis(), message.createdUtcMillis());
    EXPECT_EQ(message.properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
              (QMap<qint64, qint64>{{1, message.createdUtcMillis()}}));

    // The id is used up also when the room does not exist.
    const qint64 refused = m_messages->createTextMessage(1, 99, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                                         QStringLiteral("x"), TextMessageProperties());
    // A returned id is no proof of success: the refused message gets a higher id than the stored
    // one, yet nothing is found under it.
    EXPECT_GT(refused, id);
    EXPECT_TRUE(stored(refused).isNull());
}

TEST_F(TextMessageEngineTest, UpdatesWithTheSameKeysAndWithChangedKeys)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 2, 10, 1));
    m_engine->attachmentEngine()->createAttachment(makeAttachment(50, 1, 10), false);
    takeEvents();

    TextMessage edited = makeTextMessage(1, 1, 10, 0, 1000, TextMarkupType::TextPlain, QStringLiteral("edited"));
    m_messages->updateTextMessage(edited);
    // With author and room unchanged the row is updated in place: one event, and neither the
    // comment nor the attachment is removed.
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("TextMessagesUpdated {1} {1}")});
    EXPECT_EQ(stored(1).text(), QStringLiteral("edited"));

    // Moved to another room: deleted with its comments and attachments, then stored anew.
    m_messages->updateTextMessage(makeTextMessage(1, 1, 11));
    // Dependants go first: comment 2, then attachment 50, then message 1 itself. The new row is
    // announced as an update and not as a creation, and comment 2 does not follow it into room 11.
    EXPECT_EQ(takeEvents(),
        (QStringList{QStringLiteral("TextMessageDeleted 2"), QStringLiteral("AttachmentDeleted 50 1"),
            QStringLiteral("TextMessageDeleted 1"), QStringLiteral("TextMessagesUpdated {1} {1}")}));
    EXPECT_EQ(stored(1).roomId(), 11);
    EXPECT_TRUE(stored(2).isNull());
}

TEST_F(TextMessageEngineTest, AKeyChangeThatCannotBeStoredKeepsTheStoredMessage)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 2, 10, 1));
    m_engine->attachmentEngine()->createAttachment(makeAttachment(50, 1, 10), false);
    takeEvents();

    testkit::LogCapture log;
    // An unknown room, an unknown author and, through the bulk call, another unknown room. A key
    // change deletes before it stores, so these checks have to precede the deletion; otherwise
    // message 1 would be gone together with its comment and attachment.
    m_messages->updateTextMessage(makeTextMessage(1, 1, 99));
    m_messages->updateTextMessage(makeTextMessage(1, 9, 10));
    m_messages->createOrUpdateTextMessages(TextMessageSet(makeTextMessage(1, 1, 98)));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{EngineError::msgRoomNotFoundByRoomId(99), EngineError::msgUserNotFoundByUserId(9),
                           EngineError::msgRoomNotFoundByRoomId(98)}));
    // No event at all means that the deleting half did not start.
    EXPECT_EQ(takeEvents(), QStringList());
    EXPECT_EQ(stored(1).roomId(), 10);
    EXPECT_FALSE(stored(2).isNull());
    EXPECT_FALSE(m_engine->attachmentEngine()->findAttachmentByAttachmentId(50).isNull());

    // An update of an id that is not stored is refused and does not create the message.
    m_messages->updateTextMessage(makeTextMessage(7, 1, 10));
    EXPECT_TRUE(log.contains(EngineError::msgTextMessageNotFoundByTextMessageId(7)));
}

TEST_F(TextMessageEngineTest, SynchronisationReportsDeletionsThenCreationsThenUpdates)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 1, 10));
    takeEvents();

    // Message 1 keeps its keys, message 2 goes from room 10 to room 11, and message 3 is new.
    m_messages->createOrUpdateTextMessages(TextMessageSet(QList<TextMessage>{
        makeTextMessage(1, 1, 10, 0, 1000, TextMarkupType::TextPlain, QStringLiteral("changed")),
        makeTextMessage(2, 1, 11), makeTextMessage(3, 2, 10)}));
    // Here the moved message 2 counts as created, together with 3, whereas updateTextMessage
    // announces a move as an update.
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("TextMessageDeleted 2"),
                                         QStringLiteral("TextMessagesCreated {2,3} sync"),
                                         QStringLiteral("TextMessagesUpdated {1} {1}")}));
    // Neither an empty set nor a set whose only message is refused, here for the unknown author 9,
    // sends an event with an empty id list.
    m_messages->createOrUpdateTextMessages(TextMessageSet());
    m_messages->createOrUpdateTextMessages(TextMessageSet(makeTextMessage(4, 9, 10)));
    EXPECT_EQ(takeEvents(), QStringList());
}

// What a batch leaves behind: the events (split into the removals in their order, the
// created and the updated ids), the critical log lines and the stored messages.
struct BatchOutcome
{
    QStringList removals;
    // One entry per id with its origin, such as "2 sync", however many ids shared an event.
    QStringList created;
    // Both id sets of an update event as they stand, such as "{4} {4}". They are not split, so the
    // comparison works for batches that update a single message.
    QStringList updated;
    QStringList criticalLines;
    // The message with id n is at index n - 1; ids without a row hold a null message.
    QList<TextMessage> stored;
};

// Brings the events of one large batch and of many small ones into the same form.
// "TextMessagesCreated {1,2} sync" becomes "1 sync" and "2 sync", which is also what two events
// for {1} and {2} give. Whatever is neither a creation nor an update is kept whole as a removal,
// in order, attachments included. The split at spaces relies on id sets written without spaces.
BatchOutcome outcome(const QStringList &events, const QStringList &criticalLines, TextMessageEngine *messages)
{
    BatchOutcome result;
    for (const QString &event : events) {
        const QStringList parts = event.split(QLatin1Char(' '));
        if (parts.first() == QLatin1String("TextMessagesCreated")) {
            // mid(1) takes off the opening brace and chopped(1) the closing one, so "{2,3}" is
            // split into "2" and "3".
            for (const QString &id : parts.at(1).mid(1).chopped(1).split(QLatin1Char(',')))
                result.created.append(id + QLatin1Char(' ') + parts.at(2));
        } else if (parts.first() == QLatin1String("TextMessagesUpdated"))
            result.updated.append(parts.at(1) + QLatin1Char(' ') + parts.at(2));
        else
            result.removals.append(event);
    }
    result.criticalLines = criticalLines;
    // Goes one beyond the highest id in use, 8, so every message of the start and of the bundle is
    // covered.
    for (qint64 id = 1; id <= 9; ++id)
        result.stored.append(messages->findTextMessageByTextMessageId(id));
    return result;
}

// A bundle stored in one call gives the same events, removals,
// creations, updates, refusals and rows as the same messages stored one call each.
TEST_F(TextMessageEngineTest, ABundleStoredAtOnceMatchesTheSameMessagesStoredOneByOne)
{
    // Builds the starting rows: message 1 with comments 2 and 3, messages 4 and 5 on their own,
    // and one attachment each on 1 and 2. It captures this and not the engines, so the second run
    // works on the reopened engine. It clears the events at its end to leave only those of the
    // bundle.
    const auto storeBefore = [this] {
        m_messages->createTextMessage(makeTextMessage(1, 1, 10));
        m_messages->createTextMessage(makeTextMessage(2, 2, 10, 1));
        m_messages->createTextMessage(makeTextMessage(3, 1, 10, 1));
        m_messages->createTextMessage(makeTextMessage(4, 1, 10));
        m_messages->createTextMessage(makeTextMessage(5, 2, 11));
        m_engine->attachmentEngine()->createAttachment(makeAttachment(50, 1, 10), false);
        m_engine->attachmentEngine()->createAttachment(makeAttachment(51, 2, 10), false);
        takeEvents();
    };
    // The order matters: message 1 moves first and takes its comments along, so message 2 no
    // longer exists when its turn comes and is created instead of updated. It is stored in room 10
    // although its parent is now in room 11, as the parent is not checked.
    const QList<TextMessage> bundle = {
        makeTextMessage(1, 1, 11),                                                 // moves: its comments go
        makeTextMessage(2, 2, 10, 1, 1000, TextMarkupType::TextPlain, QStringLiteral("edited")), // gone by then
        makeTextMessage(4, 1, 10, 0, 1000, TextMarkupType::TextPlain, QStringLiteral("edited")), // updated
        makeTextMessage(5, 9, 11),                                                 // unknown author: refused
        makeTextMessage(6, 2, 10),                                                 // new
        makeTextMessage(7, 1, 99),                                                 // unknown room: refused
        makeTextMessage(8, 1, 11, 1),                                              // new comment
    };

    storeBefore();
    BatchOutcome atOnce;
    {
        // The block ends this capture before the second profile is opened, so the two captures do
        // not mix.
        testkit::LogCapture log;
        m_messages->createOrUpdateTextMessages(TextMessageSet(bundle));
        const QStringList events = takeEvents();
        // Moving message 1 removes comment 2 after its attachment 51, then comment 3, then
        // attachment 50, and last message 1. Of the seven messages, 1, 2, 6 and 8 are created, 4
        // is updated, and 5 and 7 are refused.
        EXPECT_EQ(events, (QStringList{QStringLiteral("AttachmentDeleted 51 2"), QStringLiteral("TextMessageDeleted 2"),
                                       QStringLiteral("TextMessageDeleted 3"), QStringLiteral("AttachmentDeleted 50 1"),
                                       QStringLiteral("TextMessageDeleted 1"),
                                       QStringLiteral("TextMessagesCreated {1,2,6,8} sync"),
                                       QStringLiteral("TextMessagesUpdated {4} {4}")}));
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  (QStringList{EngineError::msgUserNotFoundByUserId(9), EngineError::msgRoomNotFoundByRoomId(99)}));
        atOnce = outcome(events, log.messages(QtCriticalMsg), m_messages);
    }

    // The same start in a second profile, then one call per message.
    closeEngine();
    // Set while no engine is open, so the next openEngine starts on another file and the same ids
    // can be used again.
    m_databaseFilePathName = m_dir.filePath(QStringLiteral("second/local.db"));
    openEngine();
    seed();
    storeBefore();
    testkit::LogCapture log;
    // Each message is a batch of its own, taken in the order of the list, so message 1 again
    // removes message 2 before message 2 is handled.
    for (const TextMessage &textMessage : bundle)
        m_messages->createOrUpdateTextMessages(TextMessageSet(textMessage));
    const BatchOutcome oneByOne = outcome(takeEvents(), log.messages(QtCriticalMsg), m_messages);
    EXPECT_EQ(atOnce.removals, oneByOne.removals);
    EXPECT_EQ(atOnce.created, oneByOne.created);
    EXPECT_EQ(atOnce.updated, oneByOne.updated);
    EXPECT_EQ(atOnce.criticalLines, oneByOne.criticalLines);
    // Compares whole messages, times included. That works because the bundle carries fixed times
    // instead of the current one.
    EXPECT_EQ(atOnce.stored, oneByOne.stored);
    // Index 1 is message 2, which was deleted with its parent and stored again with the new text.
    EXPECT_EQ(oneByOne.stored.at(1).text(), QStringLiteral("edited"));
    // Index 4 is message 5: the refused change to author 9 left author 2 in place.
    EXPECT_EQ(oneByOne.stored.at(4).userId(), 2);
    // Index 2 is comment 3. It went with message 1 and is not in the bundle, so nothing brings it
    // back.
    EXPECT_TRUE(oneByOne.stored.at(2).isNull());
}

TEST_F(TextMessageEngineTest, DeletingARoomsMessagesMeetsCommentsAlreadyGone)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 2, 10, 1));
    m_messages->createTextMessage(makeTextMessage(3, 1, 10, 1));
    takeEvents();
    testkit::LogCapture log;
    // Message 1 is handled first and takes comments 2 and 3 along. The run then still comes to 2
    // and 3, finds no row and logs each as missing. These critical lines therefore belong to a
    // deletion that succeeds, with no message left at the end.
    m_messages->deleteTextMessagesByRoomId(10);
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("TextMessageDeleted 2"), QStringLiteral("TextMessageDeleted 3"),
                                         QStringLiteral("TextMessageDeleted 1")}));
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{EngineError::msgTextMessageNotFoundByTextMessageId(2),
                                                        EngineError::msgTextMessageNotFoundByTextMessageId(3)}));
    EXPECT_EQ(m_messages->textMessageCount(), 0);
}

TEST_F(TextMessageEngineTest, ReportedReadTimesAreClampedAndLimitedToTheReadersRooms)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 1, 10));
    m_messages->createTextMessage(makeTextMessage(3, 3, 12));
    takeEvents();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    testkit::LogCapture log;
    // Reader 2 reports four times: one 10,000 seconds ahead of the clock, one negative, one for a
    // message in room 12, where the reader is not a member, and one for a message that does not
    // exist. The first two are clamped and stored, the last two are skipped with a log line and do
    // not stop the others.
    m_messages->setTextMessageReadTimestamps(2, {{1, before + 10000000}, {2, -5}, {3, 100}, {4, 100}});
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("TextMessagesUpdated {1,2} {1,2}")});
    const qint64 readOne = stored(1).properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(2);
    // The future time is brought down to the current time, so it lies between the two clock
    // readings.
    EXPECT_GE(readOne, before);
    EXPECT_LE(readOne, QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(stored(2).properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(2), 0);
    // Storing a read time also moves the message's modification time forward.
    EXPECT_GE(stored(2).lastModifiedUtcMillis(), before);
    EXPECT_FALSE(stored(3).properties().textMessageReadTimestamps().contains(2));
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot set read timestamp because the reader is not related to the room "
                                            "in which the text message is located.")));
    EXPECT_TRUE(log.contains(EngineError::msgTextMessageNotFoundByTextMessageId(4)));

    // Nothing is left after the room check, so no update event with an empty set is sent.
    m_messages->setTextMessageReadTimestamps(2, {{3, 100}});
    EXPECT_EQ(takeEvents(), QStringList());
}

TEST_F(TextMessageEngineTest, MarkingAsReadQueuesTheReadTimesAndAnnouncesTheReader)
{
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    // A comment counts as an unread message of the room just like a top-level one.
    m_messages->createTextMessage(makeTextMessage(2, 1, 10, 1));
    takeEvents();
    m_messages->markAsReadAllUnreadTextMessagesInRoom(10, 2);
    const QList<LocalDataItem> queued = m_engine->localDataItemEngine()->localDataItemsByDataType(
        LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    // Both messages share one queued item, whose keys are their ids.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.first().dataAsTextMessagesReadTimestamps().keys(), (QList<long long>{1, 2}));
    EXPECT_TRUE(stored(2).properties().textMessageReadTimestamps().contains(2));
    // The queued item is announced before the reader. The stored messages have changed too, yet no
    // TextMessagesUpdated event is sent, so a listener has to react to TextMessagesMarkedAsRead.
    EXPECT_EQ(takeEvents(),
        (QStringList{QStringLiteral("LocalDataItemCreated %1").arg(queued.first().localDataItemId()),
            QStringLiteral("TextMessagesMarkedAsRead 2")}));

    // Nothing left unread: nothing queued, the reader still announced.
    m_messages->markAsReadAllUnreadTextMessagesInRoom(10, 2);
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("TextMessagesMarkedAsRead 2")});

    // Here the caller names the messages; as in the first call, two events follow.
    m_messages->markAsReadTextMessagesByTextMessageIds(FlatSet<long long>{1}, 1);
    EXPECT_EQ(takeEvents().size(), 2);
}

TEST_F(TextMessageEngineTest, DiscussionAndLastMessageQueries)
{
    // Two discussions in room 10: message 1 by user 1 with comments 2 and 3, and message 4 by user
    // 2 with comment 5 by user 1.
    m_messages->createTextMessage(makeTextMessage(1, 1, 10));
    m_messages->createTextMessage(makeTextMessage(2, 2, 10, 1));
    m_messages->createTextMessage(makeTextMessage(3, 1, 10, 1));
    m_messages->createTextMessage(makeTextMessage(4, 2, 10));
    m_messages->createTextMessage(makeTextMessage(5, 1, 10, 4));

    // The result holds the comments without the top-level message itself.
    EXPECT_EQ(m_messages->discussionTextMessageIdsByTopLevelTextMessageId(1), (FlatSet<long long>{2, 3}));
    EXPECT_EQ(m_messages->discussionUserIdsByTopLevelTextMessageId(1), (FlatSet<long long>{1, 2}));
    {
        testkit::LogCapture log;
        // Message 2 is a comment. Asking for its discussion gives an empty set and a log line, not
        // the discussion of its parent.
        EXPECT_TRUE(m_messages->discussionTextMessageIdsByTopLevelTextMessageId(2).isEmpty());
        EXPECT_TRUE(log.contains(EngineError::msgTopLevelTextMessageExpectedByTextMessageId(2)));
    }
    EXPECT_EQ(m_messages->lastTextMessageInDiscussionByUserIdAndParentTextMessageId(1, 1).textMessageId(), 3);
    // User 2 wrote no comment below message 4 but did write message 4, so the top-level message
    // counts as part of the discussion.
    EXPECT_EQ(m_messages->lastTextMessageInDiscussionByUserIdAndParentTextMessageId(2, 4).textMessageId(), 4);
    EXPECT_TRUE(m_messages->lastTextMessageInDiscussionByUserIdAndParentTextMessageId(3, 1).isNull());
    // User 1 wrote 1, 3 and 5, but 3 and 5 are comments and do not belong to the main thread.
    EXPECT_EQ(m_messages->lastTextMessageInMainThreadByUserIdAndRoomId(1, 10).textMessageId(), 1);
    EXPECT_EQ(m_messages->lastTextMessageByRoomId(10).textMessageId(), 5);
    EXPECT_TRUE(m_messages->lastTextMessageByRoomId(11).isNull());
    // Goes by the room and not by the thread: the message before 4 is comment 3, although it
    // belongs to another discussion.
    EXPECT_EQ(m_messages->findPreviousTextMessageInRoom(4).textMessageId(), 3);
    EXPECT_TRUE(m_messages->findPreviousTextMessageInRoom(1).isNull());

    // User 3 is not in room 10, so none of the requested messages is returned.
    EXPECT_EQ(m_messages->textMessagesByTextMessageIdsAndUserId(FlatSet<long long>{1, 2}, 3).size(), 0);
    // The unknown id 9 is dropped and does not spoil the rest of the result.
    EXPECT_EQ(m_messages->textMessagesByTextMessageIdsAndUserId(FlatSet<long long>{1, 2, 9}, 2).textMessageIds(),
              (FlatSet<long long>{1, 2}));
    // Access follows the current relation: once user 2 has left room 10, even message 2, which
    // that user wrote, is withheld.
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(2, 10);
    EXPECT_TRUE(m_messages->textMessagesByTextMessageIdsAndUserId(FlatSet<long long>{1, 2}, 2).isEmpty());
}

TEST_F(TextMessageEngineTest, MeetingsComeInDateOrder)
{
    const auto meeting = [](qint64 id, const DateTimeDuration &when) {
        TextMessageProperties properties;
        properties.setDateTimeDuration(when);
        return TextMessage(id, 1, 11, 0, TextMessageType::Meeting, TextMarkupType::TextPlain, QStringLiteral("m"),
                           properties, 1000, 1000);
    };
    m_messages->createTextMessage(meeting(1, DateTimeDuration(9 * 3600000, 1000)));
    m_messages->createTextMessage(meeting(2, DateTimeDuration(8 * 3600000, 1000)));
    m_messages->createTextMessage(meeting(3, DateTimeDuration()));
    m_messages->createTextMessage(makeTextMessage(4, 1, 11));
    // The ids run against the dates: the meeting without a date comes first, then 8 h, then 9 h.
    // Message 4 is missing because it is not a meeting.
    EXPECT_EQ(m_messages->meetingTextMessageIdsByUserIdSortedByMeetingDateTime(3), (QList<long long>{3, 2, 1}));
    EXPECT_TRUE(m_messages->meetingTextMessageIdsByUserIdSortedByMeetingDateTime(99).isEmpty());
}

// The order of the meetings, and their slots, are those of every meeting message of the
// user's rooms decoded whole and sorted stably by start: ties keep the id order, a meeting
// without a slot counts as starting at 0, comments count, other rooms and other types do
// not.
TEST_F(TextMessageEngineTest, MeetingOrderIsThatOfTheDecodedMeetingsSortedByStart)
{
    const struct
    {
        qint64 id;
        qint64 roomId;
        qint64 parentId;
        TextMessageType type;
        // No value means that no slot is written at all, unlike a slot that starts at 0. Both
        // kinds are among the cases, as they have to sort as equal.
        std::optional<qint64> start;
    } cases[] = {
        {1, 10, 0, TextMessageType::Meeting, 9 * 3600000},
        {2, 11, 0, TextMessageType::Meeting, 9 * 3600000},
        {3, 10, 0, TextMessageType::Meeting, std::nullopt},
        {4, 11, 0, TextMessageType::Meeting, 0},
        {5, 10, 0, TextMessageType::Meeting, -3600000},
        {6, 10, 1, TextMessageType::Meeting, 8 * 3600000},
        {7, 12, 0, TextMessageType::Meeting, 1},
        {8, 10, 0, TextMessageType::Regular, 2},
        {9, 11, 0, TextMessageType::Issue, 3},
        {10, 11, 0, TextMessageType::Meeting, std::numeric_limits<qint64>::min()},
        {11, 10, 0, TextMessageType::Meeting, 9 * 3600000},
        {12, 11, 0, TextMessageType::Meeting, std::nullopt},
    };
    for (const auto &c : cases) {
        TextMessageProperties properties;
        if (c.start)
            properties.setDateTimeDuration(DateTimeDuration(*c.start, 1800000));
        // Gives each message a different read time, 101 to 112, so the stored properties hold more
        // than the slot and the slot has to be picked out among other content.
        properties.textMessageReadTimestampsRef().insert(2, 100 + c.id);
        // User 3 is the author throughout, also in room 10 without being a member: creation asks
        // only whether the author and the room exist.
        m_messages->createTextMessage(TextMessage(c.id, 3, c.roomId, c.parentId, c.type, TextMarkupType::TextPlain,
                                                  QStringLiteral("m"), properties, 1000, 1000));
    }
    // User 1 is in rooms 10 and 11, user 3 in 11 and 12, and 99 does not exist, which must give
    // empty lists on both sides.
    for (const qint64 userId : {1, 3, 99}) {
        SCOPED_TRACE(userId);
        FlatSet<long long> rooms;
        for (const Room &room : m_engine->roomEngine()->roomsByUserId(userId))
            rooms.insert(room.roomId());
        QList<TextMessage> decoded = m_messages->textMessagesByRoomIdsAndTextMessageType(rooms, TextMessageType::Meeting).list();
        // A stable sort with a strict less-than keeps meetings of equal start in the order in
        // which they were read. Comparing the starts, and not subtracting them, matters for the
        // smallest qint64 in message 10, where a difference could overflow.
        std::stable_sort(decoded.begin(), decoded.end(), [](const TextMessage &a, const TextMessage &b) {
            return a.properties().dateTimeDuration().dateTimeUtcMillis()
                   < b.properties().dateTimeDuration().dateTimeUtcMillis();
        });
        QList<long long> expected;
        QList<MeetingSlot> expectedSlots;
        for (const TextMessage &meeting : decoded) {
            expected.append(meeting.textMessageId());
            expectedSlots.append(
                MeetingSlot{meeting.textMessageId(), meeting.roomId(), meeting.properties().dateTimeDuration()});
        }
        EXPECT_EQ(m_messages->meetingTextMessageIdsByUserIdSortedByMeetingDateTime(userId), expected);
        EXPECT_EQ(m_messages->meetingSlotsByUserIdSortedByMeetingDateTime(userId), expectedSlots);
    }
    // A fixed list beside the computed one, so that a mistake shared by both sides would still
    // show. Message 10 has the smallest start and 5 is one hour before zero; 3, 4 and 12 count as
    // 0; 6 is at 8 h; 1, 2 and 11 tie at 9 h. Message 7 is in room 12, and 8 and 9 are not
    // meetings.
    EXPECT_EQ(m_messages->meetingTextMessageIdsByUserIdSortedByMeetingDateTime(1),
              (QList<long long>{10, 5, 3, 4, 12, 6, 1, 2, 11}));
}

} // namespace
} // namespace engine_test
