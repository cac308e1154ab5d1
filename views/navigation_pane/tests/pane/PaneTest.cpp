/*
 * Exercises the navigation pane as a whole and its surroundings: the room history and its watcher,
 * the back and forward buttons, the tool bar, the options page, the user's own pane and the stored
 * configuration. Much of the state goes through the profile, where the current room and the room
 * history share one config object. Changes to it reach the widgets through the event loop, so the
 * helpers process events after writing. Mouse and hover input is made by hand and sent straight to
 * the widgets.
 */
#include "../fixtures/NavigationFixture.h"

#include "NavigationHistory.h"
#include "NavigationHistoryRoomEntry.h"
#include "NavigationPane.h"
#include "OverallMenuMaker.h"
#include "impl/UserContextMenu.h"
#include "impl/UserMenuPane.h"
#include "UserPictureWidget.h"
#include "OptionsWidget.h"
#include "image/PainterUtil.h"
#include "widgets/carousel/CarouselWidget.h"
#include "impl/MyUserPane.h"
#include "impl/MyPresenceStatusButton.h"
#include "impl/NavigationHistoryWidget.h"
#include "impl/NavigationPaneImpl.h"
#include "impl/NavigationPaneOptionsPage.h"
#include "impl/NavigationPaneToolBar.h"
#include "impl/RoomHistoryWatcher.h"
#include "impl/RoomItemWidget.h"
#include "MasterIntercomState.h"
#include "RoomPool.h"
#include "config_sections/GeneralConfig.h"
#include "widgets/mmenu/MMenu.h"
#include "impl/RoomHistoryWidget.h"
#include "impl/RoomHistoryWidgetList.h"
#include "impl/ShowRoomHistoryButton.h"
#include "impl/item_list_widget/RoomsPileWidget.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace navigation_pane_impl;

namespace navigation_test {
namespace {

// Twelve rooms exist before each test, two more than the ten entries the room history keeps, so
// that its limit can be reached.
class PaneTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        for (qint64 id = 1; id <= 12; ++id)
            addPublicRoom(id, QStringLiteral("Room %1").arg(id));
    }

    QList<qint64> history() const { return MainWidgetUiConfig::getFrom(profile()).m_roomHistory; }
    qint64 currentRoom() const { return MainWidgetUiConfig::getFrom(profile()).m_currentRoomId; }

    void setHistory(const QList<qint64> &ids)
    {
        // The stored config is loaded first and only the history replaced, so the current room
        // kept in the same object is not lost.
        MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(profile());
        config.m_roomHistory = ids;
        config.saveTo(profile());
        testkit::processEventsFor(20);
    }

    // Shows the rooms one after the other, letting each change reach the watcher.
    void showRooms(const QList<qint64> &ids)
    {
        for (qint64 id : ids) {
            setCurrentRoom(id);
            // Without this pause several changes would fall into one turn of the event loop and
            // the watcher could miss the rooms in between.
            testkit::processEventsFor(20);
        }
    }
};

// A room enters the history when it is left, not when it is shown. Leaving it again moves its
// entry to the front instead of adding a second one: with {3, 2, 1} stored, going from 1 to 2
// gives {1, 3, 2}. The steps build on each other, so their order matters.
TEST_F(PaneTest, TheHistoryRecordsTheRoomsLeftNewestFirst)
{
    RoomHistoryWatcher watcher(context(), nullptr);
    struct Step
    {
        QList<qint64> shown;
        QList<qint64> expected;
    };
    const Step steps[] = {
        {{1, 2, 3}, {2, 1}},
        {{1}, {3, 2, 1}},  // the room shown now stays in the list
        {{2}, {1, 3, 2}},
        {{-1, 1}, {2, 1, 3}}, // leaving for no room records it; coming back adds nothing
        {{2}, {1, 2, 3}},
    };
    for (const Step &step : steps) {
        showRooms(step.shown);
        EXPECT_EQ(history(), step.expected);
    }
    // Leaving 2 and then 4 to 12 puts ten rooms in front, and the older entries 1 and 3 drop off
    // the end.
    showRooms({4, 5, 6, 7, 8, 9, 10, 11, 12, 1});
    EXPECT_EQ(history(), QList<qint64>({12, 11, 10, 9, 8, 7, 6, 5, 4, 2}));
}

// The history is {1} when room 1 is left for the second time, so saving it again would change
// nothing and only cause another profile update.
TEST_F(PaneTest, LeavingTheFirstEntryAgainSavesNothing)
{
    RoomHistoryWatcher watcher(context(), nullptr);
    showRooms({1, -1});
    ASSERT_EQ(history(), QList<qint64>({1}));
    // Connected after the first steps, so their updates are not counted.
    QSignalSpy updates(profile(), &Profile::profileUpdated);
    showRooms({1});
    const int afterShowing = updates.count();
    showRooms({2});
    // Gives a superfluous save the time to arrive and be counted.
    testkit::processEventsFor(20);
    // Only the current room's own change: the history already starts with the room left.
    EXPECT_EQ(updates.count(), afterShowing + 1);
    EXPECT_EQ(history(), QList<qint64>({1}));
}

// History and current room are saved in the same config object. If the history were written from a
// copy taken when 2 was current, room 3 would be replaced by 2 again.
TEST_F(PaneTest, TwoRoomChangesInOneTurnKeepTheLastCurrentRoom)
{
    RoomHistoryWatcher watcher(context(), nullptr);
    showRooms({1});
    // No events are processed between the two calls, which puts both changes into one turn.
    setCurrentRoom(2);
    setCurrentRoom(3);
    testkit::processEventsFor(50);
    EXPECT_EQ(currentRoom(), 3);
    ASSERT_FALSE(history().isEmpty());
    // Both outcomes are accepted: the watcher may have noticed the short stay in room 2 or gone
    // from 1 to 3 directly.
    EXPECT_TRUE(history().first() == 2 || history().first() == 1);
    EXPECT_TRUE(history().contains(1));
}

TEST_F(PaneTest, GoneRoomsLeaveTheHistoryAndTheButtonFollows)
{
    // Two entries are stored, but neither names a room, so the button has to look at the rooms and
    // not at the length of the list.
    setHistory({-1, -1});
    ShowRoomHistoryButton button(context(), nullptr);
    EXPECT_FALSE(button.isEnabled());

    RoomHistoryWatcher watcher(context(), nullptr);
    setHistory({5, -1, 99});
    // Refreshed at construction and on deletions only.
    engine()->roomEngine()->deleteRoomByRoomId(6);
    testkit::processEventsFor(20);
    // Room 6 was not in the list. Its deletion merely triggers the refresh, which drops -1 and the
    // unknown 99.
    EXPECT_EQ(history(), QList<qint64>({5}));
    EXPECT_TRUE(button.isEnabled());
    engine()->roomEngine()->deleteRoomByRoomId(5);
    testkit::processEventsFor(20);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(button.isEnabled());
}

// The list shows the stored ids as they are, including the repeated 3, and leaves out those
// without a room. It also rebuilds its rows when the stored history changes.
TEST_F(PaneTest, RecentRoomsListFollowsTheStoredOrderAndAChoiceSwitchesTheRoom)
{
    setHistory({3, -1, 1, 3, 99});
    testkit::LogCapture log;
    // Created on the heap because the list is expected to go away by itself after a choice.
    auto *list = new RoomHistoryWidgetList(context(), alice->mainWidget());
    QList<qint64> rows;
    for (RoomHistoryWidget *row : list->rows())
        rows << row->roomId();
    EXPECT_EQ(rows, QList<qint64>({3, 1, 3}));
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=99.")));

    setHistory({2});
    ASSERT_EQ(list->rows().size(), 1);
    // The QPointer turns null once the list is destroyed, which happens some time after the click,
    // hence the wait.
    QPointer<RoomHistoryWidgetList> guard(list);
    list->onRoomHistoryWidgetClicked(list->rows().first());
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(currentRoom(), 2);
}

// Entries are pushed oldest first, and going back starts with the newest one: first message 500 in
// room 1, then the discussion of 501 in room 2. Pushing or clearing entries must update the
// buttons without asking for a room to be shown.
TEST_F(PaneTest, NavigationHistoryButtonsMoveAndShowTheEntry)
{
    // The last argument of message 502 makes it a comment on 501, so that 501 has a discussion to
    // open.
    addMessages({message(500, 1, BobId, QStringLiteral("one"), 2000), message(501, 2, BobId, QStringLiteral("two"), 2000),
                 message(502, 2, BobId, QStringLiteral("comment"), 2100, 501)});
    NavigationHistoryWidget widget(context(), nullptr);
    EXPECT_FALSE(widget.backButton()->isEnabled());
    EXPECT_FALSE(widget.forwardButton()->isEnabled());

    QList<ShowRoomWidgetSpec> shown;
    QObject::connect(context(), &ViewContext::showRoomWidgetRequested, &widget,
                     [&](const ShowRoomWidgetSpec &spec) { shown << spec; });
    NavigationHistory *history = model()->navigationHistory();
    history->push(NavigationHistoryRoomEntry::createForRoomDiscussion(2, 501, 501, 7));
    history->push(NavigationHistoryRoomEntry::createForRoom(1, 500, 30));
    // Adding an entry only updates the buttons.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(widget.backButton()->isEnabled());
    EXPECT_FALSE(widget.forwardButton()->isEnabled());

    // The newest entry first, at its recorded position.
    testkit::leftClick(widget.backButton());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).m_textMessageIdToScrollTo, 500);
    EXPECT_EQ(shown.at(0).m_textMessageToScrollToVerticalMargin, 30);
    EXPECT_FALSE(shown.at(0).m_isOpenDiscussionIfPossibleRequired);

    // A discussion entry opens the discussion at its top, then scrolls to the message.
    shown.clear();
    testkit::leftClick(widget.backButton());
    // One click sends two requests whose order matters, since the discussion must be open before
    // its message can be scrolled to.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(shown.at(0).m_positionToOpenDiscussionAt, OpenDiscussionPosition::Top);
    EXPECT_EQ(shown.at(1).m_textMessageIdToScrollTo, 501);
    EXPECT_EQ(shown.at(1).m_textMessageToScrollToVerticalMargin, 7);
    EXPECT_TRUE(shown.at(1).m_isTextMessageToScrollToVerticalMarginFixed);
    // Going back a second time leaves the entry of room 1 ahead, so there is now something to go
    // forward to.
    EXPECT_TRUE(widget.forwardButton()->isEnabled());

    shown.clear();
    history->clear();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(widget.backButton()->isEnabled());
    EXPECT_FALSE(widget.forwardButton()->isEnabled());
}

// The widget itself is never shown, so isVisible() would be false in each case. isHidden() tells
// whether the button was hidden explicitly.
TEST_F(PaneTest, TheForwardButtonIsHiddenInTheSplitScheme)
{
    for (const auto &[scheme, visible] : {std::pair{UiSchemeType::Single, true}, std::pair{UiSchemeType::Split, false},
                                          std::pair{UiSchemeType::Carousel, true}}) {
        // The handler has to be in place before the widget is built. The init capture copies the
        // value because a structured binding cannot be captured directly before C++20.
        const auto connection = QObject::connect(context(), &ViewContext::uiSchemeTypeRequested, context(),
                                                 [s = scheme](UiSchemeType *out) { *out = s; });
        NavigationHistoryWidget widget(context(), nullptr);
        EXPECT_EQ(!widget.forwardButton()->isHidden(), visible) << int(scheme);
        // Otherwise the handler of the previous scheme would still answer in the next round.
        QObject::disconnect(connection);
    }
}

// Goes through one assembled pane: its geometry and painting, the presence button while offline,
// and the search box of the tool bar.
TEST_F(PaneTest, ThePaneComposesItsPartsAndDrawsItsRightEdge)
{
    std::unique_ptr<NavigationPane> pane(NavigationPane::createImpl(context(), nullptr));
    auto *impl = static_cast<NavigationPaneImpl *>(pane.get());
    ASSERT_NE(impl->myUserPane(), nullptr);
    EXPECT_EQ(impl->myUserPane()->parentWidget(), pane.get());
    pane->resize(280, 600);
    pane->show();
    testkit::processEventsFor(20);
    // QRect::right() is the last column inside the rectangle. In a pane 280 wide the list ends at
    // column 278, which leaves column 279 for the edge line.
    EXPECT_EQ(impl->roomList()->geometry().right(), pane->width() - 2);
    const QImage image = pane->grab().toImage();
    // Compares the last column with the one next to it, so a missing edge line would give equal
    // colours.
    const QColor edge = image.pixelColor(image.width() - 1, image.height() / 2);
    const QColor inside = image.pixelColor(image.width() - 1 - 1, image.height() - 2);
    EXPECT_NE(edge, inside);

    // Offline: the presence button names the connection state; a click asks for the login.
    MyPresenceStatusButton *presence = impl->myUserPane()->presenceStatusButton();
    EXPECT_EQ(presence->label()->text(), QStringLiteral("Offline"));
    QSignalSpy loginRequests(context(), &ViewContext::showLoginDialogRequested);
    presence->onClicked();
    EXPECT_EQ(loginRequests.count(), 1);

    // Ctrl+F's button opens the search box under the row; closing the box unchecks it.
    NavigationPaneToolBar *toolBar = impl->toolBar();
    toolBar->searchButton()->setChecked(true);
    ASSERT_NE(toolBar->searchWidget(), nullptr);
    EXPECT_EQ(toolBar->searchButton()->shortcut(), QKeySequence(QKeySequence::Find));
    // Deleting the box stands for the user closing it, and the button has to follow. Unchecking
    // the button works in the other direction and removes the box.
    delete toolBar->searchWidget();
    EXPECT_FALSE(toolBar->searchButton()->isChecked());
    EXPECT_EQ(toolBar->searchWidget(), nullptr);
    toolBar->searchButton()->setChecked(true);
    toolBar->searchButton()->setChecked(false);
    EXPECT_EQ(toolBar->searchWidget(), nullptr);
}

// Group section and scroll position are set to values other than their defaults, so the test
// notices if the page saves a fresh config over the stored one.
TEST_F(PaneTest, TheOptionsPageEditsTheDisplayModeOnly)
{
    NavigationPaneConfig stored = NavigationPaneConfig::getFrom(profile());
    stored.m_isGroupSectionExpanded = false;
    stored.m_roomListScrollBarValue = 120;
    stored.saveTo(profile());

    auto *options = new OptionsWidget(profile());
    auto *page = static_cast<NavigationPaneOptionsPage *>(NavigationPane::createOptionsPage(options));
    options->addOptionsPage(page);
    page->load(false);
    EXPECT_TRUE(page->normalListButton()->isChecked());
    EXPECT_FALSE(page->compactListButton()->isChecked());

    page->compactListButton()->setChecked(true);
    // The two buttons exclude each other: checking one unchecks the other.
    EXPECT_FALSE(page->normalListButton()->isChecked());
    page->save();
    const NavigationPaneConfig &saved = NavigationPaneConfig::getFrom(profile());
    EXPECT_TRUE(saved.m_isRoomListInCompactMode);
    EXPECT_FALSE(saved.m_isGroupSectionExpanded);
    EXPECT_EQ(saved.m_roomListScrollBarValue, 120);

    // With true the page shows the defaults, so the normal list is selected even though compact
    // mode has just been saved.
    page->load(true);
    EXPECT_TRUE(page->normalListButton()->isChecked());
    // The page was created with options as its parent and is deleted along with it.
    delete options;
}

// Room 7 is never made the current room, so the tint must come from talking in whichever room it
// happens.
TEST_F(PaneTest, MyPaneTurnsRedWhileTalkingToAnyRoom)
{
    MyUserPane pane(context(), nullptr);
    const QColor plain = MPalette::instance(&pane)->bg(2);
    EXPECT_EQ(pane.fillColor(), plain);
    MasterIntercomState talking;
    talking.setTalkEnabled(true);
    model()->roomPool()->getOrCreateCRoom(7)->setMasterIntercomState(talking);
    const QColor tinted = pane.fillColor();
    EXPECT_NE(tinted, plain);
    // These are "not less red" and "not more green" checks, which still hold if a channel of the
    // plain colour is already at its limit.
    EXPECT_GT(tinted.red(), plain.red() - 1);
    EXPECT_LT(tinted.green(), plain.green() + 1);
    model()->roomPool()->getOrCreateCRoom(7)->setMasterIntercomState(MasterIntercomState());
    EXPECT_EQ(pane.fillColor(), plain);
}

// With the Split view mode a room opens when the button is released, otherwise on the press. The
// count after the release is 1 in each mode, so a room opened on the press is not opened a second
// time.
TEST_F(PaneTest, ARoomOpensOnPressExceptInTheSplitViewMode)
{
    for (const auto &[mode, onPress] : {std::pair{ViewMode::Single, true}, std::pair{ViewMode::Split, false},
                                        std::pair{ViewMode::Mobile, true}}) {
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_viewMode = mode;
        // The mode is written to the global config before the item is built, so the item finds it
        // from the start.
        general.saveTo(ApplicationConfig::global());
        RoomItemWidget item(1, context(), nullptr);
        item.resize(280, 64);
        item.show();
        QSignalSpy shown(context(), &ViewContext::showRoomWidgetRequested);
        const QPointF at(20, 20);
        // A real mouse would enter the item before pressing, so the made-up sequence begins with
        // the hover event as well.
        QHoverEvent enter(QEvent::HoverEnter, at, item.mapToGlobal(at), at);
        QApplication::sendEvent(&item, &enter);
        QMouseEvent press(QEvent::MouseButtonPress, at, item.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&item, &press);
        EXPECT_EQ(shown.count(), onPress ? 1 : 0) << int(mode);
        QMouseEvent release(QEvent::MouseButtonRelease, at, item.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&item, &release);
        EXPECT_EQ(shown.count(), 1) << int(mode);
    }
}

// The event is handled before sendEvent() returns. The menu must then still exist as a child of
// the list, or findChild() would not find it.
TEST_F(PaneTest, TheRoomListOffersTheCreationActions)
{
    RoomsPileWidget list(context(), nullptr);
    list.resize(280, 400);
    list.show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 390), list.mapToGlobal(QPoint(10, 390)));
    QApplication::sendEvent(&list, &event);
    MMenu *menu = list.findChild<MMenu *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 2);
}

// A left click on the own picture opens the menu pane, a right click the context menu. Both are
// looked up among all widgets of the application, and polled for, since they need not exist when
// the click returns.
TEST_F(PaneTest, MyPictureOpensMyMenuPaneOrMyContextMenu)
{
    OverallMenuMaker menuMaker(context(), nullptr);
    // The context needs a menu maker for the picture to open anything here.
    context()->init(coreActions, &menuMaker);
    alice->mainWindow()->show();
    MyUserPane pane(context(), alice->mainWidget());
    pane.show();
    testkit::leftClick(pane.pictureWidget());
    EXPECT_TRUE(testkit::waitUntil([] {
        for (QWidget *widget : QApplication::allWidgets())
            if (qobject_cast<overall_menu_maker_impl::UserMenuPane *>(widget))
                return true;
        return false;
    }));

    const QPointF at(5, 5);
    QHoverEvent enter(QEvent::HoverEnter, at, pane.pictureWidget()->mapToGlobal(at), at);
    QApplication::sendEvent(pane.pictureWidget(), &enter);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // buttons() describes the state after the event, so the right button is included for the
        // press and no longer for the release.
        QMouseEvent event(type, at, pane.pictureWidget()->mapToGlobal(at), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane.pictureWidget(), &event);
    }
    EXPECT_TRUE(testkit::waitUntil([] {
        for (QWidget *widget : QApplication::allWidgets())
            if (qobject_cast<overall_menu_maker_impl::UserContextMenu *>(widget))
                return true;
        return false;
    }));
    // The menu maker is a local object, so the context must let go of it before the test ends and
    // destroys it.
    context()->init(coreActions, nullptr);
}

// The tool bar decides by its ancestors: the first one has no parent, the second sits on a page
// inside a CarouselWidget. The scheme is the same for both.
TEST_F(PaneTest, InTheCarouselSchemeTheHistoryButtonsShowOnlyInsideTheCarousel)
{
    QObject::connect(context(), &ViewContext::uiSchemeTypeRequested, context(),
                     [](UiSchemeType *out) { *out = UiSchemeType::Carousel; });
    NavigationPaneToolBar outside(context(), nullptr);
    EXPECT_TRUE(outside.navigationHistoryWidget()->isHidden());
    CarouselWidget carousel;
    QWidget page(&carousel);
    auto *inside = new NavigationPaneToolBar(context(), &page);
    EXPECT_FALSE(inside->navigationHistoryWidget()->isHidden());
}

// The group section used to be stored as m_isMeetingSectionExpanded. That key is still read when
// the current one is missing, the current one wins when both are present, and neither means
// expanded. Saving writes the current key only.
TEST(NavigationPaneConfigTest, ReadsTheGroupSectionUnderItsFormerName)
{
    struct Case
    {
        QList<std::pair<const char *, const char *>> stored;
        bool group;
    };
    const Case cases[] = {
        {{}, true},
        {{{"m_isMeetingSectionExpanded", "FALSE"}}, false},
        {{{"m_isMeetingSectionExpanded", "FALSE"}, {"m_isGroupSectionExpanded", "TRUE"}}, true},
        {{{"m_isMeetingSectionExpanded", "TRUE"}, {"m_isGroupSectionExpanded", "FALSE"}}, false},
    };
    for (const Case &c : cases) {
        Opts opts;
        for (const auto &[key, value] : c.stored)
            opts.putString(QString::fromLatin1(key), QString::fromLatin1(value));
        NavigationPaneConfig config;
        config.fromOpts(opts);
        EXPECT_EQ(config.m_isGroupSectionExpanded, c.group);
        const Opts written = config.toOpts();
        EXPECT_EQ(written.getString(QStringLiteral("m_isGroupSectionExpanded"), QString()),
                  c.group ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        // The fallback value comes back only if the key was not written at all.
        EXPECT_EQ(written.getString(QStringLiteral("m_isMeetingSectionExpanded"), QStringLiteral("absent")),
                  QStringLiteral("absent"));
    }

    const NavigationPaneConfig defaults;
    EXPECT_TRUE(defaults.m_isPinnedSectionExpanded);
    EXPECT_TRUE(defaults.m_isPrivateSectionExpanded);
    EXPECT_FALSE(defaults.m_isArchivedSectionExpanded);
    EXPECT_EQ(defaults.m_roomListScrollBarValue, 0);
    EXPECT_FALSE(defaults.m_isRoomListInCompactMode);
    // The scroll position takes part in the comparison, so a config that differs in nothing else
    // still counts as changed.
    NavigationPaneConfig scrolled;
    scrolled.m_roomListScrollBarValue = 1;
    EXPECT_FALSE(scrolled == defaults);
}

} // namespace
} // namespace navigation_test
