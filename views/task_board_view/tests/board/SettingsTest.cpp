/*
 * Checks how the task board's settings section is written to and read from text, and how sort
 * criteria are numbered, named and ordered. Sections go two ways: storing one through the profile
 * and looking at the settings file, or building one from hand-written texts through Opts. Bad or
 * unknown stored values are part of the contract, so the tests fix both the value that results and
 * the log message that goes with it. The criterion tests need no profile and run without the
 * fixture.
 */
#include "BoardFixture.h"

#include "impl/IssueSortCriterion.h"

#include "opts/Opts.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QSettings>

using namespace task_board_test;

namespace {

class TaskBoardSettingsTest : public BoardFixture
{
protected:
    // The stored text of a key of the profile's section, read from the settings file.
    QString storedValue(const QString &key) const
    {
        QSettings settings;
        // Pending changes are written out before the file is read. The default QSettings object
        // also supplies the file name, so the path is not repeated here.
        settings.sync();
        QSettings file(settings.fileName(), QSettings::IniFormat);
        // A key that is not in the file gives an empty text, which then fails the comparison in
        // the calling test.
        return file.value(QStringLiteral("profile/") + profile()->profileName() + QStringLiteral("/TaskBoard/") + key)
            .toString();
    }

    // The section as read from these stored texts.
    static TaskBoardConfig read(const QList<std::pair<QString, QString>> &values)
    {
        // The keys go in without the profile and section prefix that storedValue has to add,
        // because Opts holds the content of one section.
        Opts opts;
        for (const auto &[key, value] : values)
            opts.putString(key, value);
        TaskBoardConfig config;
        config.fromOpts(opts);
        return config;
    }
};

TEST_F(TaskBoardSettingsTest, aFreshProfileRestrictsNothingAndSortsByCreationTimeAscending)
{
    const TaskBoardConfig config = boardConfig();
    // An empty set means no restriction, not that nothing is shown. The same holds for the other
    // sets below.
    EXPECT_TRUE(config.m_selectedRoomIds.isEmpty());
    EXPECT_TRUE(config.m_selectedIssueStatuses.isEmpty());
    EXPECT_TRUE(config.m_selectedIssueTypes.isEmpty());
    EXPECT_TRUE(config.m_selectedPriorities.isEmpty());
    EXPECT_TRUE(config.m_selectedReportersUserIds.isEmpty());
    EXPECT_TRUE(config.m_selectedAssigneesUserIds.isEmpty());
    // The criterion is held as a plain number, which lets the section carry values that match no
    // criterion.
    EXPECT_EQ(config.m_sortCriterion, 0);
    EXPECT_EQ(config.m_sortOrder, Qt::AscendingOrder);
    EXPECT_FALSE(config.m_isUnassignedIssuesSelected);
}

TEST_F(TaskBoardSettingsTest, theSectionReachesTheSettingsFileAndComesBackFromIt)
{
    TaskBoardConfig config = boardConfig();
    // Ids and statuses are given out of order so that the stored text shows the sorting: 7, 3 must
    // be written as "3,7".
    config.m_selectedRoomIds = {7, 3};
    config.m_selectedIssueStatuses = {IssueStatus::InProgress, IssueStatus::Backlog};
    config.m_selectedIssueTypes = {IssueType::Bug};
    config.m_selectedPriorities = {TextMessagePriority::Trivial, TextMessagePriority::Blocker};
    config.m_selectedReportersUserIds = {102};
    config.m_selectedAssigneesUserIds = {103, 101};
    config.m_sortCriterion = IssueSortCriterion::ByPriority;
    config.m_sortOrder = Qt::DescendingOrder;
    config.m_isUnassignedIssuesSelected = true;
    storeBoardConfig(config);

    // Enum values are stored as their numbers, for example Backlog as 1 and In Progress as 3,
    // giving "1,3". Renumbering an enum would therefore change the meaning of settings files
    // already written.
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("m_selectedRoomIds"), QStringLiteral("3,7")},
        {QStringLiteral("m_selectedIssueStatuses"), QStringLiteral("1,3")},
        {QStringLiteral("m_selectedIssueTypes"), QStringLiteral("3")},
        {QStringLiteral("m_selectedPriorities"), QStringLiteral("0,5")},
        {QStringLiteral("m_selectedReportersUserIds"), QStringLiteral("102")},
        {QStringLiteral("m_selectedAssigneesUserIds"), QStringLiteral("101,103")},
        {QStringLiteral("m_sortCriterion"), QStringLiteral("3")},
        {QStringLiteral("m_sortOrder"), QStringLiteral("1")},
        {QStringLiteral("m_isUnassignedIssuesSelected"), QStringLiteral("TRUE")},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(storedValue(key), value) << key.toStdString();

    // Built from the texts in the file, not from the expected ones, so the section really makes
    // the full round trip.
    QList<std::pair<QString, QString>> fromFile;
    for (const auto &[key, value] : expected)
        fromFile.append({key, storedValue(key)});
    EXPECT_TRUE(read(fromFile) == config);
}

TEST_F(TaskBoardSettingsTest, storedTextsReadAsTheSectionSays)
{
    const QString statuses = QStringLiteral("m_selectedIssueStatuses");
    struct Case
    {
        const char *name;
        QList<std::pair<QString, QString>> stored;
        // Looks at the one field the case is about.
        std::function<bool(const TaskBoardConfig &)> holds;
        // Text that must appear in the log, or null when reading must produce no critical message.
        const char *logged;
    };
    // Bad input is handled in two ways. An unknown enum number is replaced on its own, so status 6
    // becomes Backlog, whereas a list with an entry that is no number is dropped whole: "1,x"
    // gives an empty set and not a set with room 1.
    const QList<Case> cases = {
        {"repeated statuses become a set", {{statuses, QStringLiteral("3,1,3")}},
         [](const TaskBoardConfig &c) {
             return c.m_selectedIssueStatuses == FlatSet<IssueStatus>{IssueStatus::Backlog, IssueStatus::InProgress};
         },
         nullptr},
        {"status 6 reads as Backlog", {{statuses, QStringLiteral("6")}},
         [](const TaskBoardConfig &c) { return c.m_selectedIssueStatuses == FlatSet<IssueStatus>{IssueStatus::Backlog}; },
         "6"},
        {"type 9 reads as Task", {{QStringLiteral("m_selectedIssueTypes"), QStringLiteral("9")}},
         [](const TaskBoardConfig &c) { return c.m_selectedIssueTypes == FlatSet<IssueType>{IssueType::Task}; }, "9"},
        {"priority 8 reads as Normal", {{QStringLiteral("m_selectedPriorities"), QStringLiteral("8")}},
         [](const TaskBoardConfig &c) {
             return c.m_selectedPriorities == FlatSet<TextMessagePriority>{TextMessagePriority::Normal};
         },
         "8"},
        {"sort order 2 is ascending", {{QStringLiteral("m_sortOrder"), QStringLiteral("2")}},
         [](const TaskBoardConfig &c) { return c.m_sortOrder == Qt::AscendingOrder; }, nullptr},
        {"sort order 1 is descending", {{QStringLiteral("m_sortOrder"), QStringLiteral("1")}},
         [](const TaskBoardConfig &c) { return c.m_sortOrder == Qt::DescendingOrder; }, nullptr},
        {"criterion 9 is kept as read", {{QStringLiteral("m_sortCriterion"), QStringLiteral("9")}},
         [](const TaskBoardConfig &c) { return c.m_sortCriterion == 9; }, nullptr},
        {"rooms that are no list give the default", {{QStringLiteral("m_selectedRoomIds"), QStringLiteral("1,x")}},
         [](const TaskBoardConfig &c) { return c.m_selectedRoomIds.isEmpty(); }, "Cannot deserialize"},
        {"a bad flag gives false", {{QStringLiteral("m_isUnassignedIssuesSelected"), QStringLiteral("maybe")}},
         [](const TaskBoardConfig &c) { return !c.m_isUnassignedIssuesSelected; }, "TRUE or FALSE expected"},
    };
    for (const Case &c : cases) {
        // A new capture for each case keeps the messages of one case from satisfying or failing
        // the next.
        testkit::LogCapture log;
        const TaskBoardConfig config = read(c.stored);
        EXPECT_TRUE(c.holds(config)) << c.name;
        // Without an expected text only critical messages count as a failure; lower levels are not
        // looked at.
        if (c.logged)
            EXPECT_TRUE(log.containsSubstring(QString::fromLatin1(c.logged))) << c.name;
        else
            EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << c.name;
    }
    // Written back in ascending order, and an unknown criterion as it was read.
    EXPECT_EQ(read({{statuses, QStringLiteral("3,1,3")}}).toOpts().getString(statuses, QString()),
              QStringLiteral("1,3"));
    // The number survives reading and writing, so saving the section for another reason does not
    // overwrite a criterion this program does not know.
    EXPECT_EQ(read({{QStringLiteral("m_sortCriterion"), QStringLiteral("9")}})
                  .toOpts()
                  .getString(QStringLiteral("m_sortCriterion"), QString()),
              QStringLiteral("9"));
}

TEST_F(TaskBoardSettingsTest, sectionsDifferingOnlyInTheSortOrderAreUnequal)
{
    TaskBoardConfig a;
    TaskBoardConfig b;
    EXPECT_TRUE(a == b);
    // The sort order is the only difference, so equality must take this field into account;
    // otherwise such a change would look like no change.
    b.m_sortOrder = Qt::DescendingOrder;
    EXPECT_FALSE(a == b);
    // clone hands over a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    // The comparisons below run through the base class and must still see the derived fields.
    std::unique_ptr<ConfigSection> clone(b.clone());
    EXPECT_TRUE(clone->onSubclassEquals(b));
    EXPECT_FALSE(clone->onSubclassEquals(a));
}

TEST_F(TaskBoardSettingsTest, aProfileWithoutTheSectionGetsTheDefaultAfterALogLine)
{
    testkit::LogCapture log;
    // The temporary ConfigSections is gone after this statement, so the returned reference has to
    // refer to an object that lives elsewhere.
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(ConfigSections());
    EXPECT_TRUE(config == TaskBoardConfig());
    // The message contains the class name with its namespace, so renaming either one changes the
    // expected text.
    EXPECT_TRUE(log.containsSubstring(
        QStringLiteral("ConfigSection not found by configSectionClassName=task_board_view_impl::TaskBoardConfig")));
}

TEST(IssueSortCriterionTest, namesTextsAndMenuOrder)
{
    // Display texts are translated, so the language is fixed before they are compared.
    Tr::setDisplayLanguage(Tr::English);
    struct Row
    {
        IssueSortCriterion::Value value;
        // The untranslated name, used by toString and in debug output; the text field is what a
        // user reads.
        const char *name;
        const char *text;
    };
    const Row rows[] = {
        {IssueSortCriterion::ByCreationTime, "ByCreationTime", "By creation time"},
        {IssueSortCriterion::ByCreator, "ByCreator", "By creator"},
        {IssueSortCriterion::ByAssignee, "ByAssignee", "By assignee"},
        {IssueSortCriterion::ByPriority, "ByPriority", "By priority"},
        {IssueSortCriterion::ByIssueType, "ByIssueType", "By issue type"},
        {IssueSortCriterion::ByLastModifiedTime, "ByLastModifiedTime", "By last modified time"},
    };
    for (const Row &row : rows) {
        const IssueSortCriterion criterion = IssueSortCriterion::fromInt(int(row.value));
        EXPECT_EQ(criterion.value(), row.value);
        EXPECT_EQ(criterion.toString(), QString::fromLatin1(row.name));
        EXPECT_EQ(criterion.displayString(), QString::fromUtf8(row.text));
        QString debugText;
        // nospace stops QDebug from adding a blank after the item, which would break the exact
        // comparison. The temporary is destroyed at the end of the statement, so the text is
        // complete on the next line.
        QDebug(&debugText).nospace() << criterion;
        EXPECT_EQ(debugText, QString::fromLatin1(row.name));
    }
    // The menu has an order of its own: last modified time comes second here but last in the rows
    // above. Comparing whole lists also catches a missing or doubled criterion.
    const QList<IssueSortCriterion> menu = {IssueSortCriterion::ByCreationTime, IssueSortCriterion::ByLastModifiedTime,
                                            IssueSortCriterion::ByCreator,      IssueSortCriterion::ByAssignee,
                                            IssueSortCriterion::ByPriority,     IssueSortCriterion::ByIssueType};
    EXPECT_EQ(IssueSortCriterion::allCriteria(), menu);
}

TEST(IssueSortCriterionTest, anUnknownNumberIsLoggedAndSortsByCreationTime)
{
    testkit::LogCapture log;
    EXPECT_EQ(IssueSortCriterion::fromInt(9), IssueSortCriterion::ByCreationTime);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected issue sort criterion value: 9")));
    // The constructor takes the value as it is, unlike fromInt, which replaces an unknown number.
    // The text functions must therefore cope with values outside the enum.
    const IssueSortCriterion unknown(static_cast<IssueSortCriterion::Value>(-1));
    EXPECT_EQ(unknown.toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(unknown.displayString(), QStringLiteral("--"));
}

} // namespace
