/*
 * Checks the widgets that show and edit permissions: titles, state icons, the single state switch
 * with its pop-up menu, the room and global levels that hold one switch per key, and a text
 * browser that fits its height to its text. Chains of permission layers go in, lowest layer first,
 * and the layer appended last is the one being edited. The tests then read back icons, tool tips,
 * menu actions, signals and the edited layer. The owner sets a chain silently, while a choice made
 * through a switch counts as a user's edit, and many of the checks rest on that difference.
 */
#include "impl/FitTextBrowser.h"
#include "impl/GlobalPermissionLevel.h"
#include "impl/PermissionStateSwitch.h"
#include "impl/PermissionStateSwitchContextMenu.h"
#include "impl/PermissionTitleWidget.h"
#include "impl/Resources.h"
#include "impl/RoomPermissionLevel.h"

#include "GlobalPermissionsChain.h"
#include "RoomPermissionsChain.h"
#include "palette/MPalette.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/info_button/InfoButton.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace permissions_dialog_impl;
using Key = RoomPermissionKey;
using State = PermissionState;

// The pairs are appended in order, so the last one is the layer whose state is selected and
// edited. The bool limits what its layer may choose: with {Granted, false}, {Inherited, true} the
// menu offers Denied and Inherited, but not Granted.
PermissionStateChain chainOf(std::initializer_list<std::pair<State::Value, bool>> layers)
{
    PermissionStateChain chain;
    for (const auto &[state, restricting] : layers)
        chain.append(state, restricting);
    return chain;
}

// Reads the state from each action's property and not from its text, so the result does not depend
// on wording. Menu order is kept, which makes comparisons with an expected list check the order as
// well.
QList<State> offeredStates(PermissionStateSwitchContextMenu *menu)
{
    QList<State> states;
    for (QAction *action : menu->actions())
        states.append(State::fromInt(action->property("PermissionState").toInt()));
    return states;
}

void hoverOver(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    // The event is sent synchronously, so the widget has reacted by the time this helper returns.
    // The real pointer stays where it is.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(at), QPointF(widget->mapToGlobal(at)), QPointF(at));
    QApplication::sendEvent(widget, &enter);
}

// A user's click: the pointer comes over the widget, then the left button goes down and up.
void click(QWidget *widget)
{
    hoverOver(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

const SvgIcon &shownIcon(PermissionStateSwitch &permissionSwitch)
{
    return permissionSwitch.iconWidget()->svgIcon();
}

TEST(PermissionTitleWidgetTest, TitlesAndDescriptionsOfEveryKey)
{
    // Keys start at 1, so the title of a key stands at index key - 1: key 4 is checked against
    // "Change own password". The loop runs up to Count, so a new key needs its title here, at the
    // matching position.
    const char *globalTitles[] = {"Create private chats",       "Create group chats", "See other users profiles",
                                  "Change own password",        "See task board",     "See meeting board",
                                  "Renew own Web API access token"};
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key)
        EXPECT_EQ(PermissionTitleWidget::toTitleText(GlobalPermissionKey::Value(key)),
                  QString::fromUtf8(globalTitles[key - 1]));

    struct Row
    {
        int key;
        const char *title;
        bool hasDescription;
    };
    // Keys 1 to 8 come in pairs with one title each, the odd key for the main thread and the even
    // one for discussions. From 9 on, only "See who read the message" appears twice, at 20 and 21.
    const Row rows[] = {
        {1, "Send text messages", true},
        {2, "Send text messages", true},
        {3, "Edit or delete own text messages", true},
        {4, "Edit or delete own text messages", true},
        {5, "Attach or delete files in own text messages", true},
        {6, "Attach or delete files in own text messages", true},
        {7, "Send files into the room", true},
        {8, "Send files into the room", true},
        {9, "React with emoji", false},
        {10, "React with emoji", false},
        {11, "Change properties of other users' issues", true},
        {12, "Record meetings", false},
        {13, "Use Intercom", false},
        {14, "Listen via Intercom", false},
        {15, "Talk via Intercom", false},
        {16, "Watch other Users’ video streams via Intercom", false},
        {17, "Stream video via Intercom", false},
        {18, "Share screen", false},
        {19, "Send a Nudge", false},
        {20, "See who read the message", false},
        {21, "See who read the message", false},
        {22, "See the room sidebar", false},
        {23, "Create issues", true},
        {24, "Create meetings", true},
        {25, "See users' presence statuses", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        const Key key(Key::Value(row.key));
        EXPECT_EQ(PermissionTitleWidget::toTitleText(key), QString::fromUtf8(row.title));
        const QString description = PermissionTitleWidget::toDescription(key);
        EXPECT_EQ(!description.isEmpty(), row.hasDescription);
        // isEmpty() is true for a null string and for an empty one alike. A key without a
        // description has to give the null string, so that is checked separately.
        if (!row.hasDescription) {
            EXPECT_TRUE(description.isNull());
        }
    }
    // The discussion variants share the main thread's description.
    for (const int key : {2, 4, 6, 8})
        EXPECT_EQ(PermissionTitleWidget::toDescription(Key::Value(key)),
                  PermissionTitleWidget::toDescription(Key::Value(key - 1)));
    EXPECT_EQ(PermissionTitleWidget::toDescription(Key::CanCreateIssues),
              QStringLiteral("The user can create issues and change existing text messages into issues"));

    // Keys outside the tables are named by their number, never left blank.
    EXPECT_EQ(PermissionTitleWidget::toTitleText(Key::Value(0)), Key(Key::Value(0)).name());
    // The room table ends at 25 and the global one at 7, so 26 here and 8 below are the first
    // numbers past the end, while 0 lies just before the start.
    EXPECT_EQ(PermissionTitleWidget::toTitleText(Key::Value(26)), Key(Key::Value(26)).name());
    EXPECT_FALSE(PermissionTitleWidget::toTitleText(Key::Value(26)).isEmpty());
    EXPECT_TRUE(PermissionTitleWidget::toDescription(Key::Value(26)).isNull());
    EXPECT_EQ(PermissionTitleWidget::toTitleText(GlobalPermissionKey::Value(8)),
              GlobalPermissionKey(GlobalPermissionKey::Value(8)).name());
}

// The three titles cover a global key, a room key with a description and a room key without one.
// Only the described one shows its information button, yet all the labels have to start at the
// same x, so that titles line up in a column.
TEST(PermissionTitleWidgetTest, TitlesStartAlignedWithAndWithoutInformationButton)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *global = new PermissionTitleWidget(GlobalPermissionKey::CanChangePassword, &window);
    auto *described = new PermissionTitleWidget(Key::CanSendTextMessagesInMainThread, &window);
    auto *plain = new PermissionTitleWidget(Key::CanRecordMeetings, &window);
    for (QWidget *w : {static_cast<QWidget *>(global), static_cast<QWidget *>(described), static_cast<QWidget *>(plain)})
        layout->addWidget(w);
    window.resize(400, 300);
    window.show();
    // Positions are only final, and isVisible() only true, once the window is on screen with its
    // layout done. The comparisons below would mean nothing before that, hence the assertion.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(global->infoButton()->isVisible());
    EXPECT_TRUE(described->infoButton()->isVisible());
    EXPECT_FALSE(plain->infoButton()->isVisible());
    EXPECT_EQ(described->infoButton()->text(), PermissionTitleWidget::toDescription(Key::CanSendTextMessagesInMainThread));
    // The button is hidden here, but the label still starts to the right of its width: the space
    // is kept free even when there is nothing to show.
    EXPECT_GT(global->titleLabel()->x(), global->infoButton()->width());
    EXPECT_EQ(global->titleLabel()->x(), described->titleLabel()->x());
    EXPECT_EQ(plain->titleLabel()->x(), described->titleLabel()->x());
    EXPECT_TRUE(described->titleLabel()->wordWrap());
}

TEST(PermissionResourcesTest, IconsByStateAndInheritedState)
{
    const Resources *r = Resources::global();
    // Comes first because the comparisons below tell little if both icons are equal.
    EXPECT_FALSE(r->grantedIcon == r->deniedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Granted) == r->grantedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Denied) == r->deniedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Inherited) == r->inheritedIcon);
    // The second argument is the state that comes from the lower layers. It matters only when the
    // layer's own state is Inherited; an explicit Granted or Denied keeps its icon whatever lies
    // beneath.
    EXPECT_TRUE(r->permissionIcon(State::Granted, State::Denied) == r->grantedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Denied, State::Granted) == r->deniedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Inherited, State::Granted) == r->inheritedGrantedIcon);
    EXPECT_TRUE(r->permissionIcon(State::Inherited, State::Denied) == r->inheritedDeniedIcon);
    // Inheriting from a layer that itself inherits leaves nothing decided, so the icon is the same
    // plain one as without a second argument.
    EXPECT_TRUE(r->permissionIcon(State::Inherited, State::Inherited) == r->inheritedIcon);
}

TEST(PermissionStateSwitchTest, IconAndToolTipFollowChainAndEnabledState)
{
    const Resources *r = Resources::global();
    struct Case
    {
        const char *what;
        PermissionStateChain chain;
        const SvgIcon *icon;
        const char *toolTip;
    };
    // The tool tip names just the selected state, while the icon also shows what an inherited
    // state amounts to. With Granted, Denied and Inherited from bottom to top, the tool tip is
    // "Inherited" and the icon is inherited-denied, because the Denied layer lies nearer to the
    // top than the Granted one.
    const Case cases[] = {
        {"empty chain", PermissionStateChain(), &r->inheritedIcon, "Inherited"},
        {"one layer granted", chainOf({{State::Granted, false}}), &r->grantedIcon, "Granted"},
        {"one layer denied", chainOf({{State::Denied, false}}), &r->deniedIcon, "Denied"},
        {"inherits granted", chainOf({{State::Granted, false}, {State::Inherited, false}}), &r->inheritedGrantedIcon,
         "Inherited"},
        {"inherits denied", chainOf({{State::Denied, false}, {State::Inherited, false}}), &r->inheritedDeniedIcon,
         "Inherited"},
        {"inherits through three layers",
         chainOf({{State::Granted, false}, {State::Denied, true}, {State::Inherited, false}}), &r->inheritedDeniedIcon,
         "Inherited"},
        {"grants over a lower layer", chainOf({{State::Denied, false}, {State::Granted, false}}), &r->grantedIcon,
         "Granted"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh switch for each case keeps the icon of one chain from passing for that of the
        // next.
        PermissionStateSwitch permissionSwitch;
        permissionSwitch.setPermissionStateChain(c.chain);
        EXPECT_TRUE(shownIcon(permissionSwitch) == *c.icon);
        EXPECT_EQ(permissionSwitch.toolTip(), QString::fromLatin1(c.toolTip));
    }

    // Disabled: the denied icon, the tool tip unchanged; enabled again: back.
    PermissionStateSwitch permissionSwitch;
    permissionSwitch.setPermissionStateChain(chainOf({{State::Granted, false}}));
    // Disabling overrides the icon only. The chain keeps Granted, which is why the granted icon
    // can return below without the chain being set again.
    permissionSwitch.setEnabled(false);
    EXPECT_TRUE(shownIcon(permissionSwitch) == r->deniedIcon);
    EXPECT_EQ(permissionSwitch.toolTip(), QStringLiteral("Granted"));
    permissionSwitch.setEnabled(true);
    EXPECT_TRUE(shownIcon(permissionSwitch) == r->grantedIcon);
}

TEST(PermissionStateSwitchTest, MenuOffersTheLayersValidStates)
{
    struct Case
    {
        const char *what;
        PermissionStateChain chain;
        QList<State> offered;
    };
    // The lowest layer has nothing to inherit from, so it offers no Inherited. A restricting layer
    // may deny or inherit but not grant, and a plain upper layer offers all three. Where present,
    // the states come in the order Denied, Granted, Inherited. An empty chain still opens a menu,
    // one without actions.
    const Case cases[] = {
        {"empty chain", PermissionStateChain(), {}},
        {"one layer", chainOf({{State::Granted, false}}), {State::Denied, State::Granted}},
        {"restricting top layer", chainOf({{State::Granted, false}, {State::Inherited, true}}),
         {State::Denied, State::Inherited}},
        {"plain second layer", chainOf({{State::Granted, false}, {State::Inherited, false}}),
         {State::Denied, State::Granted, State::Inherited}},
    };
    QWidget window;
    window.resize(300, 300);
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *permissionSwitch = new PermissionStateSwitch(&window);
        permissionSwitch->setPermissionStateChain(c.chain);
        // Calling the slot directly opens the menu without pointer events, so this test does not
        // have to wait for the window to be exposed.
        permissionSwitch->onClicked();
        ASSERT_TRUE(permissionSwitch->contextMenu());
        EXPECT_EQ(offeredStates(permissionSwitch->contextMenu()), c.offered);
        // The menu must agree with the chain's own rule as well as with the list written out
        // above.
        EXPECT_EQ(offeredStates(permissionSwitch->contextMenu()), c.chain.validSelectedStates());
        for (QAction *action : permissionSwitch->contextMenu()->actions())
            EXPECT_EQ(action->text(),
                      PermissionStateSwitchContextMenu::toActionText(
                          State::fromInt(action->property("PermissionState").toInt())));
        // The window outlives the loop, so each switch is removed before the next case adds its
        // own.
        delete permissionSwitch;
    }
    EXPECT_EQ(PermissionStateSwitchContextMenu::toActionText(State::Denied), QStringLiteral("Denied"));
    EXPECT_EQ(PermissionStateSwitchContextMenu::toActionText(State::Granted), QStringLiteral("Granted"));
    EXPECT_EQ(PermissionStateSwitchContextMenu::toActionText(State::Inherited), QStringLiteral("Inherited"));
}

// Follows one choice through the switch: the click opens the menu, the triggered action changes
// the selected state in the switch's chain, changed and then editedByUser are emitted, and the
// menu goes away. The icon and tool tip wait for the owner to set a chain.
TEST(PermissionStateSwitchTest, ChoosingAStateSignalsOnceAndLeavesTheIconToTheOwner)
{
    QWidget window;
    window.resize(300, 300);
    window.show();
    auto *permissionSwitch = new PermissionStateSwitch(&window);
    permissionSwitch->setPermissionStateChain(chainOf({{State::Granted, false}}));
    // Both signals write into one list, so a single comparison covers their order and that each
    // came exactly once. Two separate spies would not show which came first.
    QList<QString> order;
    QObject::connect(permissionSwitch, &PermissionStateSwitch::changed, [&] { order.append(QStringLiteral("changed")); });
    QObject::connect(permissionSwitch, &PermissionStateSwitch::editedByUser,
                     [&] { order.append(QStringLiteral("edited")); });

    permissionSwitch->onClicked();
    ASSERT_TRUE(permissionSwitch->contextMenu());
    QAction *deny = nullptr;
    for (QAction *action : permissionSwitch->contextMenu()->actions()) {
        if (action->property("PermissionState").toInt() == State::Denied)
            deny = action;
    }
    ASSERT_TRUE(deny);
    // The signals have been delivered when trigger() returns, so the results can be checked
    // without running the event loop.
    deny->trigger();
    EXPECT_EQ(order, QList<QString>({QStringLiteral("changed"), QStringLiteral("edited")}));
    EXPECT_EQ(permissionSwitch->permissionStateChain().selectedState(), State::Denied);
    EXPECT_EQ(permissionSwitch->contextMenu(), nullptr);
    // Still the stored state on screen until the owner sets the chain.
    EXPECT_TRUE(shownIcon(*permissionSwitch) == Resources::global()->grantedIcon);
    EXPECT_EQ(permissionSwitch->toolTip(), QStringLiteral("Granted"));

    // Selecting what is selected is silent.
    order.clear();
    // Denied counts as selected here although the icon still shows Granted: the new state is
    // compared with the chain and not with what is on screen.
    permissionSwitch->onPermissionStateSelected(State::Denied);
    EXPECT_TRUE(order.isEmpty());
}

// Clicks the same switch in four conditions: normal, read-only, disabled and enabled again. The
// first and last clicks must open a menu, which shows that the two in between fail because of the
// condition and not because the click misses.
TEST(PermissionStateSwitchTest, ReadOnlyAndDisabledSwitchesIgnoreClicks)
{
    QWidget window;
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *permissionSwitch = new PermissionStateSwitch(&window);
    permissionSwitch->setPermissionStateChain(chainOf({{State::Granted, false}}));
    // A child added to a window that is already visible stays hidden until it is shown itself.
    permissionSwitch->show();
    hoverOver(permissionSwitch);
    EXPECT_EQ(permissionSwitch->cursor().shape(), Qt::PointingHandCursor);
    click(permissionSwitch);
    ASSERT_NE(permissionSwitch->contextMenu(), nullptr);
    // The checks below expect no menu after a blocked click, so the one just opened has to go
    // first. They also rely on contextMenu() returning null once its menu has been deleted.
    delete permissionSwitch->contextMenu();

    permissionSwitch->setReadOnly(true);
    EXPECT_TRUE(permissionSwitch->isReadOnly());
    // The cursor has to change at once, without the pointer entering the switch again.
    EXPECT_EQ(permissionSwitch->cursor().shape(), Qt::ArrowCursor);
    click(permissionSwitch);
    EXPECT_EQ(permissionSwitch->contextMenu(), nullptr);

    // Read-only is lifted before disabling, so that the next click is blocked by the disabled
    // state alone.
    permissionSwitch->setReadOnly(false);
    permissionSwitch->setEnabled(false);
    click(permissionSwitch);
    EXPECT_EQ(permissionSwitch->contextMenu(), nullptr);

    permissionSwitch->setEnabled(true);
    click(permissionSwitch);
    EXPECT_NE(permissionSwitch->contextMenu(), nullptr);
}

TEST(PermissionStateSwitchTest, OpenMenuFollowsNewChainsAndIsNeverDoubled)
{
    QWidget window;
    window.resize(300, 300);
    window.show();
    auto *permissionSwitch = new PermissionStateSwitch(&window);
    permissionSwitch->setPermissionStateChain(chainOf({{State::Granted, false}}));
    permissionSwitch->onClicked();
    // The guarded pointer turns null when the menu is deleted, so it can be tested later without
    // touching a dead object.
    QPointer<PermissionStateSwitchContextMenu> first = permissionSwitch->contextMenu();
    ASSERT_TRUE(first);
    // The open menu is refilled in place: the same object that offered Denied and Granted now
    // offers Denied and Inherited, since the new top layer is restricting.
    permissionSwitch->setPermissionStateChain(chainOf({{State::Granted, false}, {State::Inherited, true}}));
    EXPECT_EQ(offeredStates(first), QList<State>({State::Denied, State::Inherited}));

    // A second click replaces the open menu. The first one must be gone as soon as the call
    // returns, leaving a single menu in the window.
    permissionSwitch->onClicked();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(window.findChildren<PermissionStateSwitchContextMenu *>().size(), 1);

    // Setting an equal chain is no change.
    QSignalSpy changed(permissionSwitch, &PermissionStateSwitch::changed);
    permissionSwitch->setPermissionStateChain(chainOf({{State::Granted, false}, {State::Inherited, true}}));
    EXPECT_EQ(changed.count(), 0);
}

// The basic level, then the level being edited, each key's state from the table.
RoomPermissionsChain roomChain(const RoomPermissions &basic, const RoomPermissions &top)
{
    // The order matters, as the layer appended last is the edited one. Neither layer is
    // restricting, so the top one may hold any state.
    RoomPermissionsChain chain;
    chain.append(basic, false);
    chain.append(top, false);
    return chain;
}

// Some permissions are useless without another one, and their switches are disabled while that
// other one is not granted. Each case changes one basic permission and lists the switches that
// must be disabled; every other switch must stay enabled.
TEST(RoomPermissionLevelTest, DependentSwitchesFollowWhatTheyBuildOn)
{
    QWidget host;
    // One level serves all the cases, so switches disabled by one chain must also become enabled
    // again with the next.
    RoomPermissionLevel level(&host);
    struct Case
    {
        const char *what;
        std::initializer_list<std::pair<Key::Value, State::Value>> basic;
        std::initializer_list<Key::Value> disabled;
    };
    // Denying posting in the main thread disables five switches, among them creating issues and
    // meetings; denying it in discussions disables only the three discussion ones. Denying editing
    // disables just the attaching of files in the same place. Intercom takes recording meetings
    // with it. In the last case the lowest layer inherits, with nothing below it to grant, so it
    // acts like a denial.
    const Case cases[] = {
        {"everything granted", {}, {}},
        {"main thread posting denied",
         {{Key::CanSendTextMessagesInMainThread, State::Denied}},
         {Key::CanEditOrDeleteOwnTextMessagesInMainThread, Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
          Key::CanSendFilesIntoRoomInMainThread, Key::CanCreateIssues, Key::CanCreateMeetings}},
        {"main thread editing denied",
         {{Key::CanEditOrDeleteOwnTextMessagesInMainThread, State::Denied}},
         {Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
        {"discussion posting denied",
         {{Key::CanSendTextMessagesInDiscussion, State::Denied}},
         {Key::CanEditOrDeleteOwnTextMessagesInDiscussion, Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
          Key::CanSendFilesIntoRoomInDiscussion}},
        {"discussion editing denied",
         {{Key::CanEditOrDeleteOwnTextMessagesInDiscussion, State::Denied}},
         {Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
        {"intercom denied",
         {{Key::CanUseIntercom, State::Denied}},
         {Key::CanIntercomListen, Key::CanIntercomTalk, Key::CanIntercomWatchVideo, Key::CanIntercomStreamVideo,
          Key::CanRecordMeetings}},
        {"inherited counts as not granted",
         {{Key::CanUseIntercom, State::Inherited}},
         {Key::CanIntercomListen, Key::CanIntercomTalk, Key::CanIntercomWatchVideo, Key::CanIntercomStreamVideo,
          Key::CanRecordMeetings}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from everything granted leaves the states listed in the case as the only reason
        // for a disabled switch.
        RoomPermissions basic = RoomPermissions::allGranted();
        for (const auto &[key, state] : c.basic)
            basic.setState(key, state);
        // The top layer is left at its defaults, which must let the basic layer through for the
        // outcome to depend on the case.
        level.setRoomPermissionsChain(roomChain(basic, RoomPermissions()));
        for (int key = 1; key <= Key::Count; ++key) {
            // Checks both directions for each key, so a switch disabled by mistake fails as surely
            // as one left enabled. The key number is printed on failure.
            const bool isDisabled = std::find(c.disabled.begin(), c.disabled.end(), Key::Value(key)) != c.disabled.end();
            EXPECT_EQ(level.find(Key::Value(key))->isEnabled(), !isDisabled) << key;
        }
    }
    EXPECT_EQ(level.find(Key::Value(0)), nullptr);
    EXPECT_EQ(level.find(Key::Value(26)), nullptr);
    EXPECT_EQ(level.allPermissionStateSwitches().size(), Key::Count);
    // The list does not follow the key numbers: the switch for sending files stands third, though
    // the title table has that permission at 7.
    EXPECT_EQ(level.allPermissionStateSwitches().at(2), level.find(Key::CanSendFilesIntoRoomInMainThread));
    // The switches are children of the host widget and not of the level that creates them, so the
    // host's lifetime bounds theirs.
    EXPECT_EQ(level.find(Key::CanShareScreen)->parent(), &host);
}

TEST(RoomPermissionLevelTest, AnEditReportsOnceAndReadsBackTheTopLayer)
{
    QWidget host;
    host.resize(300, 300);
    host.show();
    RoomPermissionLevel level(&host);
    RoomPermissions top;
    top.setState(Key::CanShareScreen, State::Denied);
    level.setRoomPermissionsChain(roomChain(RoomPermissions::allGranted(), top));
    QSignalSpy edited(&level, &RoomPermissionLevel::editedByUser);
    // A chain set by the owner is no edit.
    level.setRoomPermissionsChain(roomChain(RoomPermissions::allDenied(), top));
    EXPECT_EQ(edited.count(), 0);

    PermissionStateSwitch *files = level.find(Key::CanSendFilesIntoRoomInMainThread);
    // Grants the basic layer again, because with everything denied the switch for sending files
    // would be disabled. The spy is already counting, so the total of 1 below also shows that this
    // call was silent.
    level.setRoomPermissionsChain(roomChain(RoomPermissions::allGranted(), top));
    files->onPermissionStateSelected(State::Denied);
    EXPECT_EQ(edited.count(), 1);
    // The expected result is the top layer plus the one edit. Sharing the screen stays Denied, and
    // none of the states granted in the basic layer may leak into what is read back.
    RoomPermissions expected = top;
    expected.setState(Key::CanSendFilesIntoRoomInMainThread, State::Denied);
    EXPECT_EQ(level.toRoomPermissions(), expected);

    level.setReadOnly(true);
    for (PermissionStateSwitch *permissionSwitch : level.allPermissionStateSwitches())
        EXPECT_TRUE(permissionSwitch->isReadOnly());
}

TEST(GlobalPermissionLevelTest, SwitchesPerKeyEditsAndReadBack)
{
    GlobalPermissionLevel level;
    EXPECT_EQ(level.find(GlobalPermissionKey::Value(0)), nullptr);
    EXPECT_EQ(level.find(GlobalPermissionKey::Value(8)), nullptr);
    ASSERT_EQ(level.allPermissionStateSwitches().size(), GlobalPermissionKey::Count);
    // Here index 3 matches key 4, whose title is "Change own password".
    EXPECT_EQ(level.allPermissionStateSwitches().at(3), level.find(GlobalPermissionKey::CanChangePassword));

    GlobalPermissionsChain chain;
    GlobalPermissions personal;
    personal.setState(GlobalPermissionKey::CanCreatePublicRoom, State::Denied);
    // The granted layer goes in first and the personal one last, so the personal one is the layer
    // that is edited and read back.
    chain.append(GlobalPermissions::allGranted());
    chain.append(personal);
    level.setGlobalPermissionsChain(chain);
    EXPECT_EQ(level.toGlobalPermissions(), personal);
    EXPECT_EQ(level.find(GlobalPermissionKey::CanCreatePublicRoom)->permissionStateChain().selectedState(),
              State::Denied);

    QSignalSpy edited(&level, &GlobalPermissionLevel::editedByUser);
    level.find(GlobalPermissionKey::UiCanSeeTaskBoard)->onPermissionStateSelected(State::Denied);
    EXPECT_EQ(edited.count(), 1);
    // The edit adds to the earlier denial of creating public rooms and does not replace it, so
    // both must be present in the result.
    personal.setState(GlobalPermissionKey::UiCanSeeTaskBoard, State::Denied);
    EXPECT_EQ(level.toGlobalPermissions(), personal);
}

TEST(FitTextBrowserTest, HeightFollowsTheTextAndLinksTakeThePalettesColour)
{
    FitTextBrowser browser;
    browser.setHtml(QStringLiteral("Configure permissions for a <a href='#'>specific group chat room</a> and more words "
                                   "that wrap onto further lines when the view is narrow"));
    // Qt applies a document's default style sheet only to HTML that is set after it. This looks at
    // the sheet itself, not at the drawn text.
    EXPECT_TRUE(browser.document()->defaultStyleSheet().contains(MPalette::instance(&browser)->link().name()));
    browser.show();
    browser.resize(600, 50);
    // Lets pending layout work finish, so that the size hint reflects the new width. The height
    // passed to resize() is 50 both times, leaving the width as the only difference: 600 against
    // 120.
    QApplication::processEvents();
    const int wide = browser.sizeHint().height();
    browser.resize(120, 50);
    QApplication::processEvents();
    const int narrow = browser.sizeHint().height();
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, wide);
    // With the minimum equal to the hint, a layout cannot squeeze the browser below the height of
    // its text.
    EXPECT_EQ(browser.minimumSizeHint(), browser.sizeHint());
    // With both off, a clicked link is only reported by a signal and the browser does not navigate
    // by itself.
    EXPECT_FALSE(browser.openLinks());
    EXPECT_FALSE(browser.openExternalLinks());
}

} // namespace
