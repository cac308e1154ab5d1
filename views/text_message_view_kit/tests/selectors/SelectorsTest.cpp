/*
 * Tests the selector buttons for issue status, issue type, priority, markup, message type, meeting
 * time and assignees, with the menus and dialogs they open. A click on a button opens its menu or
 * dialog with the current value, and a choice there goes back to the button, which updates its
 * tool tip and icon and announces the change. Most tests use alice's client; bob's is used where
 * room permissions are withdrawn while a selector is open. The tool tips depend on the global
 * display language, which is set back to English after each test.
 */
#include "../fixtures/Popups.h"
#include "../fixtures/TwoClients.h"

#include "MeetingDateTimeDurationDialog.h"
#include "Model.h"
#include "Resources.h"
#include "OverlappingUserPicturesWidget.h"
#include "SelectIssueAssigneesButton.h"
#include "SelectIssueAssigneesDialog.h"
#include "SelectIssueStatusButton.h"
#include "SelectIssueStatusContextMenu.h"
#include "SelectIssueTypeButton.h"
#include "SelectIssueTypeContextMenu.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMarkupTypeButton.h"
#include "SelectTextMarkupTypeContextMenu.h"
#include "SelectTextMessagePriorityButton.h"
#include "SelectTextMessagePriorityContextMenu.h"
#include "SelectTextMessageTypeButton.h"
#include "SelectTextMessageTypeContextMenu.h"
#include "UserEngine.h"
#include "UserSelectionItemWidget.h"
#include "UserSelectionWidget.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "internationalization/Tr.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/date_time/DateTimeDurationWidget.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/WidgetClick.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;
using kit_test::actionByText;
using kit_test::actionTexts;
using kit_test::clickRow;
using kit_test::enabledActionTexts;
using kit_test::visibleActionTexts;
using kit_test::waitForOneVisible;

// Shares two connected clients and a parent widget among the tests. A test that changes the
// display language need not restore it, as TearDown() does so.
class SelectorsTest : public kit_test::TwoClients
{
protected:
    void SetUp() override
    {
        // The base class has to run first, as alice is used right after it.
        TwoClients::SetUp();
        alice->mainWindow()->show();
        host = alice->mainWidget();
    }

    void TearDown() override
    {
        // The language is a setting of the whole process. Resetting it here also works when a
        // failed assertion leaves a test early; otherwise later tests would compare English texts
        // with translated ones.
        Tr::setDisplayLanguage(Tr::English);
        TwoClients::TearDown();
    }

    // Bob's membership of Design (he is no moderator there) with a personal permission set.
    void setBobsPermission(RoomPermissionKey key, PermissionState state)
    {
        // Reads bob's current relation, changes one permission and writes the whole relation back.
        // Other personal permissions survive, so denying issues and then meetings leaves both
        // denied. The change goes through bob's own engine, and the tests check the selector
        // directly after the call.
        UserToRoomRelationEngine *relations = bob->engine()->userToRoomRelationEngine();
        UserToRoomRelation relation =
            relations->findUserToRoomRelationByUserIdAndRoomId(bob->model()->myUserId(), design);
        UserToRoomRelationProperties properties = relation.properties();
        RoomPermissions permissions = properties.personalRoomPermissions();
        permissions.setState(key, state);
        properties.setPersonalRoomPermissions(permissions);
        relations->updateUserToRoomRelation(UserToRoomRelation(relation.userId(), relation.roomId(), properties));
    }

    // Parent for the selectors that tests create on the stack. They are destroyed when the test
    // body ends, before TearDown(), and a QWidget then detaches from its parent, so it is not
    // deleted twice. The fixture does not own this widget.
    QWidget *host = nullptr;
};

TEST_F(SelectorsTest, NewSelectorsShowTheirDefaults)
{
    const Resources &resources = Resources::global();
    SelectIssueStatusButton status(alice->viewContext(), host);
    EXPECT_EQ(status.issueStatus(), IssueStatus::Backlog);
    EXPECT_EQ(status.toolTip(), QStringLiteral("Issue Status: Backlog"));
    EXPECT_EQ(status.icon(), resources.issueStatusIcon(IssueStatus::Backlog));
    EXPECT_EQ(status.buttonStyle(), MButtonStyleRound::global());
    SelectIssueTypeButton type(alice->viewContext(), host);
    EXPECT_EQ(type.issueType(), IssueType::Task);
    EXPECT_EQ(type.toolTip(), QStringLiteral("Issue Type: Task"));
    EXPECT_EQ(type.icon(), resources.issueTypeIcon(IssueType::Task));
    SelectTextMessagePriorityButton priority(alice->viewContext(), host);
    EXPECT_EQ(priority.textMessagePriority(), TextMessagePriority::Normal);
    EXPECT_EQ(priority.toolTip(), QStringLiteral("Priority: Normal"));
    EXPECT_EQ(priority.icon(), resources.textMessagePriorityIcon(TextMessagePriority::Normal));
    SelectTextMarkupTypeButton markup(alice->viewContext(), host);
    EXPECT_EQ(markup.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(markup.toolTip(), QStringLiteral("Text Markup: TextPlain"));
    EXPECT_EQ(markup.icon(), resources.textMarkupTypeIcon(TextMarkupType::TextPlain));
    // The button shows the value by its icon and tool tip alone.
    EXPECT_TRUE(markup.text().isEmpty());
}

TEST_F(SelectorsTest, ToolTipsNameTheValueAndOnlyAChangeIsAnnounced)
{
    SelectIssueStatusButton status(alice->viewContext(), host);
    QSignalSpy statusChanged(&status, &SelectIssueStatusButton::issueStatusChanged);
    status.setIssueStatus(IssueStatus::InProgress);
    EXPECT_EQ(status.toolTip(), QStringLiteral("Issue Status: InProgress"));
    EXPECT_EQ(status.icon(), Resources::global().issueStatusIcon(IssueStatus::InProgress));
    // Setting the value it already has must not emit the signal again, so the spy holds one entry
    // after two calls. The same pair of calls is used for the other selectors below.
    status.setIssueStatus(IssueStatus::InProgress);
    ASSERT_EQ(statusChanged.count(), 1);
    // The signal carries the new value itself, so a receiver need not ask the button.
    EXPECT_EQ(statusChanged.first().first().value<IssueStatus>(), IssueStatus::InProgress);

    SelectIssueTypeButton type(alice->viewContext(), host);
    QSignalSpy typeChanged(&type, &SelectIssueTypeButton::issueTypeChanged);
    type.setIssueType(IssueType::FeatureRequest);
    type.setIssueType(IssueType::FeatureRequest);
    EXPECT_EQ(type.toolTip(), QStringLiteral("Issue Type: FeatureRequest"));
    EXPECT_EQ(typeChanged.count(), 1);

    SelectTextMarkupTypeButton markup(alice->viewContext(), host);
    QSignalSpy markupChanged(&markup, &SelectTextMarkupTypeButton::textMarkupTypeChanged);
    markup.setTextMarkupType(TextMarkupType::TextMarkdown);
    markup.setTextMarkupType(TextMarkupType::TextMarkdown);
    EXPECT_EQ(markup.toolTip(), QStringLiteral("Text Markup: TextMarkdown"));
    EXPECT_EQ(markupChanged.count(), 1);

    // Only the priority names its value by the translated display name.
    Tr::setDisplayLanguage(Tr::German);
    // Built after the switch of language, so its texts are made in German.
    SelectTextMessagePriorityButton priority(alice->viewContext(), host);
    QSignalSpy priorityChanged(&priority, &SelectTextMessagePriorityButton::textMessagePriorityChanged);
    priority.setTextMessagePriority(TextMessagePriority::Blocker);
    priority.setTextMessagePriority(TextMessagePriority::Blocker);
    // The expected value name is taken from displayName() at run time, so the test fixes the
    // translated prefix but not the translation of Blocker.
    EXPECT_EQ(priority.toolTip(),
              QStringLiteral("Priorität: ") + TextMessagePriority(TextMessagePriority::Blocker).displayName());
    EXPECT_EQ(priorityChanged.count(), 1);
    SelectIssueStatusButton german(alice->viewContext(), host);
    german.setIssueStatus(IssueStatus::ToDo);
    EXPECT_TRUE(german.toolTip().endsWith(QStringLiteral("ToDo"))) << german.toolTip().toStdString();
}

TEST_F(SelectorsTest, ValueMenusListEveryValueWithTheCurrentDisabled)
{
    SelectIssueStatusContextMenu status;
    // The current value stays in the list and is just disabled: six entries, five of them enabled.
    status.setCurrentIssueStatus(IssueStatus::Done);
    EXPECT_EQ(actionTexts(&status), (QStringList{QStringLiteral("Backlog"), QStringLiteral("To Do"),
                                                 QStringLiteral("In Progress"), QStringLiteral("To Verify"),
                                                 QStringLiteral("Done"), QStringLiteral("Declined")}));
    EXPECT_EQ(enabledActionTexts(&status), (QStringList{QStringLiteral("Backlog"), QStringLiteral("To Do"),
                                                        QStringLiteral("In Progress"), QStringLiteral("To Verify"),
                                                        QStringLiteral("Declined")}));
    // An entry carries its enum value as a dynamic property. Declined is the sixth entry but has
    // the value 7, so the position in the menu must not be used as the value.
    EXPECT_EQ(actionByText(&status, QStringLiteral("Declined"))->property("IssueStatus").toInt(), 7);

    SelectIssueTypeContextMenu type;
    // No current value is set on this menu; only the entries and their order are checked.
    EXPECT_EQ(actionTexts(&type),
              (QStringList{QStringLiteral("Task"), QStringLiteral("Subtask"), QStringLiteral("Bug"),
                           QStringLiteral("Epic"), QStringLiteral("Story"), QStringLiteral("Feature Request"),
                           QStringLiteral("Merge Request")}));
    SelectTextMessagePriorityContextMenu priority;
    priority.setCurrentTextMessagePriority(TextMessagePriority::Blocker);
    EXPECT_EQ(actionTexts(&priority), (QStringList{QStringLiteral("Blocker"), QStringLiteral("Critical"),
                                                   QStringLiteral("High"), QStringLiteral("Normal"),
                                                   QStringLiteral("Low"), QStringLiteral("Trivial")}));
    // Blocker has the value 0, which must still count as a current value and not as nothing
    // chosen.
    EXPECT_FALSE(actionByText(&priority, QStringLiteral("Blocker"))->isEnabled());
    EXPECT_EQ(actionByText(&priority, QStringLiteral("Blocker"))->property("TextMessagePriority").toInt(), 0);

    // The markup names are the same in each of the three languages tried below.
    const QStringList markupEntries{QStringLiteral("Plain"), QStringLiteral("Html"), QStringLiteral("Markdown"),
                                    QStringLiteral("Code"), QStringLiteral("Latex")};
    for (const Tr::LanguageId language : {Tr::English, Tr::Russian, Tr::Chinese}) {
        Tr::setDisplayLanguage(language);
        // A new menu for each language, since its texts have to be made after the switch.
        SelectTextMarkupTypeContextMenu markup;
        // The language is printed on failure to tell which round of the loop went wrong.
        EXPECT_EQ(actionTexts(&markup), markupEntries) << language;
    }
}

TEST_F(SelectorsTest, PickingInTheMenuChangesTheSelectorOnce)
{
    SelectIssueStatusButton status(alice->viewContext(), host);
    status.setIssueStatus(IssueStatus::ToDo);
    // Created after the initial value was set, so the count covers only what the menu causes.
    QSignalSpy changed(&status, &SelectIssueStatusButton::issueStatusChanged);
    testkit::leftClick(&status);
    // A QPointer turns null when the menu is deleted, which is what the wait below looks for.
    QPointer<SelectIssueStatusContextMenu> menu = waitForOneVisible<SelectIssueStatusContextMenu>();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(actionByText(menu, QStringLiteral("To Do"))->isEnabled());
    ASSERT_TRUE(clickRow(menu, actionByText(menu, QStringLiteral("Done"))));
    // A pick closes the menu and deletes it, so the next click has to open a new one.
    ASSERT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().value<IssueStatus>(), IssueStatus::Done);
    EXPECT_EQ(status.toolTip(), QStringLiteral("Issue Status: Done"));
    EXPECT_EQ(status.icon(), Resources::global().issueStatusIcon(IssueStatus::Done));

    // A disabled entry picks nothing.
    testkit::leftClick(&status);
    menu = waitForOneVisible<SelectIssueStatusContextMenu>();
    ASSERT_TRUE(menu);
    // The result is not asserted, since the row is disabled. What matters is that no signal
    // follows.
    clickRow(menu, actionByText(menu, QStringLiteral("Done")));
    // Leaves time for a change that should not come. The menu stays open and is used again below.
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 1);
    // A menu opened before a change of the value keeps the value it was opened with.
    status.setIssueStatus(IssueStatus::Backlog);
    // The selector now has Backlog, but this menu was opened with Done and still disables that
    // entry.
    EXPECT_FALSE(actionByText(menu, QStringLiteral("Done"))->isEnabled());
    EXPECT_TRUE(actionByText(menu, QStringLiteral("Backlog"))->isEnabled());
    // Nothing was picked in it, so the test removes it before going on.
    delete menu;

    // The other selectors' menus work alike.
    SelectTextMarkupTypeButton markup(alice->viewContext(), host);
    QSignalSpy markupChanged(&markup, &SelectTextMarkupTypeButton::textMarkupTypeChanged);
    testkit::leftClick(&markup);
    auto *markupMenu = waitForOneVisible<SelectTextMarkupTypeContextMenu>();
    ASSERT_TRUE(markupMenu);
    ASSERT_TRUE(clickRow(markupMenu, actionByText(markupMenu, QStringLiteral("Latex"))));
    // Checked without waiting, so the signal has to be emitted while the click is handled.
    ASSERT_EQ(markupChanged.count(), 1);
    EXPECT_EQ(markup.textMarkupType(), TextMarkupType::TextLatex);
}

TEST_F(SelectorsTest, TheTypeSelectorOffersWhatThePermissionsAllow)
{
    // The flag says whether the selector is for a discussion. In the main thread the room offers
    // three kinds; in a discussion the meeting is missing, as the second selector shows.
    SelectTextMessageTypeButton main(alice->viewContext(), design, false, host);
    EXPECT_EQ(main.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(main.allowedTextMessageTypes(),
              (QList<TextMessageType>{TextMessageType::Regular, TextMessageType::Issue, TextMessageType::Meeting}));
    // isHidden() reads the widget's own flag and not whether its parents are on screen. The
    // selector stays shown while there is a choice of at least two kinds, and hides with one or
    // none.
    EXPECT_FALSE(main.isHidden());
    EXPECT_EQ(main.toolTip(), QStringLiteral("Text Message Type: Regular Message"));

    SelectTextMessageTypeButton discussion(alice->viewContext(), design, true, host);
    EXPECT_EQ(discussion.allowedTextMessageTypes(),
              (QList<TextMessageType>{TextMessageType::Regular, TextMessageType::Issue}));

    // The menu lists the allowed kinds with the current one disabled.
    testkit::leftClick(&main);
    QPointer<SelectTextMessageTypeContextMenu> menu = waitForOneVisible<SelectTextMessageTypeContextMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(visibleActionTexts(menu), (QStringList{QStringLiteral("Regular Message"), QStringLiteral("Issue"),
                                                     QStringLiteral("Meeting Agenda")}));
    EXPECT_EQ(enabledActionTexts(menu), (QStringList{QStringLiteral("Issue"), QStringLiteral("Meeting Agenda")}));
    // The spy is set up with the menu already open, so it sees just the pick. Setting Meeting once
    // more afterwards adds nothing to its count.
    QSignalSpy changed(&main, &SelectTextMessageTypeButton::textMessageTypeChanged);
    ASSERT_TRUE(clickRow(menu, actionByText(menu, QStringLiteral("Meeting Agenda"))));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(main.toolTip(), QStringLiteral("Text Message Type: Meeting Agenda"));
    EXPECT_EQ(main.icon(), Resources::global().textMessageTypeIcon(TextMessageType::Meeting));
    main.setTextMessageType(TextMessageType::Meeting);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SelectorsTest, TheTypeSelectorFallsBackWhenARightIsWithdrawn)
{
    bob->mainWindow()->show();
    // Placed in bob's window and tied to bob's context, because the permissions changed below are
    // his.
    SelectTextMessageTypeButton selector(bob->viewContext(), design, false, bob->mainWidget());
    selector.setTextMessageType(TextMessageType::Issue);
    // The switch to Issue happened before the spy, so the one change counted below is the fall
    // back to Regular.
    QSignalSpy changed(&selector, &SelectTextMessageTypeButton::textMessageTypeChanged);
    testkit::leftClick(&selector);
    QPointer<SelectTextMessageTypeContextMenu> menu = waitForOneVisible<SelectTextMessageTypeContextMenu>();
    ASSERT_TRUE(menu);

    // Two kinds left: the menu follows without closing, the kind falls back once.
    setBobsPermission(RoomPermissionKey::CanCreateIssues, PermissionState::Denied);
    // No wait here: the selector has to follow the permission within the call that changes it.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(selector.textMessageType(), TextMessageType::Regular);
    EXPECT_FALSE(selector.isHidden());
    ASSERT_FALSE(menu.isNull());
    // Issue has gone from the open menu, and Regular Message, now the current kind, is the
    // disabled entry.
    EXPECT_EQ(visibleActionTexts(menu),
              (QStringList{QStringLiteral("Regular Message"), QStringLiteral("Meeting Agenda")}));
    EXPECT_FALSE(actionByText(menu, QStringLiteral("Regular Message"))->isEnabled());

    // One kind left: the selector hides and its menu closes.
    setBobsPermission(RoomPermissionKey::CanCreateMeetings, PermissionState::Denied);
    EXPECT_TRUE(selector.isHidden());
    // Still one: the kind was Regular already, so losing meetings changes the list of kinds but
    // not the value.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));

    // A kind set by the composer stays until a watched permission changes.
    selector.setTextMessageType(TextMessageType::Meeting);
    // The setter does not check the value against the allowed kinds, and meetings are denied at
    // this point.
    EXPECT_EQ(selector.textMessageType(), TextMessageType::Meeting);
    setBobsPermission(RoomPermissionKey::CanCreateIssues, PermissionState::Granted);
    // Granting issues makes the selector check its kind again. Regular and Issue are allowed,
    // Meeting is not, so it falls back to Regular; with two kinds to choose from it also shows
    // again.
    EXPECT_EQ(selector.textMessageType(), TextMessageType::Regular);
    EXPECT_FALSE(selector.isHidden());

    // Nothing may be sent: Regular, hidden.
    selector.setTextMessageType(TextMessageType::Issue);
    setBobsPermission(RoomPermissionKey::CanSendTextMessagesInMainThread, PermissionState::Denied);
    // This single denial empties the list, although issues are still granted. The kind is then
    // Regular even though Regular is not allowed either.
    EXPECT_TRUE(selector.allowedTextMessageTypes().isEmpty());
    EXPECT_EQ(selector.textMessageType(), TextMessageType::Regular);
    EXPECT_TRUE(selector.isHidden());
}

TEST_F(SelectorsTest, TheMeetingSelectorHoldsTheDialogsValue)
{
    SelectMeetingDateTimeDurationButton selector(alice->viewContext(), host);
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Meeting Date Time Duration"));
    // Without a value the tool tip names what the button is for; with a value it shows the
    // formatted time.
    EXPECT_TRUE(selector.meetingDateTimeDuration().isNull());
    EXPECT_EQ(selector.icon(), Resources::global().m_meetingDateTimeDurationIcon);
    // The start is in UTC milliseconds and the length in milliseconds: 30 * 60 * 1000 = 1,800,000
    // for half an hour.
    const DateTimeDuration standup(1'898'586'000'000, 30 * 60 * 1000);
    selector.setMeetingDateTimeDuration(standup);
    EXPECT_EQ(selector.toolTip(), standup.toFormattedString());
    selector.setMeetingDateTimeDuration(standup);
    EXPECT_EQ(selector.meetingDateTimeDuration(), standup);

    testkit::leftClick(&selector);
    QPointer<MeetingDateTimeDurationDialog> dialog = waitForOneVisible<MeetingDateTimeDurationDialog>();
    ASSERT_TRUE(dialog);
    // The dialog starts out with the selector's value.
    EXPECT_EQ(dialog->newDateTimeDuration(), standup);
    // A second click raises the open dialog.
    testkit::leftClick(&selector);
    testkit::processEventsFor(20);
    EXPECT_EQ(kit_test::visibleWidgets<MeetingDateTimeDurationDialog>().size(), 1);

    dialog->input()->setDuration(QTime(1, 0));
    // Only the length was edited, so the start must come back unchanged, now with 3,600,000
    // milliseconds.
    const DateTimeDuration longer(standup.dateTimeUtcMillis(), 60 * 60 * 1000);
    testkit::leftClick(dialog->applyButton());
    // Applying closes the dialog and deletes it. The value is checked after that, so it has to
    // live in the selector.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(selector.meetingDateTimeDuration(), longer);
    EXPECT_EQ(selector.toolTip(), longer.toFormattedString());

    // Closed without applying: nothing changes.
    testkit::leftClick(&selector);
    dialog = waitForOneVisible<MeetingDateTimeDurationDialog>();
    ASSERT_TRUE(dialog);
    // This is a new dialog, filled with the value applied last and not with the first one.
    EXPECT_EQ(dialog->newDateTimeDuration(), longer);
    dialog->input()->setDuration(QTime(2, 0));
    // Closing drops the two hours entered above, so the selector keeps its one hour.
    dialog->close();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(selector.meetingDateTimeDuration(), longer);
}

TEST_F(SelectorsTest, TheAssigneeSelectorPicksAmongTheRoomsMembers)
{
    // The ids are looked up, so the test doesn't depend on which user was created first.
    const qint64 aliceId = alice->model()->myUserId();
    const qint64 bobId = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
    const qint64 carolId = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("carol")).userId();
    SelectIssueAssigneesButton selector(design, alice->viewContext(), host);
    selector.show();
    EXPECT_TRUE(selector.assignedUserIds().isEmpty());
    // With nobody assigned the assign button is shown in place of the pictures; with somebody
    // assigned it is the other way round.
    EXPECT_FALSE(selector.assignButton()->isHidden());
    EXPECT_TRUE(selector.userPicturesWidget()->isHidden());

    // An assignee outside the room is kept until the first change in the dialog.
    selector.setAssignedUserIds(FlatSet<qint64>{aliceId, carolId});
    EXPECT_TRUE(selector.assignButton()->isHidden());
    EXPECT_FALSE(selector.userPicturesWidget()->isHidden());
    // A click on the pictures opens the dialog: the pointer is over the selector, the
    // pictures pass the press on.
    const QPointF inside(selector.userPicturesWidget()->geometry().center());
    // A synthetic click does not move the pointer, so the hover state is set by an event of its
    // own. The old position is the same as the new one.
    QHoverEvent enter(QEvent::HoverEnter, inside, selector.mapToGlobal(inside), inside);
    QApplication::sendEvent(&selector, &enter);
    testkit::leftClick(selector.userPicturesWidget());
    QPointer<SelectIssueAssigneesDialog> dialog = waitForOneVisible<SelectIssueAssigneesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Issue Assignees"));
    QList<qint64> listed;
    for (UserSelectionItemWidget *item : dialog->userSelectionWidget()->items())
        listed.append(item->userId());
    // The list holds the members of the room ordered by id, whichever of the two is lower. Carol
    // is not a member and is not listed.
    EXPECT_EQ(listed, (QList<qint64>{std::min(aliceId, bobId), std::max(aliceId, bobId)}));
    // Carol has no row to tick, so only alice is selected. The selector still holds both: opening
    // the dialog writes nothing back.
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), FlatSet<qint64>{aliceId});
    EXPECT_EQ(selector.assignedUserIds(), (FlatSet<qint64>{aliceId, carolId}));

    QSignalSpy changed(dialog.data(), &SelectIssueAssigneesDialog::assignedUserIdsChanged);
    dialog->setAssignedUserIds(FlatSet<qint64>{bobId});
    // Setting the ticks from code is silent; only a click by the user is announced.
    EXPECT_EQ(changed.count(), 0);
    // Puts the tick back on alice, so that the click on bob adds to her and does not leave him
    // alone.
    dialog->setAssignedUserIds(FlatSet<qint64>{aliceId});
    for (UserSelectionItemWidget *item : dialog->userSelectionWidget()->items()) {
        if (item->userId() == bobId)
            testkit::leftClick(item);
    }
    ASSERT_EQ(changed.count(), 1);
    // The click made the dialog hand over its own ticks, alice and bob. Carol was not among them,
    // so she is dropped here.
    EXPECT_EQ(selector.assignedUserIds(), (FlatSet<qint64>{aliceId, bobId}));

    // Opening it again raises it and ticks the selector's assignees once more.
    selector.setAssignedUserIds(FlatSet<qint64>{bobId});
    // Calls the slot behind the click directly. The dialog is still open from before, so its ticks
    // are replaced and no second one appears.
    selector.showAssigneeSelectorWidget();
    EXPECT_EQ(kit_test::visibleWidgets<SelectIssueAssigneesDialog>().size(), 1);
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), FlatSet<qint64>{bobId});
    // The assign button opens it as well; another room has a dialog of its own.
    selector.setAssignedUserIds(FlatSet<qint64>());
    const qint64 general = kit_test::roomIdByName(alice->engine(), QStringLiteral("General"));
    SelectIssueAssigneesButton other(general, alice->viewContext(), host);
    other.show();
    testkit::leftClick(other.assignButton());
    // The dialog for Design is still open, so the one for General makes two.
    EXPECT_TRUE(testkit::waitUntil([] { return kit_test::visibleWidgets<SelectIssueAssigneesDialog>().size() == 2; }));
}

TEST_F(SelectorsTest, AnUnknownRoomGivesAnEmptyAssigneeList)
{
    // The room id does not exist, which must give an empty list and not a failure. The dialog has
    // no parent and is owned by the test's stack.
    SelectIssueAssigneesDialog dialog(987654, alice->viewContext(), nullptr);
    EXPECT_TRUE(dialog.userSelectionWidget()->items().isEmpty());
}

} // namespace
