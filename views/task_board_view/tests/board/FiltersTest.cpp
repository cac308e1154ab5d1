/*
 * Clicks through the board's tool bar and checks that buttons, popups and the stored
 * TaskBoardConfig agree. Both directions are covered: a choice in a popup has to reach the saved
 * config and come back as button text, and a config saved elsewhere has to reach the buttons. The
 * filter tests open a popup by its button, find it again by its ToolWidget key and close it before
 * they end, because the filter buttons share one popup window per profile. Button texts follow a
 * save with some delay and are awaited with settle, while values that must be stored at once are
 * read directly.
 */
#include "BoardFixture.h"

#include "impl/ByIssueAssigneeFilterOptionsWidget.h"
#include "impl/ByIssueReporterFilterOptionsWidget.h"
#include "impl/ByIssueStatusFilterOptionsWidget.h"
#include "impl/FilterWidget.h"
#include "impl/SelectSortCriterionButton.h"
#include "impl/ShowByIssueAssigneeFilterButton.h"
#include "impl/ShowByIssueReporterFilterButton.h"
#include "impl/ShowByIssueStatusFilterButton.h"
#include "impl/ShowByIssueTypeFilterButton.h"
#include "impl/ShowByPriorityFilterButton.h"
#include "impl/ShowByRoomFilterButton.h"
#include "impl/SortByWidget.h"
#include "impl/ToggleSortOrderButton.h"
#include "impl/ToolBar.h"

#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "SelectUsersWidget.h"
#include "glyphs/Glyphs.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/WidgetClick.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

using namespace task_board_test;

namespace {

class FiltersTest : public BoardFixture
{
protected:
    // The base set-up has to come first, since alice and her main window are used right after it.
    void SetUp() override
    {
        BoardFixture::SetUp();
        alice->mainWindow()->show();
        openBoard();
    }

    // Searches the tool bar recursively for the first child of the given class and returns null if
    // there is none. The tests therefore rely on one button per class.
    template<typename Button>
    Button *button() const
    {
        return board->toolBar()->findChild<Button *>();
    }

    // The open filter popup of the profile and its content.
    ToolWidget *filterPopup() const
    {
        // Works only while this text and the profile name match the key under which the filter
        // buttons open their popup. With no such popup the callers have to expect null.
        return ToolWidget::find(ToolWidgetKey(QStringLiteral("virtual void task_board_view_impl::FilterButtonBase"),
                                              profile()->profileName()));
    }

    // An empty title stands for no open popup, so a click that opened nothing fails as a title
    // mismatch instead of a null access.
    QString popupTitle() const { return filterPopup() ? filterPopup()->dialogWidget()->windowTitle() : QString(); }

    // Waits until the popup is destroyed, which is when the QPointer turns null. A popup that was
    // still alive would be found by its key at the next click, and the next filter would not get a
    // window of its own. A failed ASSERT leaves this helper but not the calling test.
    void closePopup()
    {
        QPointer<ToolWidget> popup = filterPopup();
        ASSERT_TRUE(popup);
        popup->close();
        ASSERT_TRUE(testkit::waitUntil([&] { return popup.isNull(); }));
    }

    // Needs an open popup, as filterPopup() is used unchecked. The list is empty if the content is
    // not a FilterWidget, which is the case for the reporter and assignee popups.
    QList<MCheckBox *> statusOptions() const
    {
        auto *filter = qobject_cast<FilterWidget *>(filterPopup()->dialogWidget());
        return filter ? filter->optionsWidget()->allOptions() : QList<MCheckBox *>();
    }
};

// Goes through the same rows twice, first with nothing selected and then after a config saved from
// outside, so each button and its popup title are compared in both states.
TEST_F(FiltersTest, buttonsAndPopupsNameTheSelectionAndFollowSavesMadeElsewhere)
{
    struct Row
    {
        // A function and not a pointer: the button is looked up at each use, and five different
        // button classes fit one row type through their common base.
        std::function<FilterButtonBase *()> button;
        QString allText;
        QString emptyTitle;
    };
    const QList<Row> rows = {
        {[&] { return button<ShowByIssueStatusFilterButton>(); }, QStringLiteral("Status: All"),
         QStringLiteral("No filter by status")},
        {[&] { return button<ShowByIssueTypeFilterButton>(); }, QStringLiteral("Type: All"),
         QStringLiteral("No filter by type")},
        {[&] { return button<ShowByPriorityFilterButton>(); }, QStringLiteral("Priority: All"),
         QStringLiteral("No filter by priority")},
        {[&] { return button<ShowByIssueReporterFilterButton>(); }, QStringLiteral("Reporter: All"),
         QStringLiteral("No filter by Reporter")},
        {[&] { return button<ShowByIssueAssigneeFilterButton>(); }, QStringLiteral("Assignee: All"),
         QStringLiteral("No filter by Assignee")},
    };
    EXPECT_EQ(button<ShowByRoomFilterButton>()->text(), QStringLiteral("Rooms: All"));
    for (const Row &row : rows) {
        EXPECT_EQ(row.button()->text(), row.allText);
        testkit::leftClick(row.button());
        EXPECT_EQ(popupTitle(), row.emptyTitle);
        closePopup();
    }

    // Saved elsewhere: every status, one type, two priorities, stored reporters and
    // assignees of unknown users, unassigned issues and rooms that no longer exist.
    TaskBoardConfig config;
    config.m_selectedIssueStatuses = FlatSet<IssueStatus>(IssueStatus::all());
    config.m_selectedIssueTypes = {IssueType::Bug};
    config.m_selectedPriorities = {TextMessagePriority::Low, TextMessagePriority::High};
    // The counts come from the stored ids and not from users that can be found: {BobId, 999} reads
    // "Reporter: 2". For assignees the unassigned flag adds one, so CarolId and the flag together
    // read "Assignee: 2".
    config.m_selectedReportersUserIds = {BobId, 999};
    config.m_selectedAssigneesUserIds = {CarolId};
    config.m_isUnassignedIssuesSelected = true;
    config.m_selectedRoomIds = {500, 501, 502};
    storeBoardConfig(config);
    // The status text serves as the sign that the outside save has arrived; the other buttons are
    // then read without a settle of their own.
    ASSERT_TRUE(settle([&] { return button<ShowByIssueStatusFilterButton>()->text() == QStringLiteral("Status: 6"); }));
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("Status: 6"), QStringLiteral("Filter by 6 statuses")},
        {QStringLiteral("Type: 1"), QStringLiteral("Filter by 1 type")},
        {QStringLiteral("Priority: 2"), QStringLiteral("Filter by 2 priorities")},
        {QStringLiteral("Reporter: 2"), QStringLiteral("Filter by 2 Reporters")},
        {QStringLiteral("Assignee: 2"), QStringLiteral("Filter by 2 assignees")},
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i).button()->text(), expected.at(i).first);
        testkit::leftClick(rows.at(i).button());
        EXPECT_EQ(popupTitle(), expected.at(i).second);
        // With all six statuses selected, All has nothing left to add and is disabled, while None
        // can still clear the set.
        if (i == 0) {
            auto *filter = qobject_cast<FilterWidget *>(filterPopup()->dialogWidget());
            EXPECT_FALSE(filter->allOrNoneSelector()->allLabel()->isEnabled());
            EXPECT_TRUE(filter->allOrNoneSelector()->noneLabel()->isEnabled());
        }
        closePopup();
    }
    EXPECT_EQ(button<ShowByRoomFilterButton>()->text(), QStringLiteral("Rooms: 3"));
    // Opening saved nothing: the unknown reporter is still stored.
    EXPECT_EQ(boardConfig().m_selectedReportersUserIds, FlatSet<qint64>({BobId, 999}));
}

// The title stays that of the status filter after clicks on two other buttons, so an open popup is
// kept with its content and not refilled. This is why a test has to close one popup before it
// opens the next.
TEST_F(FiltersTest, theFivePopupsShareOneWindowPerProfile)
{
    testkit::leftClick(button<ShowByIssueStatusFilterButton>());
    QPointer<ToolWidget> popup = filterPopup();
    ASSERT_TRUE(popup);
    testkit::leftClick(button<ShowByIssueTypeFilterButton>());
    testkit::leftClick(button<ShowByIssueAssigneeFilterButton>());
    EXPECT_EQ(filterPopup(), popup.data());
    EXPECT_EQ(popupTitle(), QStringLiteral("No filter by status"));
    closePopup();
}

// Covers both ways a toggle gets saved, by the timer and by closing the popup, and then the way
// back to an empty selection.
TEST_F(FiltersTest, checkBoxTogglesAreSavedAndTheLastOneSurvivesClosing)
{
    testkit::leftClick(button<ShowByIssueStatusFilterButton>());
    const QList<MCheckBox *> options = statusOptions();
    ASSERT_EQ(options.size(), 6);
    QStringList labels;
    for (const MCheckBox *option : options)
        labels.append(option->text());
    // The steps below pick options by index, so this order also fixes their meaning: 0 is Backlog
    // and 4 is Done.
    EXPECT_EQ(labels, QStringList({QStringLiteral("Backlog"), QStringLiteral("To Do"), QStringLiteral("In Progress"),
                                   QStringLiteral("To Verify"), QStringLiteral("Done"), QStringLiteral("Declined")}));

    // The first toggle saves at the next tick.
    options.at(0)->setChecked(true);
    ASSERT_TRUE(settle([&] { return boardConfig().m_selectedIssueStatuses.size() == 1; }, 5));
    EXPECT_EQ(popupTitle(), QStringLiteral("Filter by 1 status"));
    // A toggle right after waits for the delay; closing the popup saves it at once.
    options.at(4)->setChecked(true);
    // One pass over the event queue would already deliver a save queued for the next tick. The
    // size still being 1 shows that the second toggle is held back.
    QCoreApplication::processEvents();
    EXPECT_EQ(boardConfig().m_selectedIssueStatuses.size(), 1);
    closePopup();
    // Read without a further wait: the pending toggle has to be stored by the time the popup is
    // gone, or the last choice would be lost.
    EXPECT_EQ(boardConfig().m_selectedIssueStatuses, FlatSet<IssueStatus>({IssueStatus::Backlog, IssueStatus::Done}));
    EXPECT_TRUE(settle([&] { return button<ShowByIssueStatusFilterButton>()->text() == QStringLiteral("Status: 2"); }));
    // The rack follows the same config, so two selected statuses leave two columns.
    EXPECT_TRUE(settle([&] { return columnTitles().size() == 2; }));

    // None empties the set and the button reads All again.
    testkit::leftClick(button<ShowByIssueStatusFilterButton>());
    auto *filter = qobject_cast<FilterWidget *>(filterPopup()->dialogWidget());
    filter->selectNone();
    // The title follows the selection at once, before the save, which is awaited on the next line.
    EXPECT_EQ(popupTitle(), QStringLiteral("No filter by status"));
    ASSERT_TRUE(settle([&] { return boardConfig().m_selectedIssueStatuses.isEmpty(); }));
    EXPECT_TRUE(settle([&] { return button<ShowByIssueStatusFilterButton>()->text() == QStringLiteral("Status: All"); }));
    closePopup();
}

// Unassigned is a flag beside the set of user ids, and the shown number is the size of the set
// plus one if the flag is set. The flag alone gives 1 with an empty set; the flag and Bob give 2.
TEST_F(FiltersTest, unassignedAloneCountsAsOneAssignee)
{
    testkit::leftClick(button<ShowByIssueAssigneeFilterButton>());
    // Here the options widget is itself the popup's content, while the status popup wraps its
    // options in a FilterWidget.
    auto *options = qobject_cast<ByIssueAssigneeFilterOptionsWidget *>(filterPopup()->dialogWidget());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->unassignedCheckBox(), nullptr);
    EXPECT_EQ(options->unassignedCheckBox()->text(), QStringLiteral("Unassigned"));
    options->unassignedCheckBox()->setChecked(true);
    EXPECT_EQ(popupTitle(), QStringLiteral("Filter by 1 assignee"));
    // Unlike the status check boxes this one has no delay to wait for: the flag must be stored
    // when setChecked returns. The button text comes later through the profile update.
    EXPECT_TRUE(boardConfig().m_isUnassignedIssuesSelected);
    EXPECT_TRUE(boardConfig().m_selectedAssigneesUserIds.isEmpty());
    EXPECT_TRUE(settle([&] { return button<ShowByIssueAssigneeFilterButton>()->text() == QStringLiteral("Assignee: 1"); }));

    // Setting the ids from code counts as a choice and is saved too. The flag stays set, hence the
    // 2.
    options->selectUsersWidget()->setSelectedUserIds({BobId});
    EXPECT_EQ(popupTitle(), QStringLiteral("Filter by 2 assignees"));
    EXPECT_EQ(boardConfig().m_selectedAssigneesUserIds, FlatSet<qint64>({BobId}));
    closePopup();
}

// A choice in the picker replaces the stored set and is not merged into it: {999} becomes
// {CarolId}, not {999, CarolId}. Opening the popup alone leaves the old id in place and still
// counts it in the title.
TEST_F(FiltersTest, aReporterChoiceStoresOnlyThePickersSelection)
{
    TaskBoardConfig config;
    config.m_selectedReportersUserIds = {999};
    storeBoardConfig(config);
    ASSERT_TRUE(settle([&] { return button<ShowByIssueReporterFilterButton>()->text() == QStringLiteral("Reporter: 1"); }));
    testkit::leftClick(button<ShowByIssueReporterFilterButton>());
    EXPECT_EQ(popupTitle(), QStringLiteral("Filter by 1 Reporter"));
    auto *options = qobject_cast<ByIssueReporterFilterOptionsWidget *>(filterPopup()->dialogWidget());
    ASSERT_NE(options, nullptr);
    options->selectUsersWidget()->setSelectedUserIds({CarolId});
    EXPECT_EQ(boardConfig().m_selectedReportersUserIds, FlatSet<qint64>({CarolId}));
    closePopup();
}

// A type filter is stored from outside before the sort controls are used and is looked at again at
// the end. A control that wrote back a whole config it had read earlier would lose Story.
TEST_F(FiltersTest, sortControlsStoreTheirOwnFieldOnly)
{
    auto *criterion = board->toolBar()->findChild<SelectSortCriterionButton *>();
    auto *order = board->toolBar()->findChild<ToggleSortOrderButton *>();
    ASSERT_TRUE(criterion && order);
    EXPECT_EQ(criterion->text(), QStringLiteral("by creation time"));
    EXPECT_TRUE(order->icon() == Glyphs::arrowUp());

    TaskBoardConfig config;
    config.m_selectedIssueTypes = {IssueType::Story};
    storeBoardConfig(config);

    // Lets the outside save reach the controls before they are used.
    testkit::processEventsFor(20);
    // Opens the menu, checks its entries and triggers the one of the text.
    const auto choose = [&](const QString &text) {
        testkit::leftClick(criterion);
        MMenu *menu = nullptr;
        // Keeps the first MMenu found in the application, so no other MMenu may be alive at this
        // point.
        for (QWidget *widget : QApplication::allWidgets())
            menu = menu ? menu : qobject_cast<MMenu *>(widget);
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        QAction *chosen = nullptr;
        for (QAction *action : menu->findChildren<QAction *>()) {
            // The menu's own menuAction is among its child actions too. Sort entries are told
            // apart by the data they carry, and the rest is skipped so the list can be compared
            // exactly.
            if (!action->data().isValid())
                continue;
            entries.append(action->text());
            EXPECT_FALSE(action->isCheckable());
            if (action->text() == text)
                chosen = action;
        }
        EXPECT_EQ(entries, QStringList({QStringLiteral("By creation time"), QStringLiteral("By last modified time"),
                                        QStringLiteral("By creator"), QStringLiteral("By assignee"),
                                        QStringLiteral("By priority"), QStringLiteral("By issue type")}));
        // A failed ASSERT ends the lambda and not the test, so the checks after the call still
        // run.
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        testkit::processEventsFor(20);
    };
    // Created after the outside save has been processed, so it counts just what the menu causes.
    // Picking the criterion already in use must not save.
    QSignalSpy saves(profile(), &Profile::profileUpdated);
    choose(QStringLiteral("By creation time"));
    EXPECT_EQ(saves.count(), 0);
    choose(QStringLiteral("By priority"));
    EXPECT_EQ(criterion->text(), QStringLiteral("by priority"));
    EXPECT_EQ(boardConfig().m_sortCriterion, int(IssueSortCriterion::ByPriority));

    // Each row is the state after one more click. The order starts ascending, so the first click
    // stores descending and the second goes back.
    for (const auto &[stored, icon] : {std::pair{Qt::DescendingOrder, Glyphs::arrowDown()},
                                       std::pair{Qt::AscendingOrder, Glyphs::arrowUp()}}) {
        testkit::leftClick(order);
        EXPECT_EQ(boardConfig().m_sortOrder, stored);
        EXPECT_TRUE(order->icon() == icon);
    }
    EXPECT_EQ(boardConfig().m_selectedIssueTypes, FlatSet<IssueType>({IssueType::Story}));
}

// There is one dialog per profile, and its picker serves whoever opened it last: a new opener
// replaces both the shown rooms and the callback. The first opener's rooms must then stay as they
// were, whatever is picked afterwards.
TEST_F(FiltersTest, theRoomDialogFollowsOnlyItsLastOpener)
{
    // Another view of the profile (as the meetings view does) opens the dialog first and
    // keeps its own rooms.
    FlatSet<qint64> otherViewRooms = {GeneralId};
    QObject otherView;
    SelectRoomsDialog *dialog = SelectRoomsDialog::popup(context());
    ASSERT_NE(dialog, nullptr);
    dialog->setControlsVisible(false);
    SelectRoomsWidget *picker = dialog->selectRoomsWidget();
    // The callback writes into the local set, so a change that still reached the first opener
    // would show there: adding a room for the board would no longer leave it at {GeneralId}.
    dialog->setOpener(&otherView, otherViewRooms, [&](const FlatSet<qint64> &rooms) { otherViewRooms = rooms; });

    TaskBoardConfig config;
    config.m_selectedRoomIds = {DesignId};
    storeBoardConfig(config);
    testkit::leftClick(button<ShowByRoomFilterButton>());
    EXPECT_EQ(SelectRoomsDialog::popup(context()), dialog);
    EXPECT_EQ(picker->selectedRoomIds(), FlatSet<qint64>({DesignId}));
    EXPECT_EQ(otherViewRooms, FlatSet<qint64>({GeneralId}));

    picker->setRoomSelected(GeneralId, true);
    EXPECT_EQ(boardConfig().m_selectedRoomIds, FlatSet<qint64>({GeneralId, DesignId}));
    EXPECT_EQ(otherViewRooms, FlatSet<qint64>({GeneralId}));
    EXPECT_TRUE(settle([&] { return button<ShowByRoomFilterButton>()->text() == QStringLiteral("Rooms: 2"); }));

    // Opening again connects once: one change, one save.
    testkit::leftClick(button<ShowByRoomFilterButton>());
    // Starts after the second opening, so only the room change below is counted.
    QSignalSpy saves(profile(), &Profile::profileUpdated);
    picker->setRoomSelected(DesignId, false);
    EXPECT_TRUE(testkit::waitUntil([&] { return saves.count() == 1; }));
    // waitUntil returns as soon as the count is 1. This extra time lets a second save from a
    // doubled connection arrive and fail the next check.
    testkit::processEventsFor(50);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(boardConfig().m_selectedRoomIds, FlatSet<qint64>({GeneralId}));
    dialog->close();
}

} // namespace
