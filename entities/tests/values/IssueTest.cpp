/*
 * Covers issue states and types, the filter that picks issues out of text messages, and the chart
 * that groups message ids by status. Small builders create messages and filters that vary in one
 * aspect, so a failed match points at one criterion. Enum tests pin numbers, fallbacks and
 * translated names, and they rely on a process-wide display language that a scope object changes
 * and restores. Filter tests go from the default through assignee rules to equality, hash and
 * text.
 */
#include "IssueChart.h"
#include "IssueFilter.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessage.h"

#include "internationalization/Tr.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Switches the display language for one scope. The destructor sets English rather than the earlier
// language, so leaving a nested scope would also leave the outer one in English.
class DisplayLanguage
{
public:
    explicit DisplayLanguage(Tr::LanguageId id) { Tr::setDisplayLanguage(id); }
    ~DisplayLanguage() { Tr::setDisplayLanguage(Tr::English); }
};

// Sets the four issue fields a filter can look at, and leaves the other message properties at
// their defaults.
TextMessageProperties issueProperties(IssueType type, IssueStatus status, TextMessagePriority priority,
                                      const FlatSet<long long> &assignees)
{
    TextMessageProperties properties;
    properties.setIssueType(type);
    properties.setIssueStatus(status);
    properties.setPriority(priority);
    properties.setIssueAssignees(assignees);
    return properties;
}

// The message has user 1 and room 2, and its properties make it a Bug with High priority. These
// stay in place for other message types too, so a Regular message can be rejected for its type
// alone.
TextMessage issue(const FlatSet<long long> &assignees = {}, IssueStatus status = IssueStatus::Backlog,
                  TextMessageType type = TextMessageType::Issue)
{
    return TextMessage(100, 1, 2, 0, type, TextMarkupType::TextPlain, QStringLiteral("t"),
                       issueProperties(IssueType::Bug, status, TextMessagePriority::High, assignees), 0, 0);
}

// Leaves users, rooms, types, statuses and priorities empty, which means no restriction, so the
// assignees and the flag alone decide.
IssueFilter assigneeFilter(const FlatSet<long long> &assignees, bool isUnassignedIncluded)
{
    return IssueFilter({}, {}, assignees, {}, {}, {}, isUnassignedIncluded);
}

} // namespace

TEST(IssueStatusTest, NumbersNamesAndSets)
{
    EXPECT_EQ(IssueStatus(), IssueStatus(IssueStatus::Backlog));
    // Values come in ascending number order, with Declined last.
    EXPECT_EQ(IssueStatus::all().values(),
              (QList<IssueStatus>{IssueStatus::Backlog, IssueStatus::ToDo, IssueStatus::InProgress,
                                  IssueStatus::ToVerify, IssueStatus::Done, IssueStatus::Declined}));
    // Equal addresses show that repeated calls return one shared set and do not build a new one.
    EXPECT_EQ(&IssueStatus::all(), &IssueStatus::all());
    // Declined is 7 although Done is 5; 6 belongs to no status, which is why the loop below treats
    // it as unknown.
    EXPECT_EQ(IssueStatus(IssueStatus::Declined).value(), 7);
    for (int number : {6, 0, 8}) {
        testkit::LogCapture log;
        EXPECT_EQ(IssueStatus::fromInt(number), IssueStatus(IssueStatus::Backlog));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected value: %1").arg(number)));
    }
    IssueStatus out = IssueStatus::Done;
    // This overload reports failure by its result and leaves the target alone: Done is still there
    // after 9 was refused.
    EXPECT_FALSE(IssueStatus::fromInt(9, &out));
    EXPECT_EQ(out, IssueStatus(IssueStatus::Done));
    EXPECT_TRUE(IssueStatus::fromInt(4, &out));
    EXPECT_EQ(out, IssueStatus(IssueStatus::ToVerify));
    // Equal statuses must hash alike under the same seed, whether made from the enum or from 5.
    EXPECT_EQ(qHash(IssueStatus(IssueStatus::Done), 17), qHash(IssueStatus::fromInt(5), 17));
    testkit::LogCapture log;
    EXPECT_EQ(IssueStatus(static_cast<IssueStatus::Value>(6)).name(), "6");
    EXPECT_TRUE(log.contains("Unexpected m_value: 6"));
}

TEST(IssueTypeTest, NumbersNamesAndSets)
{
    EXPECT_EQ(IssueType(), IssueType(IssueType::Task));
    EXPECT_EQ(IssueType::all().size(), 7);
    EXPECT_EQ(IssueType::all().values().last(), IssueType(IssueType::MergeRequest));
    EXPECT_EQ(IssueType::fromInt(7).name(), "MergeRequest");
    testkit::LogCapture log;
    // 0 lies below the first type, so the fallback Task is returned and logged.
    EXPECT_EQ(IssueType::fromInt(0), IssueType(IssueType::Task));
    EXPECT_TRUE(log.contains("Unexpected value: 0"));
}

TEST(IssueDisplayNameTest, EnglishAndFallbacks)
{
    EXPECT_EQ(IssueType(IssueType::MergeRequest).displayName(), "Merge Request");
    EXPECT_EQ(IssueType(IssueType::FeatureRequest).displayName(), "Feature Request");
    EXPECT_EQ(IssueStatus(IssueStatus::ToDo).displayName(), "To Do");
    // Under these languages both names stay English, so a new translation for one of them has to
    // move it to the loop below.
    for (Tr::LanguageId language : {Tr::French, Tr::Vietnamese, Tr::Spanish, Tr::Romanian, Tr::Chinese}) {
        // Declared inside the loop, so English is restored before the next language is set.
        DisplayLanguage scope(language);
        EXPECT_EQ(IssueStatus(IssueStatus::InProgress).displayName(), "In Progress") << language;
        EXPECT_EQ(IssueType(IssueType::FeatureRequest).displayName(), "Feature Request") << language;
    }
    for (Tr::LanguageId language : {Tr::German, Tr::Hungarian, Tr::Russian, Tr::Turkish, Tr::Ukrainian}) {
        DisplayLanguage scope(language);
        // Each status needs some text, while a difference from English is checked for one status
        // and one type.
        for (IssueStatus status : IssueStatus::all())
            EXPECT_FALSE(status.displayName().isEmpty()) << language;
        EXPECT_NE(IssueStatus(IssueStatus::InProgress).displayName(), "In Progress") << language;
        EXPECT_NE(IssueType(IssueType::Bug).displayName(), "Bug") << language;
    }
}

TEST(IssueFilterTest, DefaultPassesEveryIssueButNoOtherMessage)
{
    const IssueFilter filter;
    EXPECT_TRUE(filter.matches(issue()));
    EXPECT_TRUE(filter.matches(issue({4, 5})));
    // Same properties as a passing issue except for the message type, so the type check must come
    // from the filter itself.
    EXPECT_FALSE(filter.matches(issue({}, IssueStatus::Backlog, TextMessageType::Regular)));
    EXPECT_FALSE(filter.matches(issue({}, IssueStatus::Backlog, TextMessageType::Meeting)));
}

TEST(IssueFilterTest, AssigneeTable)
{
    // flag is the filter's option to include unassigned issues; result is the expected match.
    struct Case
    {
        bool flag;
        FlatSet<long long> filterAssignees;
        FlatSet<long long> issueAssignees;
        bool result;
    };
    // With the flag off, an empty filter list accepts any assignees and a filled one needs a
    // common id: {5} accepts {3, 5} but not {3}. With the flag on, unassigned issues pass, and an
    // empty filter list no longer accepts {3}, so it then means unassigned issues alone.
    const QList<Case> cases = {
        {false, {}, {}, true},     {false, {}, {3}, true},     {false, {5}, {}, false},
        {false, {5}, {3, 5}, true}, {false, {5}, {3}, false},   {true, {}, {}, true},
        {true, {5}, {}, true},     {true, {}, {3}, false},     {true, {5}, {3, 5}, true},
        {true, {5}, {3}, false},
    };
    for (const Case &c : cases) {
        const IssueFilter filter = assigneeFilter(c.filterAssignees, c.flag);
        EXPECT_EQ(filter.matchesAssignees(c.issueAssignees), c.result) << filter.toString().toStdString();
        // The same outcome must come through matches(), since the other criteria are empty and the
        // message is an issue.
        EXPECT_EQ(filter.matches(issue(c.issueAssignees)), c.result);
    }
}

TEST(IssueFilterTest, EachCriterionRestricts)
{
    // User 1, room 2, assignee 3, Bug, Backlog and High: each filter below is measured against
    // these.
    const TextMessage message = issue({3});
    const auto matches = [&](const IssueFilter &f) { return f.matches(message); };
    EXPECT_FALSE(matches(IssueFilter({}, {}, {}, {}, {IssueStatus::Done}, {}, false)));
    // Within one criterion a single hit is enough; Backlog matches although Done does not.
    EXPECT_TRUE(matches(IssueFilter({}, {}, {}, {}, {IssueStatus::Done, IssueStatus::Backlog}, {}, false)));
    EXPECT_FALSE(matches(IssueFilter({2}, {}, {}, {}, {}, {}, false)));
    // Different criteria must hold together, here user 1 and room 2.
    EXPECT_TRUE(matches(IssueFilter({1}, {2}, {}, {}, {}, {}, false)));
    EXPECT_FALSE(matches(IssueFilter({}, {1}, {}, {}, {}, {}, false)));
    EXPECT_FALSE(matches(IssueFilter({}, {}, {}, {IssueType::Task}, {}, {}, false)));
    EXPECT_TRUE(matches(IssueFilter({}, {}, {}, {IssueType::Bug}, {}, {}, false)));
    EXPECT_FALSE(matches(IssueFilter({}, {}, {}, {}, {}, {TextMessagePriority::Low}, false)));
    EXPECT_TRUE(matches(IssueFilter({}, {}, {}, {}, {}, {TextMessagePriority::High}, false)));
}

TEST(IssueFilterTest, EqualityAndHash)
{
    const IssueFilter a({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low}, true);
    // Differs from the first filter in the listing order of its user ids, which must affect
    // neither equality nor hash.
    const IssueFilter b({2, 1}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low}, true);
    // Differs in the flag alone, so the flag has to take part in both equality and hash.
    const IssueFilter c({1, 2}, {3}, {4}, {IssueType::Bug}, {IssueStatus::Done}, {TextMessagePriority::Low}, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 42), qHash(b, 42));
    EXPECT_NE(a, c);
    EXPECT_NE(qHash(a, 42), qHash(c, 42));
    QSet<IssueFilter> set{a, b, c};
    // The set merges the two equal filters and keeps the third.
    EXPECT_EQ(set.size(), 2);
}

TEST(IssueFilterTest, ToString)
{
    EXPECT_EQ(IssueFilter().toString(),
              "IssueFilter[m_userIds={}, m_roomIds={}, m_assigneesUserIds={}, m_issueTypes={}, m_issueStatuses={}, "
              "m_priorities={}, m_isUnassignedIssuesIncluded=false]");
    // Bug is passed before Task but printed after it, because the sets keep enum order. Ids are
    // joined by a bare comma, type names by a comma and a space.
    EXPECT_EQ(IssueFilter({1, 2}, {}, {}, {IssueType::Bug, IssueType::Task}, {IssueStatus::ToDo}, {}, true).toString(),
              "IssueFilter[m_userIds={1,2}, m_roomIds={}, m_assigneesUserIds={}, m_issueTypes={Task, Bug}, "
              "m_issueStatuses={ToDo}, m_priorities={}, m_isUnassignedIssuesIncluded=true]");
}

TEST(IssueChartTest, StatusesWithoutIssuesAreEmpty)
{
    for (IssueStatus status : IssueStatus::all())
        EXPECT_TRUE(IssueChart().textMessageIdsByIssueStatus(status).isEmpty());
    // Different ids in the room, user and assignee sets would reveal swapped constructor arguments
    // or getters.
    const IssueChart chart({{IssueStatus::Done, {4, 8}}}, {1}, {2}, {3});
    EXPECT_EQ(chart.textMessageIdsByIssueStatus(IssueStatus::Done), (FlatSet<long long>{4, 8}));
    // A status missing from the map gives an empty set, even when the chart holds others.
    EXPECT_TRUE(chart.textMessageIdsByIssueStatus(IssueStatus::ToDo).isEmpty());
    EXPECT_EQ(chart.roomIds(), (FlatSet<long long>{1}));
    EXPECT_EQ(chart.userIds(), (FlatSet<long long>{2}));
    EXPECT_EQ(chart.assigneesUserIds(), (FlatSet<long long>{3}));
}
