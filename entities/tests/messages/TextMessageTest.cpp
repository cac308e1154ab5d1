#include "TextMessage.h"
#include "TextMessageSet.h"
#include "UnreadTextMessagesSummary.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TextMessage messageWithId(qint64 id, qint64 roomId = 1, const QString &text = QStringLiteral("hi"))
{
    return TextMessage(id, 10, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 100, 200);
}

QList<qint64> idsOf(const TextMessageSet &set)
{
    return set.textMessageIds().values();
}

TEST(TextMessage, NullAndParentRules)
{
    EXPECT_FALSE(TextMessage::isParentTextMessageIdDefined(0));
    EXPECT_FALSE(TextMessage::isParentTextMessageIdDefined(-1));
    EXPECT_TRUE(TextMessage::isParentTextMessageIdDefined(1));

    const TextMessage null;
    const TextMessage zero(0, 0, 0, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QString(),
                           TextMessageProperties(), 0, 0);
    EXPECT_NE(null, zero);
    EXPECT_TRUE(TextMessage::isEqualByDatabaseKeysAndParent(null, zero));
    EXPECT_EQ(null.toString(), "QString TextMessage[Null]");

    const TextMessage comment(5, 1, 2, -1, TextMessageType::Issue, TextMarkupType::TextMarkdown, QStringLiteral("x"),
                              TextMessageProperties(), 1, 2);
    EXPECT_FALSE(comment.isComment());
    EXPECT_TRUE(comment.toString().startsWith(
        "QString TextMessage[m_textMessageId=5, m_userId=1, m_roomId=2, m_parentTextMessageId=-1, "
        "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextMarkdown, m_text=x, "
        "m_properties=QString TextMessageProperties["));
}

TEST(TextMessage, EqualityCoversReadTimes)
{
    TextMessage a = messageWithId(1);
    TextMessage b = a;
    a.propertiesRef().textMessageReadTimestampsRef().insert(3, 100);
    b.propertiesRef().textMessageReadTimestampsRef().insert(3, 101);
    EXPECT_NE(a, b);
    EXPECT_TRUE(TextMessage::isEqualByDatabaseKeysAndParent(a, b));
}

TEST(TextMessage, MakeUnreadKeepsOnlyTheUserWithOneTime)
{
    TextMessage message = messageWithId(1);
    TextMessageProperties &properties = message.propertiesRef();
    properties.setLastEditedUtcMillis(555);
    for (qint64 user : {5, 7, 9})
        properties.textMessageReadTimestampsRef().insert(user, 1000 + user);

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    message.makeUnread(7);
    const TextMessageReadTimestamps &read = message.properties().textMessageReadTimestamps();
    EXPECT_EQ(read.userIds(), (FlatSet<qint64>{7}));
    EXPECT_EQ(read.userIdToReadUtcMillis().value(7), message.lastModifiedUtcMillis());
    EXPECT_GE(message.lastModifiedUtcMillis(), before);
    EXPECT_EQ(message.properties().lastEditedUtcMillis(), 555);
}

TEST(TextMessageSet, SortInsertFindAndSlice)
{
    TextMessageSet set({messageWithId(5), messageWithId(3), messageWithId(9), messageWithId(3)});
    EXPECT_EQ(idsOf(set), (QList<qint64>{3, 5, 9}));

    set.insert(messageWithId(4));
    EXPECT_EQ(idsOf(set), (QList<qint64>{3, 4, 5, 9}));
    set.insert(messageWithId(5, 1, QStringLiteral("changed")));
    EXPECT_EQ(set.size(), 4);
    EXPECT_EQ(set.findByTextMessageId(5).text(), "changed");
    set.insert(messageWithId(10));
    EXPECT_EQ(idsOf(set).last(), 10);

    EXPECT_TRUE(set.findByTextMessageId(6).isNull());
    EXPECT_FALSE(set.containsByTextMessageId(6));
    EXPECT_TRUE(set.containsByTextMessageId(9));

    const TextMessageSet four({messageWithId(3), messageWithId(5, 2), messageWithId(9), messageWithId(11)});
    EXPECT_EQ(idsOf(four.mid(1, 2)), (QList<qint64>{5, 9}));
    EXPECT_TRUE(four.mid(5).isEmpty());
    EXPECT_EQ(idsOf(four.mid(1, -1)), (QList<qint64>{5, 9, 11}));
    EXPECT_TRUE(four.containsTextMessagesFromRoom(2));
    EXPECT_FALSE(four.containsTextMessagesFromRoom(3));

    const TextMessageSet ofNull{TextMessage()};
    EXPECT_EQ(ofNull.size(), 1);
    EXPECT_FALSE(ofNull.containsByTextMessageId(0));
    EXPECT_EQ(TextMessageSet().toString(), "QString TextMessageSet[]");
}

TEST(UnreadTextMessagesSummary, GoldenBytesCountsAndText)
{
    const UnreadTextMessagesSummary summary(5, {{7, FlatSet<qint64>{1, 2}}, {3, FlatSet<qint64>{}}});
    EXPECT_EQ(summary.unreadTextMessagesTotalCount(), 2);
    EXPECT_EQ(summary.unreadTextMessagesByRoomCount(3), 0);
    EXPECT_EQ(summary.unreadTextMessagesByRoomCount(99), 0);
    EXPECT_EQ(summary.unreadTextMessageIdsByRoomId(7), (FlatSet<qint64>{1, 2}));
    EXPECT_EQ(summary.toString(),
              "UnreadTextMessagesSummary[m_userId=5, {roomId=3, textMessageIds=[]}, {roomId=7, textMessageIds=[1,2]}]");

    const UnreadTextMessagesSummary one(5, {{7, FlatSet<qint64>{1, 2}}});
    EXPECT_EQ(one.toByteArray(),
              QByteArray::fromHex("080500000000000000080700000000000000120200000001000000000000000200000000000000"));
    EXPECT_EQ(UnreadTextMessagesSummary::fromByteArray(one.toByteArray()), one);
    EXPECT_EQ(one.toString(), "UnreadTextMessagesSummary[m_userId=5, {roomId=7, textMessageIds=[1,2]}]");

    EXPECT_TRUE(UnreadTextMessagesSummary().toByteArray().isEmpty());
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(QByteArray()).isNull());
    EXPECT_EQ(UnreadTextMessagesSummary().toString(), "UnreadTextMessagesSummary[Null]");

    const UnreadTextMessagesSummary noRooms(8, {});
    const UnreadTextMessagesSummary readBack = UnreadTextMessagesSummary::fromByteArray(noRooms.toByteArray());
    EXPECT_FALSE(readBack.isNull());
    EXPECT_EQ(readBack, noRooms);
}

TEST(UnreadTextMessagesSummary, ReadingSortsRepeatsAndRefusesTruncation)
{
    ArgList args;
    args.appendInt64(5);
    args.appendInt64(7);
    args.appendInt64List(QList<long long>{3, 1, 3});
    args.appendInt64(2);
    args.appendInt64List(QList<long long>{9});
    args.appendInt64(7);
    args.appendInt64List(QList<long long>{4});
    const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(args.data());
    EXPECT_EQ(summary.unreadTextMessageIdsByRoomId(7), (FlatSet<qint64>{4}));
    EXPECT_EQ(summary.unreadTextMessageIdsInAllRooms(), (FlatSet<qint64>{4, 9}));

    ArgList first;
    first.appendInt64(5);
    first.appendInt64(7);
    first.appendInt64List(QList<long long>{3, 1, 3});
    EXPECT_EQ(UnreadTextMessagesSummary::fromByteArray(first.data()).unreadTextMessageIdsByRoomId(7),
              (FlatSet<qint64>{1, 3}));

    ArgList truncated = first;
    truncated.appendInt64(8); // a room without its id list
    testkit::LogCapture log;
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(truncated.data()).isNull());
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(QByteArray::fromHex("08")).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 2);
}

} // namespace
