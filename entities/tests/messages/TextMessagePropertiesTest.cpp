#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageProperties.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageType.h"
#include "internationalization/Tr.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

int criticalCount(const testkit::LogCapture &log)
{
    return int(log.messages(QtCriticalMsg).size());
}

TEST(TextMessageEnums, FromIntFallbacksAndLogs)
{
    struct Case
    {
        const char *what;
        int number;
        int expected;
        bool logs;
    };
    const Case typeCases[] = {{"type 0", 0, TextMessageType::Regular, false},
                              {"type 1", 1, TextMessageType::Regular, true},
                              {"type 255", 255, TextMessageType::Regular, true},
                              {"type 512", 512, TextMessageType::Meeting, false}};
    for (const Case &c : typeCases) {
        testkit::LogCapture log;
        EXPECT_EQ(TextMessageType::fromInt(c.number).value(), c.expected) << c.what;
        EXPECT_EQ(criticalCount(log), c.logs ? 1 : 0) << c.what;
        if (c.logs) {
            EXPECT_TRUE(log.contains(QStringLiteral("Unexpected value: %1").arg(c.number))) << c.what;
        }
    }

    testkit::LogCapture log;
    EXPECT_EQ(TextMarkupType::fromInt(0), TextMarkupType::TextPlain);
    EXPECT_EQ(TextMarkupType::fromInt(5), TextMarkupType::TextLatex);
    EXPECT_EQ(TextMessagePriority::fromInt(6), TextMessagePriority::Normal);
    EXPECT_EQ(TextMessagePriority::fromInt(-1), TextMessagePriority::Normal);
    EXPECT_EQ(criticalCount(log), 3);
    EXPECT_TRUE(log.contains("Unexpected value: -1"));
}

TEST(TextMessageEnums, NamesOutsideTheTableLogAndGiveTheNumber)
{
    testkit::LogCapture log;
    EXPECT_EQ(TextMarkupType(TextMarkupType::Value(9)).name(), "9");
    EXPECT_TRUE(log.contains("Unexpected m_value: 9"));
    EXPECT_EQ(TextMessageType(TextMessageType::Issue).name(), "Issue");
    EXPECT_EQ(TextMessagePriority(TextMessagePriority::Trivial).toString(), "QString TextMessagePriority[m_value=Trivial]");
}

TEST(TextMessageEnums, AllPriorityOrderAndDisplayNames)
{
    const QList<TextMessageType> types(TextMessageType::all().values());
    ASSERT_EQ(types.size(), 3);
    EXPECT_EQ(types[0], TextMessageType::Regular);
    EXPECT_EQ(types[1], TextMessageType::Issue);
    EXPECT_EQ(types[2], TextMessageType::Meeting);
    EXPECT_EQ(TextMessagePriority::all().first(), TextMessagePriority::Blocker);
    EXPECT_EQ(TextMessagePriority::all().last(), TextMessagePriority::Trivial);
    EXPECT_EQ(TextMarkupType::all().size(), 5);

    EXPECT_TRUE(TextMessagePriority(TextMessagePriority::Blocker).isEqualOrHigherThan(TextMessagePriority::Trivial));
    EXPECT_TRUE(TextMessagePriority(TextMessagePriority::Normal).isEqualOrHigherThan(TextMessagePriority::Normal));
    EXPECT_FALSE(TextMessagePriority(TextMessagePriority::Low).isEqualOrHigherThan(TextMessagePriority::High));

    const Tr::LanguageId previous = Tr::displayLanguage();
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(TextMessagePriority(TextMessagePriority::Critical).displayName(), "Critical");
    EXPECT_NE(TextMessagePriority(TextMessagePriority::High).displayName(), "High");
    Tr::setDisplayLanguage(Tr::Vietnamese);
    EXPECT_EQ(TextMessageType(TextMessageType::Meeting).displayName(), "Meeting Agenda");
    Tr::setDisplayLanguage(previous);
    EXPECT_EQ(TextMessageType(TextMessageType::Regular).displayName(), "Regular Message");
}

TEST(TextMessageReadTimestamps, GoldenBytesAndText)
{
    TextMessageReadTimestamps timestamps;
    timestamps.insert(9, 5);
    timestamps.insert(2, 7);
    EXPECT_EQ(timestamps.toByteArray(), hex("0200000000000000070000000000000009000000000000000500000000000000"));
    EXPECT_EQ(timestamps.toString(), "TextMessageReadTimestamps[2:7, 9:5]");
    EXPECT_EQ(TextMessageReadTimestamps::fromByteArray(timestamps.toByteArray()), timestamps);
    EXPECT_EQ(TextMessageReadTimestamps().toString(), "TextMessageReadTimestamps[]");
    EXPECT_EQ(timestamps.userIds(), (FlatSet<qint64>{2, 9}));
}

TEST(TextMessageReadTimestamps, InsertReplacesAndShortInputIsIgnored)
{
    TextMessageReadTimestamps timestamps;
    timestamps.insert(4, 200);
    timestamps.insert(4, 100);
    EXPECT_EQ(timestamps.countRead(), 1);
    EXPECT_EQ(timestamps.userIdToReadUtcMillis().value(4), 100);
    timestamps.insert(4, 300);
    EXPECT_EQ(timestamps.userIdToReadUtcMillis().value(4), 300);
    timestamps.remove(99);
    EXPECT_EQ(timestamps.countRead(), 1);

    const QByteArray pair = hex("0300000000000000" "0a00000000000000");
    const QByteArray later = hex("0300000000000000" "1400000000000000");
    struct Case
    {
        const char *what;
        QByteArray bytes;
        qint64 expectedCount;
    };
    const Case cases[] = {{"empty", QByteArray(), 0},
                          {"15 bytes", pair.left(15), 0},
                          {"24 bytes", pair + pair.left(8), 1},
                          {"repeated user", pair + later, 1}};
    for (const Case &c : cases) {
        testkit::LogCapture log;
        EXPECT_EQ(TextMessageReadTimestamps::fromByteArray(c.bytes).countRead(), c.expectedCount) << c.what;
        EXPECT_EQ(criticalCount(log), 0) << c.what;
    }
    EXPECT_EQ(TextMessageReadTimestamps::fromByteArray(pair + later).userIdToReadUtcMillis().value(3), 20);
}

TEST(TextMessageProperties, DefaultBagGoldenBytes)
{
    const QByteArray golden = hex("0401001802000000020304020018090000000800000000000000000403001805000000180000000004"
                                  "040018020000000201040500180200000002010406001805000000120000000004070018050000"
                                  "001800000000040800180900000008ffffffffffffffff04090018050000001800000000");
    const TextMessageProperties defaults;
    EXPECT_EQ(defaults.toByteArray(), golden);
    EXPECT_EQ(TextMessageProperties::fromByteArray(golden), defaults);
    EXPECT_EQ(defaults.priority(), TextMessagePriority::Normal);
    EXPECT_EQ(defaults.issueType(), IssueType::Task);
    EXPECT_EQ(defaults.issueStatus(), IssueStatus::Backlog);
    EXPECT_EQ(defaults.repliedToTextMessageId(), -1);
}

TEST(TextMessageProperties, RoundTripOfEveryField)
{
    TextMessageProperties properties;
    properties.setPriority(TextMessagePriority::Blocker);
    properties.setLastEditedUtcMillis(1700000000123);
    properties.textMessageReadTimestampsRef().insert(12, 1700000000000);
    properties.setIssueType(IssueType::Bug);
    properties.setIssueStatus(IssueStatus::Declined);
    properties.setIssueAssignees(FlatSet<long long>{8, 3});
    properties.setDateTimeDuration(DateTimeDuration(1000, 2000));
    properties.setRepliedToTextMessageId(42);
    properties.textMessageUserReactionsRef().toggleUserReaction(5, QStringLiteral("x"));

    testkit::LogCapture log;
    EXPECT_EQ(TextMessageProperties::fromByteArray(properties.toByteArray()), properties);
    EXPECT_EQ(criticalCount(log), 0);
}

// Builds a property bag byte form from selected keys only.
QByteArray bagWith(const std::function<void(ArgMap *)> &fill)
{
    ArgMap map;
    fill(&map);
    return map.toByteArray();
}

// The bag is written straight into its byte form: the bytes must be those of the keyed map
// that holds every field, keys ascending, whatever the fields hold.
TEST(TextMessageProperties, BytesAreThoseOfTheKeyedMap)
{
    TextMessageProperties filled;
    filled.setPriority(TextMessagePriority::Blocker);
    filled.setLastEditedUtcMillis(-5);
    filled.textMessageReadTimestampsRef().insert(12, 1700000000000);
    filled.textMessageReadTimestampsRef().insert(3, 1);
    filled.setIssueType(IssueType::Bug);
    filled.setIssueStatus(IssueStatus::Declined);
    filled.setIssueAssignees(FlatSet<long long>{8, 3});
    filled.setDateTimeDuration(DateTimeDuration(1000, 2000));
    filled.setRepliedToTextMessageId(42);
    filled.textMessageUserReactionsRef().toggleUserReaction(5, QStringLiteral("x"));
    TextMessageProperties onlyReaders;
    onlyReaders.textMessageReadTimestampsRef().insert(7, 99);

    for (const TextMessageProperties &properties : {TextMessageProperties(), filled, onlyReaders}) {
        const QByteArray expected = bagWith([&](ArgMap *m) {
            m->insertInt8(9, 0); // inserted out of order on purpose: the map sorts
            m->insertInt8(1, static_cast<signed char>(properties.priority().value()));
            m->insertInt64(2, properties.lastEditedUtcMillis());
            m->insertByteArray(3, properties.textMessageReadTimestamps().toByteArray());
            m->insertInt8(4, static_cast<signed char>(properties.issueType().value()));
            m->insertInt8(5, static_cast<signed char>(properties.issueStatus().value()));
            m->insertInt64List(6, properties.issueAssignees().values());
            m->insertByteArray(7, properties.dateTimeDuration().toByteArray());
            m->insertInt64(8, properties.repliedToTextMessageId());
            m->insertByteArray(9, properties.textMessageUserReactions().toByteArray());
        });
        EXPECT_EQ(properties.toByteArray().toHex(), expected.toHex()) << properties.toString().toStdString();
    }
}

TEST(TextMessageProperties, ReadingMissingMistypedAndDamagedKeys)
{
    const TextMessageProperties defaults;
    {
        testkit::LogCapture log;
        EXPECT_EQ(TextMessageProperties::fromByteArray(QByteArray()), defaults);
        EXPECT_EQ(TextMessageProperties::fromByteArray(hex("0601")), defaults); // no ArgMap
        EXPECT_EQ(criticalCount(log), 0);
    }
    {
        const TextMessageProperties read =
            TextMessageProperties::fromByteArray(bagWith([](ArgMap *m) { m->insertInt64(8, 42); }));
        TextMessageProperties expected;
        expected.setRepliedToTextMessageId(42);
        EXPECT_EQ(read, expected);
    }
    {
        const TextMessageProperties read = TextMessageProperties::fromByteArray(
            bagWith([](ArgMap *m) { m->insertInt64List(6, QList<long long>{5, 3, 5, 1}); }));
        EXPECT_EQ(read.issueAssignees(), (FlatSet<long long>{1, 3, 5}));
    }
    {
        testkit::LogCapture log;
        const TextMessageProperties read =
            TextMessageProperties::fromByteArray(bagWith([](ArgMap *m) { m->insertInt8(1, 7); }));
        EXPECT_EQ(read.priority(), TextMessagePriority::Normal);
        EXPECT_TRUE(log.contains("Unexpected value: 7"));
    }
    {
        testkit::LogCapture log;
        const TextMessageProperties read =
            TextMessageProperties::fromByteArray(bagWith([](ArgMap *m) { m->insertInt32(1, 0); }));
        EXPECT_EQ(read.priority(), TextMessagePriority::Normal);
        EXPECT_EQ(criticalCount(log), 0);
    }
    {
        // A key 7 of the wrong length: one log line from the duration, the rest of the bag survives.
        testkit::LogCapture log;
        const TextMessageProperties read = TextMessageProperties::fromByteArray(bagWith([](ArgMap *m) {
            m->insertByteArray(7, QByteArray(15, 'x'));
            m->insertInt64(2, 77);
        }));
        EXPECT_TRUE(read.dateTimeDuration().isNull());
        EXPECT_EQ(read.lastEditedUtcMillis(), 77);
        EXPECT_EQ(criticalCount(log), 1);
    }
}

TEST(TextMessageProperties, ReactionsTakePartInEqualityButNotInText)
{
    TextMessageProperties a;
    TextMessageProperties b;
    b.textMessageUserReactionsRef().toggleUserReaction(1, QStringLiteral("y"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.toString(), b.toString());
    EXPECT_TRUE(a.toString().startsWith("QString TextMessageProperties[m_priority.name()=Normal, "));
}

TEST(TextMessageProperties, ExtractReadTimestampsOnly)
{
    TextMessageProperties properties;
    properties.textMessageReadTimestampsRef().insert(12, 1700000000000);
    properties.setIssueStatus(IssueStatus::Done);
    const TextMessageReadTimestamps extracted =
        TextMessageProperties::extractTextMessageReadTimestamps(properties.toByteArray());
    EXPECT_EQ(extracted, properties.textMessageReadTimestamps());
    EXPECT_EQ(TextMessageProperties::extractTextMessageReadTimestamps(hex("ff")).countRead(), 0);
    EXPECT_EQ(TextMessageProperties::extractTextMessageReadTimestamps(
                  bagWith([](ArgMap *m) { m->insertString(3, QStringLiteral("x")); }))
                  .countRead(),
              0);
}

} // namespace
