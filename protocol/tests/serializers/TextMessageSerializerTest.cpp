/*
 * Checks the binary encodings of text messages, attachments and sets of them against exact element
 * layouts, round trips, malformed input and byte budgets. The builders fill in fixed fields, so
 * two calls with the same arguments give equal values, and one can serve as input and the other as
 * expectation. The tests encode a value, take the bytes apart as an argument list where an element
 * must be added, dropped or changed, and decode the result.
 */
#include "SerializerTestSupport.h"

#include "serializers/AttachmentSerializer.h"
#include "serializers/TextMessageSerializer.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

using namespace client_server_protocol;
using serializer_test::elementTypes;
using A = ArgType;

namespace {

// The replied-to id and the assignees keep the property bag filled, so that round trips cover it
// too.
TextMessage makeTextMessage(qint64 id, const QString &text = QStringLiteral("hello"))
{
    TextMessageProperties properties;
    properties.setRepliedToTextMessageId(3);
    properties.setIssueAssignees(FlatSet<long long>{4, 5});
    return TextMessage(id, 11, 22, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown, text, properties, 100, 200);
}

// A message whose encoding takes exactly `size` bytes.
TextMessage textMessageOfEncodedSize(qint64 id, int size)
{
    // Measures the encoding with an empty text and fills the rest with letters of one byte each: a
    // base of 150 and a size of 160 give ten letters. The size must not be smaller than the base.
    const int base = int(TextMessageSerializer::toByteArray(makeTextMessage(id, QString())).size());
    return makeTextMessage(id, QString(size - base, QLatin1Char('t')));
}

Attachment makeAttachment(qint64 id)
{
    return Attachment(id, 5, 6, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("a.txt"), 42,
                      QByteArray("sum"), AttachmentProperties(), 7, 8);
}

} // namespace

TEST(TextMessageSerializerTest, LayoutAndRoundTrip)
{
    const TextMessage message = makeTextMessage(9);
    const QByteArray bytes = TextMessageSerializer::toByteArray(message);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::Int64, A::Int64, A::Int64, A::Int64, A::Int16, A::Int8,
                                                    A::String, A::ByteArray, A::Int64, A::Int64}));
    ArgList args = serializer_test::parse(bytes);
    short type = 0;
    // Element 4 is the message type. Issue is written as 256, which needs the 16-bit element, as a
    // signed byte ends at 127.
    ASSERT_TRUE(args.getInt16(4, &type));
    EXPECT_EQ(type, 256);
    TextMessage read;
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read, message);
    // Compared on its own, so that the check holds whatever the equality of messages covers.
    EXPECT_EQ(read.properties(), message.properties());

    // An eleventh element is ignored.
    args.appendString("later");
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(args.data(), &read));
    EXPECT_EQ(read, message);

    // A null message and an empty byte array stand for each other. The read must also replace the
    // message left in the target by the reads above.
    EXPECT_EQ(TextMessageSerializer::toByteArray(TextMessage()), QByteArray());
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isNull());
}

TEST(TextMessageSerializerTest, MalformedEncodingsLeaveTheTarget)
{
    ArgList nine = serializer_test::parse(TextMessageSerializer::toByteArray(makeTextMessage(9)));
    // Leaves nine elements, one fewer than the reader needs.
    nine.removeLast();
    ArgList int32First;
    // The id is read as Int64 and is not widened from an Int32.
    int32First.appendInt32(9);
    for (const QByteArray &bytes : {nine.data(), int32First.data()}) {
        TextMessage target = makeTextMessage(1);
        // A new capture for each encoding, so that the count below is that of a single failed
        // read.
        testkit::LogCapture log;
        EXPECT_FALSE(TextMessageSerializer::fromByteArray(bytes, &target));
        EXPECT_EQ(target, makeTextMessage(1));
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    }
}

TEST(TextMessageSerializerTest, SetsReadSortedWithoutRepeatsAndWithNullMembers)
{
    ArgList args;
    args.appendByteArray(TextMessageSerializer::toByteArray(makeTextMessage(8)));
    args.appendByteArray(TextMessageSerializer::toByteArray(makeTextMessage(2)));
    args.appendByteArray(TextMessageSerializer::toByteArray(makeTextMessage(8)));
    TextMessageSet set;
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(args.data(), &set));
    // The ids go in as 8, 2, 8 and come out ascending, with the repeat dropped.
    EXPECT_EQ(set.textMessageIds(), (FlatSet<long long>{2, 8}));

    // An empty element reads as a null message, which is a member like the others: it joins 2 and
    // 8 to make three and sorts before them.
    args.appendByteArray(QByteArray());
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(args.data(), &set));
    ASSERT_EQ(set.size(), 3);
    EXPECT_TRUE(set.at(0).isNull());

    ArgList secondIsInt64;
    secondIsInt64.appendByteArray(TextMessageSerializer::toByteArray(makeTextMessage(8)));
    secondIsInt64.appendInt64(1);
    // The first element of the bad list is readable, so this copy shows that a failure further on
    // does not leave a half-read set behind.
    const TextMessageSet before = set;
    testkit::LogCapture log;
    EXPECT_FALSE(TextMessageSerializer::fromByteArray(secondIsInt64.data(), &set));
    EXPECT_EQ(set, before);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read QByteArray by index 1\""});
}

TEST(TextMessageSerializerTest, BudgetCountsElementHeads)
{
    // Encodings of a, a + 100 and a + 200 bytes (a property bag alone takes more than 100).
    const int a = int(TextMessageSerializer::toByteArray(makeTextMessage(1, QString())).size()) + 10;
    // The texts have 10, 110 and 210 letters. The ids rise with the sizes, so the order in the set
    // is also the order of the sizes.
    const TextMessageSet set(QList<TextMessage>{textMessageOfEncodedSize(1, a), textMessageOfEncodedSize(2, a + 100),
                                                textMessageOfEncodedSize(3, a + 200)});
    // Checks the builder itself, since all budgets below are computed from these sizes.
    ASSERT_EQ(TextMessageSerializer::toByteArray(set.at(0)).size(), a);
    ASSERT_EQ(TextMessageSerializer::toByteArray(set.at(2)).size(), a + 200);

    // Each message costs its encoding plus 5 bytes of element head.
    const int c1 = a + 5;
    // Running totals: with a = 150 they are 155 for one message, 410 for two and 765 for three.
    const int c2 = c1 + a + 105;
    const int c3 = c2 + a + 205;
    struct Case
    {
        int budget;
        int count;
        int size;
    };
    // The budgets lie on each total and one byte below it. A message is written whole or not at
    // all: c3 - 1 loses the third message and yields c2 bytes, not c3 - 1.
    for (const Case &c : {Case{c3 + 50, 3, c3}, Case{c3, 3, c3}, Case{c3 - 1, 2, c2}, Case{c2, 2, c2},
                          Case{c2 - 1, 1, c1}, Case{c1, 1, c1}, Case{c1 - 1, 0, 0}, Case{0, 0, 0}}) {
        // Starts at -1 so that a count that was not written fails, also where 0 is expected.
        int count = -1;
        const QByteArray bytes = TextMessageSerializer::toByteArray(set, c.budget, &count);
        EXPECT_EQ(count, c.count) << c.budget;
        EXPECT_EQ(bytes.size(), c.size) << c.budget;
        TextMessageSet read;
        ASSERT_TRUE(TextMessageSerializer::fromByteArray(bytes, &read));
        // The messages that fit are the leading ones of the set.
        EXPECT_EQ(read, set.mid(0, c.count)) << c.budget;
    }
    // The count may be left out by passing a null pointer.
    EXPECT_EQ(TextMessageSerializer::toByteArray(set, INT_MAX, nullptr).size(), c3);

    int count = -1;
    EXPECT_EQ(TextMessageSerializer::toByteArray(TextMessageSet(), 7549747, &count), QByteArray());
    EXPECT_EQ(count, 0);

    TextMessageSet cropped = set;
    // Cropping must draw the line where encoding with a budget does: c2 keeps two messages and c1
    // - 1 keeps none.
    TextMessageSerializer::cropByMaxSerializedSize(c2, &cropped);
    EXPECT_EQ(cropped, set.mid(0, 2));
    cropped = set;
    TextMessageSerializer::cropByMaxSerializedSize(c1 - 1, &cropped);
    EXPECT_TRUE(cropped.isEmpty());
    cropped = set;
    TextMessageSerializer::cropByMaxSerializedSize(c3, &cropped);
    EXPECT_EQ(cropped, set);
    // A cropped set fits whole into the budget it was cropped to.
    EXPECT_EQ(TextMessageSerializer::toByteArray(cropped, c3, nullptr).size(), c3);
}

TEST(AttachmentSerializerTest, LayoutRoundTripAndSets)
{
    const Attachment attachment = makeAttachment(4);
    const QByteArray bytes = AttachmentSerializer::toByteArray(attachment);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::Int64, A::Int64, A::Int64, A::Int8, A::String, A::Int64,
                                                    A::ByteArray, A::ByteArray, A::Int64, A::Int64}));
    Attachment read;
    ASSERT_TRUE(AttachmentSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read, attachment);
    EXPECT_EQ(read.fileChecksum(), QByteArray("sum"));
    EXPECT_EQ(AttachmentSerializer::toByteArray(Attachment()), QByteArray());

    const AttachmentSet set(QList<Attachment>{makeAttachment(9), makeAttachment(4), makeAttachment(9)});
    // The repeated id 9 is already dropped when the set is built, before anything is encoded.
    ASSERT_EQ(set.size(), 2);
    AttachmentSet readSet;
    ASSERT_TRUE(AttachmentSerializer::fromByteArray(AttachmentSerializer::toByteArray(set), &readSet));
    EXPECT_EQ(readSet, set);
    EXPECT_EQ(AttachmentSerializer::toByteArray(AttachmentSet()), QByteArray());

    ArgList unknownState = serializer_test::parse(bytes);
    ArgList changed;
    // Rebuilds the encoding with only the state at index 3 changed to the unknown number 2.
    for (qint64 i = 0; i < unknownState.size(); ++i) {
        if (i == 3) {
            changed.appendInt8(2);
            continue;
        }
        QByteArray b;
        QString s;
        long long v = 0;
        // A getter fails on an element of another type, so the one that succeeds tells which type
        // to append. Apart from index 3 the layout has only these three types, so no element gets
        // lost.
        if (unknownState.getInt64(i, &v))
            changed.appendInt64(v);
        else if (unknownState.getString(i, &s))
            changed.appendString(s);
        else if (unknownState.getByteArray(i, &b))
            changed.appendByteArray(b);
    }
    testkit::LogCapture log;
    ASSERT_TRUE(AttachmentSerializer::fromByteArray(changed.data(), &read));
    // An unknown state does not fail the read: it becomes Initial and is logged.
    EXPECT_EQ(read.attachmentState(), AttachmentState::Initial);
    EXPECT_TRUE(log.contains("Unexpected intValue: 2"));
}
