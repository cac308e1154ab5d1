/*
 * Tests the reactions to a text message at three levels: a single reaction, the time-ordered group
 * for one emoticon, and the set of groups ordered by size. The tests cover null rules, ordering,
 * toggling, the byte form and malformed bytes. Most start sets come from a helper that inserts the
 * reactions and then calls adjust(), the step that sorts the groups and drops empty ones.
 */
#include "TextMessageUserReactions.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Spelled as UTF-8 bytes so that the tests do not depend on the encoding of the source file.
const QString kThumbsUp = QString::fromUtf8("\xF0\x9F\x91\x8D");
const QString kHeart = QString::fromUtf8("\xE2\x9D\xA4");
const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");

// Calls adjust() once at the end, so the result has its groups in final order whatever the order
// of insertion.
TextMessageUserReactions reactionsOf(const QList<TextMessageUserReaction> &reactions)
{
    TextMessageUserReactions result;
    for (const TextMessageUserReaction &reaction : reactions)
        result.insertReaction(reaction);
    result.adjust();
    return result;
}

TEST(TextMessageUserReaction, NullRulesAndText)
{
    EXPECT_TRUE(TextMessageUserReaction().isNull());
    EXPECT_TRUE(TextMessageUserReaction(kThumbsUp, -1, 5).isNull());
    // Empty text and user id 0 are both accepted, while the negative id above makes a reaction
    // null.
    EXPECT_FALSE(TextMessageUserReaction(QStringLiteral(""), 0, 0).isNull());
    EXPECT_EQ(TextMessageUserReaction(), NullReaction);
    // The emoticon is expected as an escaped code point, which keeps the text plain ASCII.
    EXPECT_EQ(TextMessageUserReaction(kThumbsUp, 7, 99).toString(),
              "TextMessageReaction[emoticonUnicodeText=\"U0001f44d\", userId=7, m_reactionTimestampUtc=99]");
    EXPECT_EQ(NullReaction.toString(), "TextMessageReaction[Null]");
    EXPECT_EQ(TextMessageUserReactionList().toString(), "TextMessageUserReactionList[empty]");
    EXPECT_EQ(TextMessageUserReactions().toString(), "TextMessageUserReactions[empty]");
}

TEST(TextMessageUserReactionList, ConstructorSortsDropsNullsAndInsertOrdersByTime)
{
    // Given out of time order with a null in between: the null is dropped and user 2 at time 10
    // comes before user 1 at time 30.
    TextMessageUserReactionList group({TextMessageUserReaction(kHeart, 1, 30), TextMessageUserReaction(),
                                       TextMessageUserReaction(kHeart, 2, 10)});
    ASSERT_EQ(group.reactionCount(), 2);
    EXPECT_EQ(group.reactionAt(0).userId(), 2);
    // An index outside 0 to 1 yields the null reaction instead of failing.
    EXPECT_EQ(group.reactionAt(-1), NullReaction);
    EXPECT_EQ(group.reactionAt(2), NullReaction);

    group.insertReaction(TextMessageUserReaction(kHeart, 3, 10)); // equal time: goes before
    EXPECT_EQ(group.reactionAt(0).userId(), 3);
    // User 1 already reacted at time 30. The old entry is replaced, so the count stays at 3 and
    // time 5 puts the user first.
    group.insertReaction(TextMessageUserReaction(kHeart, 1, 5)); // moves the user's reaction
    EXPECT_EQ(group.reactionCount(), 3);
    EXPECT_EQ(group.reactionAt(0).userId(), 1);
    // Taking from an index that does not exist returns the null reaction and removes nothing.
    EXPECT_EQ(group.takeReactionAt(7), NullReaction);
    EXPECT_EQ(group.reactionCount(), 3);
}

// One row per toggle: the groups afterwards as (emoticon, user ids in order), groups in order.
TEST(TextMessageUserReactions, ToggleTable)
{
    using Groups = QList<QPair<QString, QList<qint64>>>;
    // Reduces a set to emoticons and user ids, leaving out timestamps, because a toggle stamps the
    // current time and that cannot be written into the table.
    const auto groupsOf = [](const TextMessageUserReactions &reactions) {
        Groups groups;
        for (const TextMessageUserReactionList &group : reactions.reactionGroups()) {
            QList<qint64> users;
            for (const TextMessageUserReaction &reaction : group.reactions())
                users.append(reaction.userId());
            // The emoticon is read from the group's first reaction, so an empty group would show
            // up with a null text.
            groups.append({group.reactionAt(0).emoticonUnicodeText(), users});
        }
        return groups;
    };
    // Start: thumbs up by users 1 and 2, heart by user 3.
    const TextMessageUserReactions start = reactionsOf({TextMessageUserReaction(kThumbsUp, 1, 10),
                                                        TextMessageUserReaction(kThumbsUp, 2, 20),
                                                        TextMessageUserReaction(kHeart, 3, 30)});
    struct Case
    {
        const char *what;
        qint64 userId;
        QString emoticon;
        Groups expected;
    };
    // A toggled reaction carries the current time, far later than 10 to 30, so it goes last in its
    // group. When user 1 moves to the heart, that group becomes 3, 1 with two reactions and passes
    // thumbs up, which is left with one. Where counts are equal, as after user 1 withdraws, the
    // groups keep their order.
    const Case cases[] = {
        {"same emoticon withdraws it", 1, kThumbsUp, {{kThumbsUp, {2}}, {kHeart, {3}}}},
        {"only reaction of a group removes the group", 3, kHeart, {{kThumbsUp, {1, 2}}}},
        {"another emoticon moves the reaction, groups re-sorted", 3, kThumbsUp, {{kThumbsUp, {1, 2, 3}}}},
        {"new emoticon appends a group", 4, kSmile, {{kThumbsUp, {1, 2}}, {kHeart, {3}}, {kSmile, {4}}}},
        {"move to a smaller group re-sorts by count", 1, kHeart, {{kHeart, {3, 1}}, {kThumbsUp, {2}}}},
        {"empty text removes the reaction", 2, QString(), {{kThumbsUp, {1}}, {kHeart, {3}}}},
        {"empty text without a reaction changes nothing", 9, QString(), {{kThumbsUp, {1, 2}}, {kHeart, {3}}}},
        {"negative user changes nothing", -1, kSmile, {{kThumbsUp, {1, 2}}, {kHeart, {3}}}},
    };
    for (const Case &c : cases) {
        // Each row toggles a fresh copy, so no row depends on the one before it.
        TextMessageUserReactions reactions = start;
        // Read before the toggle, giving a lower bound for the new timestamp; the two may fall in
        // the same millisecond, hence the >= below.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        reactions.toggleUserReaction(c.userId, c.emoticon);
        EXPECT_EQ(groupsOf(reactions), c.expected) << c.what;
        const TextMessageUserReaction &mine = reactions.reactionBy(c.userId);
        // Only a reaction whose emoticon changed has a new timestamp. Withdrawn reactions are null
        // and are skipped, so three rows get this far: user 3 to thumbs up, user 4 to smile and
        // user 1 to heart.
        if (!mine.isNull() && mine.emoticonUnicodeText() != start.reactionBy(c.userId).emoticonUnicodeText()) {
            EXPECT_GE(mine.reactionTimestampUtc(), before) << c.what;
        }
    }
}

// Groups are created in the order thumbs up, heart, smile with 2, 2 and 3 reactions. Sorting by
// count brings smile to the front, and the two equal groups must not swap.
TEST(TextMessageUserReactions, AdjustKeepsOrderOfEqualCounts)
{
    TextMessageUserReactions reactions;
    reactions.insertReaction(TextMessageUserReaction(kThumbsUp, 1, 1));
    reactions.insertReaction(TextMessageUserReaction(kThumbsUp, 2, 2));
    reactions.insertReaction(TextMessageUserReaction(kHeart, 3, 3));
    reactions.insertReaction(TextMessageUserReaction(kHeart, 4, 4));
    reactions.insertReaction(TextMessageUserReaction(kSmile, 5, 5));
    reactions.insertReaction(TextMessageUserReaction(kSmile, 6, 6));
    reactions.insertReaction(TextMessageUserReaction(kSmile, 7, 7));
    reactions.adjust();
    EXPECT_EQ(reactions.emoticonUnicodeTextOfGroupAt(0), kSmile);
    EXPECT_EQ(reactions.emoticonUnicodeTextOfGroupAt(1), kThumbsUp);
    EXPECT_EQ(reactions.emoticonUnicodeTextOfGroupAt(2), kHeart);
    // Three groups exist, so index 3 is past the end and gives a null text.
    EXPECT_TRUE(reactions.emoticonUnicodeTextOfGroupAt(3).isNull());
    // No group here is empty, so a null text matches none of them and the null list comes back.
    EXPECT_EQ(reactions.reactionGroupBy(QString()), NullReactionList);
    EXPECT_EQ(reactions.reactionGroupBy(kHeart).reactionCount(), 2);
}

// Fixes the byte form itself, since a round trip alone would still pass if writer and reader
// changed together.
TEST(TextMessageUserReactions, GoldenBytesAndRoundTrip)
{
    // User 5 is inserted second but has the earlier time, 100 against 200, so the group holds user
    // 5 first when it is written.
    const TextMessageUserReactions reactions =
        reactionsOf({TextMessageUserReaction(kThumbsUp, 3, 200), TextMessageUserReaction(kThumbsUp, 5, 100)});
    const QByteArray golden = QByteArray::fromHex("06010000001a04000000f09f918d06020000000805000000000000000864000000"
                                                  "0000000008030000000000000008c800000000000000");
    EXPECT_EQ(reactions.toByteArray(), golden);
    EXPECT_EQ(TextMessageUserReactions::fromByteArray(golden), reactions);
    // The empty set is written as no bytes at all rather than as a count of zero, and no bytes
    // read back as the empty set.
    EXPECT_TRUE(TextMessageUserReactions().toByteArray().isEmpty());
    EXPECT_TRUE(TextMessageUserReactions::fromByteArray(QByteArray()).isEmpty());
}

TEST(TextMessageUserReactions, StoredEmptyGroupsStayUntilAdjust)
{
    // Built by hand in the stored layout: the group count, then for each group its emoticon, its
    // reaction count and a user id and timestamp per reaction.
    ArgList args;
    args.appendInt32(2);
    args.appendString(kHeart);
    args.appendInt32(0);
    args.appendString(kSmile);
    args.appendInt32(1);
    args.appendInt64(-5); // a null reaction: dropped
    args.appendInt64(1);
    TextMessageUserReactions reactions = TextMessageUserReactions::fromByteArray(args.data());
    // Reading keeps both groups although neither holds a reaction: the heart was stored with none,
    // and the smile lost its only one.
    EXPECT_EQ(reactions.reactionGroupCount(), 2);
    EXPECT_TRUE(reactions.reactionGroupAt(1).isEmpty());
    // Drops both empty groups, which is why the set is read again for the next part.
    reactions.adjust();
    EXPECT_TRUE(reactions.isEmpty());

    // A group is matched by the text of its first reaction; an empty group's is the null
    // text, which compares equal to an empty emoticon text.
    reactions = TextMessageUserReactions::fromByteArray(args.data());
    // Both groups are empty and would match, and the first one takes the reaction, so the count
    // stays at 2 and no third group appears.
    reactions.insertReaction(TextMessageUserReaction(QStringLiteral(""), 9, 1));
    EXPECT_EQ(reactions.reactionGroupCount(), 2);
    EXPECT_EQ(reactions.reactionGroupAt(0).reactionCount(), 1);
    EXPECT_EQ(reactions.reactionGroupAt(0).reactionAt(0).userId(), 9);
}

// Malformed inputs: every one gives an empty set with exactly one critical line, and none
// makes the reader loop or allocate by a count taken from the input.
TEST(TextMessageUserReactions, MalformedInputs)
{
    // Lets each row of the table write its own elements inline and get back the finished bytes.
    const auto build = [](const std::function<void(ArgList *)> &fill) {
        ArgList args;
        fill(&args);
        return args.data();
    };
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no ArgList", QByteArray::fromHex("06ff")},
        {"group count of another type", build([](ArgList *a) { a->appendInt64(1); })},
        {"ends in the middle of a group", build([](ArgList *a) {
             // One group announces two reactions, which need four numbers, but only three follow,
             // so the data ends at the second timestamp.
             a->appendInt32(1);
             a->appendString(kHeart);
             a->appendInt32(2);
             a->appendInt64(1);
             a->appendInt64(2);
             a->appendInt64(3);
         })},
        {"huge group count", build([](ArgList *a) {
             // Announces 2147483647 groups but supplies a single empty one, so reading has to stop
             // when the second is missing.
             a->appendInt32(0x7fffffff);
             a->appendString(kHeart);
             a->appendInt32(0);
         })},
        {"huge reaction count", build([](ArgList *a) {
             // The same largest count, this time for reactions, with not one reaction behind it.
             a->appendInt32(1);
             a->appendString(kHeart);
             a->appendInt32(0x7fffffff);
         })},
    };
    for (const Case &c : cases) {
        // Created inside the loop so that each row counts its own log lines.
        testkit::LogCapture log;
        EXPECT_TRUE(TextMessageUserReactions::fromByteArray(c.bytes).isEmpty()) << c.what;
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1) << c.what;
    }
    // Negative counts read as nothing to read; trailing elements are ignored.
    testkit::LogCapture log;
    // A group count of -3 gives an empty set without a critical line, unlike the rows above.
    EXPECT_TRUE(TextMessageUserReactions::fromByteArray(build([](ArgList *a) { a->appendInt32(-3); })).isEmpty());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 0);
}

} // namespace
