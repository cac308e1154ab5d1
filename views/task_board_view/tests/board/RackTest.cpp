/*
 * Checks how an open task board spreads issues over its columns: titles and counts, choice and
 * order of columns, sorting, filtering, refresh timing, scrolling and note heights. A test usually
 * adds issues through the fixture, opens the board, waits until it is filled, and then changes the
 * stored section or the messages. The board reacts asynchronously, so expected states are polled
 * with settle instead of being read straight after a change. The refresh timer links message
 * changes to the columns, and some tests start it by hand or count its timeouts.
 */
#include "BoardFixture.h"

#include "impl/IssueSortCriterion.h"
#include "impl/column_rack/StickyNoteItem.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include "time_util/RefreshTimer.h"

#include <QPointer>
#include <QSignalSpy>

using namespace task_board_test;

namespace {

class ColumnRackTest : public BoardFixture
{
protected:
    // Four Backlog issues whose keys tie in pairs under every criterion.
    void addSortSample()
    {
        // Ties by criterion: creation time 13 and 14 (2000), modification time 12 and 14 (7000),
        // creator 12 and 14, assignee 13 and 14, priority and type 11 and 14. Changing one value
        // here can break several of the expected lists below.
        addIssues({
            {.id = 11, .author = CarolId, .priority = TextMessagePriority::Low, .type = IssueType::Bug,
             .created = 3000, .modified = 9000},
            {.id = 12, .author = AliceId, .priority = TextMessagePriority::Blocker, .type = IssueType::Task,
             .assignees = {BobbyId}, .created = 1000, .modified = 7000},
            {.id = 13, .author = BobbyId, .priority = TextMessagePriority::Normal, .type = IssueType::Epic,
             .assignees = {AliceId, CarolId}, .created = 2000, .modified = 8000},
            {.id = 14, .author = AliceId, .priority = TextMessagePriority::Low, .type = IssueType::Bug,
             .assignees = {AliceId}, .created = 2000, .modified = 7000},
        });
    }
};

TEST_F(ColumnRackTest, sixColumnsInStatusOrderWithTheirCounts)
{
    addIssues({{.id = 1, .status = IssueStatus::Done},
               {.id = 2, .status = IssueStatus::Done},
               {.id = 3, .status = IssueStatus::Declined},
               {.id = 4, .status = IssueStatus::Backlog}});
    // A regular message and a meeting are no issues.
    addMessages({message(5, GeneralId, AliceId, QStringLiteral("hello"), 1000)});
    openBoard();
    ASSERT_TRUE(waitForBoard());
    // Columns without issues are still listed, with a count of 0. Message 5 must not appear in any
    // count, so the counts add up to the four issues.
    EXPECT_EQ(columnTitles(), QStringList({QStringLiteral("Backlog - 1"), QStringLiteral("To Do - 0"),
                                           QStringLiteral("In Progress - 0"), QStringLiteral("To Verify - 0"),
                                           QStringLiteral("Done - 2"), QStringLiteral("Declined - 1")}));
    // The hook is called directly, so the loading title can be checked without having to catch a
    // real load in progress.
    rack()->findColumnWidget(IssueStatus::Done)->onBeforeLoad();
    EXPECT_EQ(rack()->findColumnWidget(IssueStatus::Done)->titleLabel()->text(), QStringLiteral("Done - loading…"));
}

TEST_F(ColumnRackTest, selectedStatusesChooseTheColumnsWhichKeepTheirOrder)
{
    TaskBoardConfig config = boardConfig();
    // Done is named before Backlog on purpose: the columns must follow the status order, not the
    // order of selection.
    config.m_selectedIssueStatuses = {IssueStatus::Done, IssueStatus::Backlog};
    storeBoardConfig(config);
    openBoard();
    ASSERT_TRUE(waitForBoard());
    EXPECT_EQ(columnTitles(), QStringList({QStringLiteral("Backlog - 0"), QStringLiteral("Done - 0")}));

    config.m_selectedIssueStatuses.insert(IssueStatus::ToDo);
    storeBoardConfig(config);
    // The board is already open, so the new section has to reach it live. Waiting for the column
    // count as well keeps the old, still filled two-column board from passing.
    ASSERT_TRUE(settle([&] { return columnTitles().size() == 3 && isBoardFilled(); }));
    EXPECT_EQ(columnTitles(), QStringList({QStringLiteral("Backlog - 0"), QStringLiteral("To Do - 0"),
                                           QStringLiteral("Done - 0")}));

    config.m_selectedIssueStatuses = {IssueStatus::ToDo};
    storeBoardConfig(config);
    ASSERT_TRUE(settle([&] { return columnTitles().size() == 1 && isBoardFilled(); }));
    EXPECT_EQ(columnTitles(), QStringList({QStringLiteral("To Do - 0")}));
}

TEST_F(ColumnRackTest, everyCriterionAndOrderSortsAndTiesKeepTheIdOrder)
{
    addSortSample();
    openBoard();
    ASSERT_TRUE(waitForBoard());
    // Expected orders worked out by hand from the sample; ties stay in id order both ways.
    struct Case
    {
        IssueSortCriterion::Value criterion;
        QList<qint64> ascending;
        QList<qint64> descending;
    };
    // Descending is not the ascending list reversed. By creation time, ascending gives 12, 13, 14,
    // 11; a plain reversal would give 11, 14, 13, 12, but the tied 13 and 14 keep their id order,
    // hence 11, 13, 14, 12.
    const Case cases[] = {
        {IssueSortCriterion::ByCreationTime, {12, 13, 14, 11}, {11, 13, 14, 12}},
        {IssueSortCriterion::ByLastModifiedTime, {12, 14, 13, 11}, {11, 13, 12, 14}},
        {IssueSortCriterion::ByCreator, {12, 14, 13, 11}, {11, 13, 12, 14}},
        {IssueSortCriterion::ByAssignee, {11, 13, 14, 12}, {12, 13, 14, 11}},
        {IssueSortCriterion::ByPriority, {11, 14, 13, 12}, {12, 13, 11, 14}},
        {IssueSortCriterion::ByIssueType, {12, 11, 14, 13}, {13, 11, 14, 12}},
    };
    for (const Case &c : cases) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            TaskBoardConfig config = boardConfig();
            config.m_sortCriterion = c.criterion;
            config.m_sortOrder = order;
            storeBoardConfig(config);
            const QList<qint64> expected = order == Qt::AscendingOrder ? c.ascending : c.descending;
            // Neighbouring passes expect different lists, so after the first pass a board still
            // showing the previous order cannot satisfy the condition. Keep this in mind when
            // reordering the cases.
            EXPECT_TRUE(settle([&] { return isBoardFilled() && notesOf(IssueStatus::Backlog) == expected; }))
                << IssueSortCriterion(c.criterion).toString().toStdString() << " " << int(order);
        }
    }
}

TEST_F(ColumnRackTest, anUnknownCriterionSortsByCreationTime)
{
    addSortSample();
    TaskBoardConfig config = boardConfig();
    config.m_sortCriterion = 9;
    storeBoardConfig(config);
    // Capturing starts before the board opens, because the message is expected while the board is
    // being opened and filled.
    testkit::LogCapture log;
    openBoard();
    ASSERT_TRUE(waitForBoard());
    EXPECT_EQ(notesOf(IssueStatus::Backlog), QList<qint64>({12, 13, 14, 11}));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected issue sort criterion value: 9")));
}

TEST_F(ColumnRackTest, onlyChangesThatMoveIssuesRefreshAndABurstRefreshesOnce)
{
    addIssues({{.id = 1}, {.id = 2}, {.id = 3, .status = IssueStatus::Done}});
    openBoard();
    ASSERT_TRUE(waitForBoard());
    // The spy is attached after the board has filled, so timeouts belonging to the opening are not
    // counted.
    QSignalSpy refreshes(rack()->refreshTimer(), &RefreshTimer::timeout);

    // No refresh: a regular message, an update of a regular message, a new priority.
    addMessages({message(50, GeneralId, BobId, QStringLiteral("chat"), 2000)});
    engine()->textMessageEngine()->updateTextMessage(message(50, GeneralId, BobId, QStringLiteral("edited"), 2000));
    updateIssue({.id = 1, .priority = TextMessagePriority::Blocker, .modified = 5000});
    // The condition never holds, so settle uses up its whole allowance. This gives an unwanted
    // refresh the time to show itself before the count is checked.
    settle([] { return false; }, 20);
    EXPECT_EQ(refreshes.count(), 0);

    // A burst of status changes: one refresh, and every issue in its new column.
    for (qint64 id : {1, 2, 3})
        updateIssue({.id = id, .status = IssueStatus::InProgress, .modified = 6000});
    ASSERT_TRUE(settle([&] { return notesOf(IssueStatus::InProgress).size() == 3; }));
    // Waits on after the notes have arrived, since a second refresh from the same burst would come
    // late and otherwise go unnoticed.
    settle([] { return false; }, 20);
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(columnTitles().at(2), QStringLiteral("In Progress - 3"));

    // A new issue and a deleted one each refresh.
    addIssues({{.id = 4, .status = IssueStatus::ToDo}});
    // The new note must be seen before it is deleted. Without this wait both changes could fall
    // into one refresh, and the total below would be 2 instead of 3.
    ASSERT_TRUE(settle([&] { return notesOf(IssueStatus::ToDo) == QList<qint64>({4}); }));
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(4);
    ASSERT_TRUE(settle([&] { return notesOf(IssueStatus::ToDo).isEmpty(); }));
    // One refresh for the burst, one for the new issue and one for the deletion.
    EXPECT_EQ(refreshes.count(), 3);
}

TEST_F(ColumnRackTest, aPriorityChangeKeepsTheNoteInPlaceUntilTheNextRefresh)
{
    addIssues({{.id = 1, .priority = TextMessagePriority::Low}, {.id = 2, .priority = TextMessagePriority::High}});
    TaskBoardConfig config = boardConfig();
    config.m_sortCriterion = IssueSortCriterion::ByPriority;
    storeBoardConfig(config);
    openBoard();
    ASSERT_TRUE(waitForBoard());
    ASSERT_EQ(notesOf(IssueStatus::Backlog), QList<qint64>({1, 2}));
    // Blocker ranks above High, so a sorted column would now read 2, 1. The note has to stay first
    // until something causes a refresh.
    updateIssue({.id = 1, .priority = TextMessagePriority::Blocker});
    settle([] { return false; }, 20);
    EXPECT_EQ(notesOf(IssueStatus::Backlog), QList<qint64>({1, 2}));
    // Started by hand, because a priority change does not start a refresh by itself.
    rack()->refreshTimer()->start();
    EXPECT_TRUE(settle([&] { return notesOf(IssueStatus::Backlog) == QList<qint64>({2, 1}); }));
}

TEST_F(ColumnRackTest, aRefreshKeepsTheScrollPositionAndNotesExistOnlyInView)
{
    QList<IssueSpec> many;
    for (qint64 id = 1; id <= 300; ++id)
        many.append({.id = id, .created = id});
    addIssues(many);
    // The low window makes 300 notes far taller than the view, which leaves room to scroll and
    // keeps most notes out of sight.
    openBoard(QSize(1400, 600));
    ASSERT_TRUE(waitForBoard());
    StickyNotePile *pile = rack()->findColumnWidget(IssueStatus::Backlog)->pile();
    ASSERT_EQ(pile->itemCount(), 300);
    pile->setVerticalOffset(5000);
    // The offset is read back rather than taken to be 5000, so the later comparison uses what the
    // pile really accepted.
    const int offset = pile->verticalOffset();
    ASSERT_GT(offset, 0);

    const auto liveNotes = [&] {
        return pile->viewport()->findChildren<StickyNoteWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    // Whole notes that fit, plus one cut off at the top and one at the bottom. With a viewport of
    // 500 and notes of 180, that is 500 / 180 = 2, plus 2, so at most 4 widgets.
    const int perViewport = pile->viewport()->height() / pile->itemAt(0)->height() + 2;
    EXPECT_GT(liveNotes(), 0);
    EXPECT_LE(liveNotes(), perViewport);

    // A note that stays in view is moved, not built again.
    const QList<StickyNoteWidget *> before =
        pile->viewport()->findChildren<StickyNoteWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(before.isEmpty());
    // A QPointer turns null when its widget is deleted, so it reveals a note that was destroyed
    // and rebuilt during the refresh.
    QPointer<StickyNoteWidget> kept = before.first();
    const qint64 keptId = kept->textMessageId();

    rack()->refreshTimer()->start();
    ASSERT_TRUE(settle([&] { return isBoardFilled(); }));
    EXPECT_EQ(pile->verticalOffset(), offset);
    EXPECT_LE(liveNotes(), perViewport);
    ASSERT_FALSE(kept.isNull());
    // Surviving is not enough: the pile must still use this same widget for the same issue.
    EXPECT_EQ(pile->findStickyNoteWidgetByTextMessageId(keptId), kept.data());
}

TEST_F(ColumnRackTest, noteHeightsFollowTheWidthUpTo180Dip)
{
    addIssues({{.id = 1}});
    openBoard();
    ASSERT_TRUE(waitForBoard());
    StickyNotePile *pile = rack()->findColumnWidget(IssueStatus::Backlog)->pile();
    // At 96 dpi one dip is one pixel, so the heights below can be written as plain pixel numbers.
    ASSERT_EQ(pile->logicalDpiY(), 96);
    const PileWidgetItem *item = pile->itemAt(0);
    struct Case
    {
        int width;
        int height;
    };
    // The height is two thirds of the width, capped at 180: 240 gives 160 and 30 gives 20, while
    // 300 would give 200 and 600 would give 400, both cut to 180. The cap takes effect from a
    // width of 270.
    for (const Case c : {Case{300, 180}, Case{240, 160}, Case{600, 180}, Case{30, 20}})
        EXPECT_EQ(item->heightForWidth(c.width), c.height) << c.width;
}

TEST_F(ColumnRackTest, theIssueChartFollowsTheFilterOfTheSection)
{
    addIssues({{.id = 1, .author = AliceId, .room = GeneralId},
               {.id = 2, .author = BobId, .room = DesignId, .assignees = {CarolId}},
               {.id = 3, .author = BobId, .room = GeneralId, .priority = TextMessagePriority::High},
               {.id = 4, .author = CarolId, .room = GeneralId, .type = IssueType::Bug, .assignees = {AliceId}}});
    openBoard();
    ASSERT_TRUE(waitForBoard());
    struct Case
    {
        const char *name;
        std::function<void(TaskBoardConfig &)> choose;
        QList<qint64> shown;
    };
    const Case cases[] = {
        {"room", [](TaskBoardConfig &c) { c.m_selectedRoomIds = {DesignId}; }, {2}},
        {"reporter", [](TaskBoardConfig &c) { c.m_selectedReportersUserIds = {BobId}; }, {2, 3}},
        {"type", [](TaskBoardConfig &c) { c.m_selectedIssueTypes = {IssueType::Bug}; }, {4}},
        {"priority", [](TaskBoardConfig &c) { c.m_selectedPriorities = {TextMessagePriority::High}; }, {3}},
        {"assignee", [](TaskBoardConfig &c) { c.m_selectedAssigneesUserIds = {CarolId}; }, {2}},
        {"unassigned only", [](TaskBoardConfig &c) { c.m_isUnassignedIssuesSelected = true; }, {1, 3}},
        {"assignee or unassigned",
         [](TaskBoardConfig &c) {
             // The two assignee choices add up instead of narrowing each other: Alice brings in 4,
             // unassigned brings in 1 and 3.
             c.m_selectedAssigneesUserIds = {AliceId};
             c.m_isUnassignedIssuesSelected = true;
         },
         {1, 3, 4}},
        {"nothing", [](TaskBoardConfig &) {}, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        // Starting from a default section drops the filter of the previous case, so each filter is
        // tested alone.
        TaskBoardConfig config;
        c.choose(config);
        storeBoardConfig(config);
        // Neighbouring cases expect different notes, so a board that ignored the new section would
        // fail here.
        EXPECT_TRUE(settle([&] { return isBoardFilled() && notesOf(IssueStatus::Backlog) == c.shown; })) << c.name;
    }
}

} // namespace
