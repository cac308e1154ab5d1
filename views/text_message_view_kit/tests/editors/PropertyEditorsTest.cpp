/*
 * Drives the buttons, menus and the dialog that edit an issue's status, type, priority and
 * assignees, with two clients connected to one test server. A click opens a menu or dialog, a
 * choice there sends a request, and the widgets change when the updated message comes back, so
 * most tests wait for the stored message or for a widget instead of checking at once. Request
 * counts on the server prove that something was sent, or that nothing was. Where the time between
 * request and answer matters, the server thread is held and later released. Permissions are
 * changed in bob's own engine to open or close the editors for him.
 */
#include "../fixtures/Popups.h"
#include "../fixtures/TwoClients.h"

#include "EntityAccents.h"
#include "Model.h"
#include "OverlappingUserPicturesWidget.h"
#include "Resources.h"
#include "SetIssueAssigneesButton.h"
#include "SetIssueAssigneesDialog.h"
#include "SetIssueStatusButton.h"
#include "SetIssueStatusContextMenu.h"
#include "SetIssueTypeButton.h"
#include "SetIssueTypeContextMenu.h"
#include "SetTextMessagePriorityButton.h"
#include "SetTextMessagePriorityContextMenu.h"
#include "TextMessageEngine.h"
#include "UserSelectionItemWidget.h"
#include "UserSelectionWidget.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserEngine.h"
#include "color/ColorUtil.h"
#include "palette/MPalette.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QPointer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;
using namespace client_server_protocol;
using kit_test::actionByText;
using kit_test::clickRow;
using kit_test::waitForOneVisible;

// Alice writes the issues; bob, no moderator of Design, edits them.
class PropertyEditorsTest : public kit_test::TwoClients
{
protected:
    // The base class has to run first, since it provides the two clients whose windows and user
    // ids are used here.
    void SetUp() override
    {
        TwoClients::SetUp();
        alice->mainWindow()->show();
        bob->mainWindow()->show();
        aliceId = alice->model()->myUserId();
        bobId = bob->model()->myUserId();
    }

    // Posts as alice, so bob is not the author and, unless he is listed in the assignees, counts
    // as unrelated to the issue.
    qint64 postIssue(const QString &text, IssueStatus status = IssueStatus::ToDo,
                     const FlatSet<qint64> &assignees = FlatSet<qint64>())
    {
        TextMessageProperties properties;
        properties.setIssueStatus(status);
        properties.setIssueAssignees(assignees);
        return post(*alice, text, TextMessageType::Issue, TextMarkupType::TextPlain, properties);
    }

    // Waits until the copies of the message in both clients pass the check. Each client learns of
    // a change through its own update, so seeing it in one says nothing yet about the other.
    bool bothHold(qint64 id, const std::function<bool(const TextMessageProperties &)> &check)
    {
        return testkit::waitUntil(
            [&] { return check(stored(*alice, id).properties()) && check(stored(*bob, id).properties()); });
    }

    // Reads bob's relation to the room, changes one permission in a copy and writes the copy back,
    // which keeps his other permissions. This goes to the engine of bob's client and sends no
    // request of its own.
    void setBobsPermission(RoomPermissionKey key, PermissionState state)
    {
        UserToRoomRelationEngine *relations = bob->engine()->userToRoomRelationEngine();
        const UserToRoomRelation relation = relations->findUserToRoomRelationByUserIdAndRoomId(bobId, design);
        UserToRoomRelationProperties properties = relation.properties();
        RoomPermissions permissions = properties.personalRoomPermissions();
        permissions.setState(key, state);
        properties.setPersonalRoomPermissions(permissions);
        relations->updateUserToRoomRelation(UserToRoomRelation(bobId, design, properties));
    }

    // The count keeps running, so tests note it before an action and compare the difference.
    int received(NetworkMessageType type) { return s_server->receivedMessageCount(type); }

    // Looks the row up by user and returns null if the user is not listed. Tests call it afresh
    // for each click, because the rows can change while the dialog is open, for instance when a
    // permission is withdrawn.
    static UserSelectionItemWidget *itemOf(SetIssueAssigneesDialog *dialog, qint64 userId)
    {
        for (UserSelectionItemWidget *item : dialog->userSelectionWidget()->items()) {
            if (item->userId() == userId)
                return item;
        }
        return nullptr;
    }

    qint64 aliceId = -1;
    qint64 bobId = -1;
};

// The type button serves as the control: when the status changes, it has to keep its own value.
TEST_F(PropertyEditorsTest, ButtonsShowTheStoredValuesAndFollowUpdates)
{
    const qint64 id = postIssue(QStringLiteral("login fails"));
    SetIssueStatusButton status(id, alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(status.toolTip(), QStringLiteral("Issue status: To Do"));
    EXPECT_EQ(status.icon(), Resources::global().issueStatusIcon(IssueStatus::ToDo));
    EXPECT_EQ(status.buttonStyle(), MButtonStyleLight::global());
    EXPECT_TRUE(status.text().isEmpty());
    SetIssueTypeButton type(id, alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(type.toolTip(), QStringLiteral("Issue type: Task"));
    SetTextMessagePriorityButton priority(id, alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(priority.toolTip(), QStringLiteral("Priority: Normal"));

    // Bob changes the status; alice's button follows the server's update.
    bob->network()->sendSystemTriggeredRequest(SetIssueStatusRequest(Request::nextRequestId(), id, IssueStatus::Done));
    // The update arrives through the event loop, so the tooltip is waited for; once it has
    // changed, the icon is expected to match without another wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return status.toolTip() == QStringLiteral("Issue status: Done"); }));
    EXPECT_EQ(status.icon(), Resources::global().issueStatusIcon(IssueStatus::Done));
    EXPECT_EQ(type.toolTip(), QStringLiteral("Issue type: Task"));
}

// Status and type belong to issues. On a meeting their buttons stay without icon and tooltip,
// while the priority applies to it like to an issue.
TEST_F(PropertyEditorsTest, OnAMeetingOnlyThePriorityIsShown)
{
    TextMessageProperties properties;
    properties.setPriority(TextMessagePriority::High);
    const qint64 id =
        post(*alice, QStringLiteral("standup"), TextMessageType::Meeting, TextMarkupType::TextPlain, properties);
    SetTextMessagePriorityButton priority(id, alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(priority.toolTip(), QStringLiteral("Priority: High"));
    EXPECT_EQ(priority.icon(), Resources::global().textMessagePriorityIcon(TextMessagePriority::High));
    SetIssueStatusButton status(id, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(status.icon().isNull());
    EXPECT_TRUE(status.toolTip().isEmpty());
    SetIssueTypeButton type(id, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(type.icon().isNull());
    EXPECT_TRUE(type.toolTip().isEmpty());
}

// The three property buttons, one row each: the value shown on an issue and on a meeting,
// the menu a click by the author opens, and nothing for a user without the right.
TEST_F(PropertyEditorsTest, EachPropertyButtonShowsItsOwnValueAndOpensItsOwnMenu)
{
    TextMessageProperties properties;
    properties.setIssueStatus(IssueStatus::InProgress);
    properties.setIssueType(IssueType::Bug);
    properties.setPriority(TextMessagePriority::High);
    const qint64 issue =
        post(*alice, QStringLiteral("every button"), TextMessageType::Issue, TextMarkupType::TextPlain, properties);
    // Uses the same properties as the issue, status and type included. The empty buttons on the
    // meeting therefore follow from the message type and not from missing values.
    const qint64 meeting =
        post(*alice, QStringLiteral("every meeting"), TextMessageType::Meeting, TextMarkupType::TextPlain, properties);
    // Prepares the last step of the loop: without this right, bob's clicks on an issue unrelated
    // to him must open nothing.
    setBobsPermission(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Denied);

    using Create = std::function<MButton *(qint64, ViewContext *)>;
    // One row for each button. The menus are different classes, so each row brings its own
    // functions to wait for its menu and to count the visible ones.
    struct Case
    {
        const char *name;
        Create create;
        const char *toolTip;
        SvgIcon icon;
        // Whether the button also shows its value on a meeting, which is so for the priority
        // alone.
        bool onMeetings;
        std::function<QWidget *()> waitForMenu;
        std::function<int()> visibleMenus;
    };
    const Resources &resources = Resources::global();
    const Case cases[] = {
        {"status", [](qint64 id, ViewContext *c) { return new SetIssueStatusButton(id, c, nullptr); },
         "Issue status: In Progress", resources.issueStatusIcon(IssueStatus::InProgress), false,
         [] { return waitForOneVisible<SetIssueStatusContextMenu>(); },
         [] { return int(kit_test::visibleWidgets<SetIssueStatusContextMenu>().size()); }},
        {"type", [](qint64 id, ViewContext *c) { return new SetIssueTypeButton(id, c, nullptr); }, "Issue type: Bug",
         resources.issueTypeIcon(IssueType::Bug), false, [] { return waitForOneVisible<SetIssueTypeContextMenu>(); },
         [] { return int(kit_test::visibleWidgets<SetIssueTypeContextMenu>().size()); }},
        {"priority", [](qint64 id, ViewContext *c) { return new SetTextMessagePriorityButton(id, c, nullptr); },
         "Priority: High", resources.textMessagePriorityIcon(TextMessagePriority::High), true,
         [] { return waitForOneVisible<SetTextMessagePriorityContextMenu>(); },
         [] { return int(kit_test::visibleWidgets<SetTextMessagePriorityContextMenu>().size()); }},
    };
    // Sums over all three menu classes, so a click that opened a second menu of another kind would
    // show up in the count.
    const auto visibleMenus = [&] {
        int count = 0;
        for (const Case &c : cases)
            count += c.visibleMenus();
        return count;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created without a parent, which leaves the unique_ptr as sole owner and ends the button
        // with this round of the loop.
        std::unique_ptr<MButton> onIssue(c.create(issue, alice->viewContext()));
        EXPECT_EQ(onIssue->toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(onIssue->icon(), c.icon);
        EXPECT_EQ(onIssue->buttonStyle(), MButtonStyleLight::global());
        EXPECT_TRUE(onIssue->text().isEmpty());
        std::unique_ptr<MButton> onMeeting(c.create(meeting, alice->viewContext()));
        // Both messages carry the same values, so a button that works on meetings must show the
        // very text it shows on the issue; the others must show none.
        EXPECT_EQ(onMeeting->toolTip(), c.onMeetings ? QString::fromUtf8(c.toolTip) : QString());
        EXPECT_EQ(onMeeting->icon().isNull(), !c.onMeetings);

        // The author gets the button's own menu, and only that one.
        onIssue->show();
        testkit::leftClick(onIssue.get());
        QPointer<QWidget> menu = c.waitForMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(visibleMenus(), 1);
        // While its menu is open, the message being edited is accented for the client that opened
        // it.
        EXPECT_TRUE(EntityAccents::instance(alice->viewContext())->isEntityAccented(EntityType::TextMessage, issue));
        // Must be gone before bob's turn, since the count of zero expected there covers the menus
        // of both clients.
        delete menu;

        // Bob, neither author nor assignee and without the room's right, gets none.
        std::unique_ptr<MButton> bobs(c.create(issue, bob->viewContext()));
        bobs->show();
        testkit::leftClick(bobs.get());
        // There is no event to wait for when nothing should happen, so the loop runs for a moment
        // to let a wrongly opened menu appear.
        testkit::processEventsFor(100);
        EXPECT_EQ(visibleMenus(), 0);
    }
}

// The widgets accept an id that no message has: they come up empty, and the miss is logged with
// the id.
TEST_F(PropertyEditorsTest, AnUnknownMessageIsLoggedAndShowsNothing)
{
    testkit::LogCapture log;
    SetIssueStatusButton status(987654, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(status.icon().isNull());
    EXPECT_TRUE(status.toolTip().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("TextMessage not found by textMessageId=987654.")));
    SetIssueAssigneesButton assignees(987654, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(assignees.userPicturesWidget()->userIds().isEmpty());
}

// Follows one choice from the click to both clients and shows that the button does not run ahead
// of the server.
TEST_F(PropertyEditorsTest, AChoiceIsSentAndShownOnlyWhenTheServerAnswers)
{
    const qint64 id = postIssue(QStringLiteral("crash on save"));
    SetIssueStatusButton bobs(id, bob->viewContext(), bob->mainWidget());
    SetIssueStatusButton alices(id, alice->viewContext(), alice->mainWidget());
    testkit::leftClick(&bobs);
    // A QPointer, because the menu deletes itself after the choice, and the test notices this by
    // the pointer turning null.
    QPointer<SetIssueStatusContextMenu> menu = waitForOneVisible<SetIssueStatusContextMenu>();
    ASSERT_TRUE(menu);
    // The value the issue already has cannot be chosen again.
    EXPECT_FALSE(actionByText(menu, QStringLiteral("To Do"))->isEnabled());
    EXPECT_TRUE(EntityAccents::instance(bob->viewContext())->isEntityAccented(EntityType::TextMessage, id));

    const int before = received(NetworkMessageType::SetIssueStatusRequest);
    // Held before the click, so that the answer cannot arrive while the unchanged state is being
    // checked.
    s_server->holdServerThread();
    ASSERT_TRUE(clickRow(menu, actionByText(menu, QStringLiteral("Done"))));
    ASSERT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));
    // Gives bob's client the chance to update its button too early; without this the next check
    // would prove little.
    testkit::processEventsFor(100);
    // Nothing changes before the server's update of the message.
    EXPECT_EQ(bobs.toolTip(), QStringLiteral("Issue status: To Do"));
    // Has to come before the wait below, which needs the server's answer to succeed.
    s_server->releaseServerThread();
    ASSERT_TRUE(bothHold(id, [](const TextMessageProperties &p) { return p.issueStatus() == IssueStatus::Done; }));
    // One choice makes one request, although two buttons for the message exist.
    EXPECT_EQ(received(NetworkMessageType::SetIssueStatusRequest) - before, 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return alices.toolTip() == QStringLiteral("Issue status: Done"); }));
    ASSERT_TRUE(testkit::waitUntil([&] { return bobs.toolTip() == QStringLiteral("Issue status: Done"); }));
    // The accent ends together with the menu.
    EXPECT_FALSE(EntityAccents::instance(bob->viewContext())->isEntityAccented(EntityType::TextMessage, id));

    // Type and priority menus send their own requests.
    SetIssueTypeButton type(id, bob->viewContext(), bob->mainWidget());
    testkit::leftClick(&type);
    auto *typeMenu = waitForOneVisible<SetIssueTypeContextMenu>();
    ASSERT_TRUE(typeMenu);
    ASSERT_TRUE(clickRow(typeMenu, actionByText(typeMenu, QStringLiteral("Bug"))));
    // Waiting for the stored type in both clients separates this step from the next, so each menu
    // is judged by its own property.
    ASSERT_TRUE(bothHold(id, [](const TextMessageProperties &p) { return p.issueType() == IssueType::Bug; }));
    SetTextMessagePriorityButton priority(id, bob->viewContext(), bob->mainWidget());
    testkit::leftClick(&priority);
    auto *priorityMenu = waitForOneVisible<SetTextMessagePriorityContextMenu>();
    ASSERT_TRUE(priorityMenu);
    ASSERT_TRUE(clickRow(priorityMenu, actionByText(priorityMenu, QStringLiteral("Trivial"))));
    ASSERT_TRUE(
        bothHold(id, [](const TextMessageProperties &p) { return p.priority() == TextMessagePriority::Trivial; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return priority.toolTip() == QStringLiteral("Priority: Trivial"); }));
}

// Shows that a request without success leaves no trace in the client: neither the stored value nor
// the button moves to the chosen status.
TEST_F(PropertyEditorsTest, ARefusedChoiceLeavesTheStoredValue)
{
    // A message bob holds but the server does not know.
    const qint64 id = 990001;
    TextMessageProperties properties;
    properties.setIssueStatus(IssueStatus::ToDo);
    // Put straight into bob's engine, so his widgets treat it as an ordinary issue of alice's
    // while the server has nothing to change under this id.
    bob->engine()->textMessageEngine()->createTextMessage(
        TextMessage(id, aliceId, design, 0, TextMessageType::Issue, TextMarkupType::TextPlain,
                    QStringLiteral("local only"), properties, 1000, 1000));
    // Bob is neither author nor assignee of this issue, so he needs the right for the menu to open
    // at all.
    setBobsPermission(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Granted);
    SetIssueStatusButton status(id, bob->viewContext(), bob->mainWidget());
    testkit::leftClick(&status);
    auto *menu = waitForOneVisible<SetIssueStatusContextMenu>();
    ASSERT_TRUE(menu);
    const int before = received(NetworkMessageType::SetIssueStatusRequest);
    ASSERT_TRUE(clickRow(menu, actionByText(menu, QStringLiteral("Declined"))));
    // The request has to reach the server before the unchanged value means anything; otherwise the
    // test would also pass if nothing had been sent.
    ASSERT_TRUE(testkit::waitUntil([&] { return received(NetworkMessageType::SetIssueStatusRequest) == before + 1; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(stored(*bob, id).properties().issueStatus(), IssueStatus::ToDo);
    EXPECT_EQ(status.toolTip(), QStringLiteral("Issue status: To Do"));
}

// The menu is opened without a button, so it has to follow the message by itself. The disabled
// entry moves from "To Do" to "In Progress" while the menu is open.
TEST_F(PropertyEditorsTest, AnOpenMenuFollowsChangesByOthers)
{
    const qint64 id = postIssue(QStringLiteral("slow start"));
    SetIssueStatusContextMenu::popup(id, bob->viewContext());
    QPointer<SetIssueStatusContextMenu> menu = waitForOneVisible<SetIssueStatusContextMenu>();
    ASSERT_TRUE(menu);
    alice->network()->sendSystemTriggeredRequest(
        SetIssueStatusRequest(Request::nextRequestId(), id, IssueStatus::InProgress));
    ASSERT_TRUE(testkit::waitUntil([&] { return !actionByText(menu, QStringLiteral("In Progress"))->isEnabled(); }));
    // Checks the other half of the move: the former value can be chosen again.
    EXPECT_TRUE(actionByText(menu, QStringLiteral("To Do"))->isEnabled());
    delete menu;
}

// Uses the same two buttons throughout. At first their clicks do nothing, and once bob is an
// assignee they work, although the denied permission is never restored.
TEST_F(PropertyEditorsTest, OnlyUsersWithTheRightGetMenusAndDialogs)
{
    const qint64 id = postIssue(QStringLiteral("unrelated to bob"));
    setBobsPermission(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Denied);
    SetIssueStatusButton status(id, bob->viewContext(), bob->mainWidget());
    SetIssueAssigneesButton assignees(id, bob->viewContext(), bob->mainWidget());
    status.show();
    assignees.show();
    testkit::leftClick(&status);
    testkit::leftClick(&assignees);
    testkit::processEventsFor(100);
    EXPECT_TRUE(kit_test::visibleWidgets<SetIssueStatusContextMenu>().isEmpty());
    EXPECT_TRUE(kit_test::visibleWidgets<SetIssueAssigneesDialog>().isEmpty());

    // As an assignee bob may change the issue.
    alice->network()->sendSystemTriggeredRequest(
        SetIssueAssigneesRequest(Request::nextRequestId(), id, FlatSet<qint64>{bobId}));
    // Bob's client has to know of the assignment before he clicks, since it decides whether a menu
    // opens.
    ASSERT_TRUE(bothHold(id, [&](const TextMessageProperties &p) { return p.issueAssignees().contains(bobId); }));
    testkit::leftClick(&status);
    QPointer<SetIssueStatusContextMenu> menu = waitForOneVisible<SetIssueStatusContextMenu>();
    EXPECT_TRUE(menu);
    // Removes the menu before the second button is tried, so the dialog is opened with no popup
    // left over.
    delete menu;
    testkit::leftClick(&assignees);
    EXPECT_TRUE(waitForOneVisible<SetIssueAssigneesDialog>());
}

// Looks at pixels, because the assign icon is drawn by the button and has no property to ask for.
// The same stroke colour is counted without assignees and then with two.
TEST_F(PropertyEditorsTest, TheAssigneesButtonShowsPicturesOrTheTintedAssignIcon)
{
    const qint64 id = postIssue(QStringLiteral("nobody yet"));
    SetIssueAssigneesButton button(id, alice->viewContext(), alice->mainWidget());
    // A fixed size makes the column numbers below meaningful: the icon is looked for in the left
    // 22 of 60 columns.
    button.setFixedSize(60, 22);
    button.show();
    EXPECT_TRUE(button.userPicturesWidget()->userIds().isEmpty());
    const QImage empty = button.grab().toImage();
    // The icon's strokes in the palette's text colour of level 1 over the background.
    const QColor background = empty.pixelColor(empty.width() - 1, 0);
    // The text colour is blended over the sampled background, because that mixture is what ends up
    // on the screen.
    const QColor stroke = ColorUtil::combineColors(background, MPalette::instance(&button)->text(1));
    // Counts pixels in the leftmost columns whose red, green and blue each differ by less than 24
    // from the wanted colour. With a wanted red of 100, values from 77 to 123 match, which leaves
    // room for blended edges.
    const auto countNear = [](const QImage &image, const QColor &color, int width) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - color.red()) < 24 && qAbs(pixel.green() - color.green()) < 24 &&
                    qAbs(pixel.blue() - color.blue()) < 24)
                    ++count;
            }
        }
        return count;
    };
    const int tinted = countNear(empty, stroke, 22);
    // More than a few stray pixels are asked for, so that a near match at some edge does not pass
    // for the icon.
    EXPECT_GT(tinted, 10);

    bob->network()->sendSystemTriggeredRequest(
        SetIssueAssigneesRequest(Request::nextRequestId(), id, FlatSet<qint64>{aliceId, bobId}));
    ASSERT_TRUE(testkit::waitUntil([&] { return button.userPicturesWidget()->userIds().size() == 2; }));
    EXPECT_EQ(button.userPicturesWidget()->userIds(), (FlatSet<qint64>{aliceId, bobId}));
    // Now the full width is searched, so an icon that was moved aside for the pictures would be
    // found as well.
    EXPECT_EQ(countNear(button.grab().toImage(), stroke, 60), 0) << "no assign icon beside the pictures";
}

// Ticks and unticks one user at a time. Starting from no assignees, the stored set goes to bob,
// then to alice and bob, and finally back to empty.
TEST_F(PropertyEditorsTest, EveryTickSendsTheStoredSetWithThatUserChanged)
{
    const qint64 id = postIssue(QStringLiteral("assign me"));
    SetIssueAssigneesDialog::popup(id, bob->viewContext());
    QPointer<SetIssueAssigneesDialog> dialog = waitForOneVisible<SetIssueAssigneesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Issue Assignees"));
    EXPECT_TRUE(dialog->userSelectionWidget()->isMultiSelectionEnabled());
    // Both members of the room are offered, although neither is assigned yet.
    ASSERT_NE(itemOf(dialog, aliceId), nullptr);
    ASSERT_NE(itemOf(dialog, bobId), nullptr);
    EXPECT_TRUE(EntityAccents::instance(bob->viewContext())->isEntityAccented(EntityType::TextMessage, id));

    testkit::leftClick(itemOf(dialog, bobId));
    ASSERT_TRUE(
        bothHold(id, [&](const TextMessageProperties &p) { return p.issueAssignees() == FlatSet<qint64>{bobId}; }));
    // The set now held by both clients contains bob, so the request for this tick must carry him
    // along with alice.
    testkit::leftClick(itemOf(dialog, aliceId));
    ASSERT_TRUE(bothHold(id, [&](const TextMessageProperties &p) {
        return p.issueAssignees() == FlatSet<qint64>{aliceId, bobId};
    }));
    // Two unticks without a wait between them; the set must still end up empty, so the second may
    // not bring back the user removed by the first.
    testkit::leftClick(itemOf(dialog, aliceId));
    testkit::leftClick(itemOf(dialog, bobId));
    ASSERT_TRUE(bothHold(id, [](const TextMessageProperties &p) { return p.issueAssignees().isEmpty(); }));

    // Opening it again raises it; another message gets a dialog of its own.
    SetIssueAssigneesDialog::popup(id, bob->viewContext());
    // The dialog for this message is still open, and asking for it again must not add a second
    // one.
    EXPECT_EQ(kit_test::visibleWidgets<SetIssueAssigneesDialog>().size(), 1);
    const qint64 other = postIssue(QStringLiteral("second issue"));
    SetIssueAssigneesDialog::popup(other, bob->viewContext());
    EXPECT_TRUE(testkit::waitUntil([] { return kit_test::visibleWidgets<SetIssueAssigneesDialog>().size() == 2; }));
}

// Two ticks fall into the time before the first answer. If the second started from the stored set,
// which is still empty, it would ask for bob alone and drop alice.
TEST_F(PropertyEditorsTest, QuickTicksBuildOnEachOtherBeforeTheServerAnswers)
{
    const qint64 id = postIssue(QStringLiteral("two quick ticks"));
    SetIssueAssigneesDialog::popup(id, bob->viewContext());
    QPointer<SetIssueAssigneesDialog> dialog = waitForOneVisible<SetIssueAssigneesDialog>();
    ASSERT_TRUE(dialog);
    const int before = received(NetworkMessageType::SetIssueAssigneesRequest);
    s_server->holdServerThread();
    testkit::leftClick(itemOf(dialog, aliceId));
    testkit::leftClick(itemOf(dialog, bobId));
    testkit::processEventsFor(50);
    // With the server held, this selection can come from the dialog's own state alone, since no
    // update has arrived yet.
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), (FlatSet<qint64>{aliceId, bobId}));
    s_server->releaseServerThread();
    ASSERT_TRUE(bothHold(id, [&](const TextMessageProperties &p) {
        return p.issueAssignees() == FlatSet<qint64>{aliceId, bobId};
    }));
    // The ticks are sent as two requests and not gathered into one.
    EXPECT_EQ(received(NetworkMessageType::SetIssueAssigneesRequest) - before, 2);
    // Leaves time for late updates, so that the checks below would catch a stored set or a
    // selection that falls back after having been right.
    testkit::processEventsFor(100);
    EXPECT_EQ(stored(*alice, id).properties().issueAssignees(), (FlatSet<qint64>{aliceId, bobId}));
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), (FlatSet<qint64>{aliceId, bobId}));
}

// A dialog that kept the assignees from the moment it opened would send just bob on his tick and
// so remove alice, who was added in the meantime.
TEST_F(PropertyEditorsTest, TheDialogNeverUndoesAnotherClientsChange)
{
    const qint64 id = postIssue(QStringLiteral("raced"));
    SetIssueAssigneesDialog::popup(id, bob->viewContext());
    QPointer<SetIssueAssigneesDialog> dialog = waitForOneVisible<SetIssueAssigneesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->userSelectionWidget()->selectedUsers().isEmpty());

    // Alice assigns herself elsewhere; bob's open dialog follows and his tick adds himself.
    alice->network()->sendSystemTriggeredRequest(
        SetIssueAssigneesRequest(Request::nextRequestId(), id, FlatSet<qint64>{aliceId}));
    ASSERT_TRUE(
        bothHold(id, [&](const TextMessageProperties &p) { return p.issueAssignees() == FlatSet<qint64>{aliceId}; }));
    // A separate wait, because the stored message and the selection in the dialog are two things:
    // the tick is given after the dialog itself shows alice.
    ASSERT_TRUE(
        testkit::waitUntil([&] { return dialog->userSelectionWidget()->selectedUsers() == FlatSet<qint64>{aliceId}; }));
    testkit::leftClick(itemOf(dialog, bobId));
    ASSERT_TRUE(bothHold(id, [&](const TextMessageProperties &p) {
        return p.issueAssignees() == FlatSet<qint64>{aliceId, bobId};
    }));

    // The same race before bob's client has heard of alice's change: bob's tick still
    // only adds himself to what the server is told.
    const qint64 second = postIssue(QStringLiteral("raced again"));
    SetIssueAssigneesDialog::popup(second, bob->viewContext());
    QPointer<SetIssueAssigneesDialog> secondDialog;
    // The first dialog is still open, so the new one is found as the visible dialog that is not
    // the first.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (SetIssueAssigneesDialog *d : kit_test::visibleWidgets<SetIssueAssigneesDialog>()) {
            if (d != dialog)
                secondDialog = d;
        }
        return !secondDialog.isNull();
    }));
    testkit::leftClick(itemOf(secondDialog, aliceId));
    ASSERT_TRUE(bothHold(
        second, [&](const TextMessageProperties &p) { return p.issueAssignees() == FlatSet<qint64>{aliceId}; }));
    testkit::leftClick(itemOf(secondDialog, bobId));
    ASSERT_TRUE(bothHold(second, [&](const TextMessageProperties &p) {
        return p.issueAssignees() == FlatSet<qint64>{aliceId, bobId};
    }));
}

// Bob's client is made to offer a choice that the server turns down, which tests the way back from
// a tick that was already shown.
TEST_F(PropertyEditorsTest, AnAssigneeOutsideTheRoomIsRefusedAndNothingChanges)
{
    const qint64 id = postIssue(QStringLiteral("stale membership"), IssueStatus::ToDo, FlatSet<qint64>{aliceId});
    // Bob's client believes carol is in Design; the server knows better.
    const qint64 carolId = bob->engine()->userEngine()->findUserByUserName(QStringLiteral("carol")).userId();
    // Bob's client must know carol as a user, even though she is not in the room; otherwise the
    // relation below would be made for an invalid id.
    ASSERT_GT(carolId, 0);
    // Created in bob's engine, which is enough for the dialog to list her among the members.
    bob->engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(carolId, design, UserToRoomRelationProperties()));
    SetIssueAssigneesDialog::popup(id, bob->viewContext());
    QPointer<SetIssueAssigneesDialog> dialog = waitForOneVisible<SetIssueAssigneesDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_NE(itemOf(dialog, carolId), nullptr);
    const int before = received(NetworkMessageType::SetIssueAssigneesRequest);
    testkit::leftClick(itemOf(dialog, carolId));
    // Waiting for the count makes sure the refusal is tested and not a request that was never
    // sent.
    ASSERT_TRUE(
        testkit::waitUntil([&] { return received(NetworkMessageType::SetIssueAssigneesRequest) == before + 1; }));
    testkit::processEventsFor(200);
    // Both clients are checked: bob's must not keep his own wish, and alice's must not have been
    // told of it.
    EXPECT_EQ(stored(*bob, id).properties().issueAssignees(), FlatSet<qint64>{aliceId});
    EXPECT_EQ(stored(*alice, id).properties().issueAssignees(), FlatSet<qint64>{aliceId});
    // The refused tick falls back to the stored state.
    EXPECT_TRUE(
        testkit::waitUntil([&] { return dialog->userSelectionWidget()->selectedUsers() == FlatSet<qint64>{aliceId}; }));
}

// The same open dialog is taken through three states: editable, a mere list of the assignees, and
// unusable while offline.
TEST_F(PropertyEditorsTest, WithoutTheRightTheDialogOnlyListsTheAssignees)
{
    const qint64 id = postIssue(QStringLiteral("look only"), IssueStatus::ToDo, FlatSet<qint64>{aliceId});
    // Created directly and without a parent, so the test deletes it itself at the end.
    auto *dialog = new SetIssueAssigneesDialog(id, bob->viewContext(), nullptr);
    EXPECT_EQ(dialog->userSelectionWidget()->items().size(), 2);
    EXPECT_TRUE(dialog->userSelectionWidget()->isSelectable());
    setBobsPermission(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Denied);
    // Checked without waiting: the dialog reacts to the changed permission within the call. Bob's
    // row is gone because he is not an assignee, leaving alice's.
    ASSERT_EQ(dialog->userSelectionWidget()->items().size(), 1);
    EXPECT_FALSE(dialog->userSelectionWidget()->isSelectable());
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), FlatSet<qint64>{aliceId});
    const int before = received(NetworkMessageType::SetIssueAssigneesRequest);
    dialog->show();
    // Clicks the row of the one assignee, where a working tick would take her off. Neither a
    // request nor a changed selection may follow.
    testkit::leftClick(itemOf(dialog, aliceId));
    testkit::processEventsFor(100);
    EXPECT_EQ(received(NetworkMessageType::SetIssueAssigneesRequest), before);
    EXPECT_EQ(dialog->userSelectionWidget()->selectedUsers(), FlatSet<qint64>{aliceId});

    // Offline, the list cannot be used until the next login.
    setBobsPermission(RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, PermissionState::Granted);
    EXPECT_TRUE(dialog->userSelectionWidget()->isEnabled());
    bob->network()->logout();
    // Logging out ends in the event loop, so the disabled state is waited for. The list is checked
    // as enabled just before, which ties the change to the connection and not to the permission.
    ASSERT_TRUE(testkit::waitUntil([&] { return !dialog->userSelectionWidget()->isEnabled(); }));
    ASSERT_TRUE(bob->login());
    // The same dialog recovers after the login and does not have to be opened again.
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog->userSelectionWidget()->isEnabled(); }));
    delete dialog;
}

} // namespace
