// The room tool bar over a local profile: the discussion title, the intercom line and
// the side-bar action.
#include "CallButton.h"
#include "IntercomToolBar.h"
#include "RoomDisplayNameLabel.h"
#include "RoomPictureWidget.h"
#include "RoomToolBar.h"
#include "ShareScreenAction.h"
#include "ServerPropertyEngine.h"
#include "ToggleIntercomToolBarButton.h"
#include "impl/RoomToolBarImpl.h"
#include "impl/ToggleRoomSideBarAction.h"

#include "RoomPool.h"
#include "call/CallPeers.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/carousel/CarouselWidget.h"

#include "testkit/LocalRoomsFixture.h"

#include <QLayout>

#include <memory>

namespace {

using room_tool_bar_impl::RoomToolBarImpl;

constexpr qint64 TeamRoomId = 7;
constexpr qint64 TopMessageId = 70;

// Every test starts with a public room and one message from Bob in it, which serves as the top
// message of a discussion. The tests change the model, the permissions or the profile directly and
// then run the event loop so that the tool bar can follow.
class RoomToolBarTest : public testkit::LocalRoomsFixture
{
protected:
    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        addPublicRoom(TeamRoomId, QStringLiteral("Team"));
        addMessages({message(TopMessageId, TeamRoomId, BobId, QStringLiteral("Release plan"), 2000)});
    }

    // Without a parent the caller owns the tool bar and has to delete it; with one, the parent
    // does.
    RoomToolBarImpl *createToolBar(QWidget *parent = nullptr)
    {
        auto *bar = static_cast<RoomToolBarImpl *>(RoomToolBar::createImpl(TeamRoomId, context(), parent));
        bar->resize(700, bar->sizeHint().height());
        return bar;
    }

    // Changing these peers directly stands for a real call; the tool bar hears of it through the
    // model's event.
    CallPeers *peers() const { return model()->roomPool()->getOrCreateCRoom(TeamRoomId)->callPeers(); }

    // Expected heights go through the widget's own scale, so the tests hold on screens of any
    // density.
    static int dipY(const QWidget *widget, int dip) { return DpiInfo(widget).dipToLogicalY(dip); }
};

TEST_F(RoomToolBarTest, ButtonsStandFromLeftToRightInTheirOrder)
{
    std::unique_ptr<RoomToolBarImpl> bar(createToolBar());
    bar->show();
    testkit::processEventsFor(1);
    ASSERT_TRUE(bar->intercomButton());
    ASSERT_TRUE(bar->sideBarButton());
    // All these widgets are direct children of the strip, so their x values share one origin and
    // can be compared.
    EXPECT_LT(bar->roomPictureWidget()->x(), bar->roomDisplayNameLabel()->x());
    EXPECT_LT(bar->roomDisplayNameLabel()->x(), bar->intercomButton()->x());
    EXPECT_LT(bar->intercomButton()->x(), bar->callButton()->x());
    EXPECT_LT(bar->callButton()->x(), bar->sideBarButton()->x());
}

TEST_F(RoomToolBarTest, TheShareScreenButtonFollowsTheCallButtonInTheRoundStyle)
{
    std::unique_ptr<RoomToolBarImpl> bar(createToolBar());
    bar->show();
    testkit::processEventsFor(1);
    MButton *button = bar->shareScreenButton();
    ASSERT_TRUE(button);
    // The same object is expected, not an equal one: the action is shared per room and context.
    EXPECT_EQ(button->action(), ShareScreenAction::instance(TeamRoomId, context()));
    EXPECT_EQ(button->buttonStyle(), static_cast<const MButtonStyleBase *>(MButtonStyleRound::global()));

    // Its place in the row does not depend on whether the permission shows it.
    QLayout *row = bar->layout();
    // Off the line the strip's layout is the row itself. With an intercom tool bar it would be a
    // column around the row, and indexOf(), which does not look into nested layouts, would return
    // -1.
    ASSERT_TRUE(row);
    const int call = row->indexOf(bar->callButton());
    const int share = row->indexOf(button);
    const int sideBar = row->indexOf(bar->sideBarButton());
    // Rules out -1 for the call button; the two comparisons below then rule it out for the others.
    ASSERT_GE(call, 0);
    EXPECT_GT(share, call);
    EXPECT_GT(sideBar, share);
    // The call button is item 7 and the share-screen button item 9, so the loop checks item 8, the
    // spacing between them.
    for (int i = call + 1; i < share; ++i)
        EXPECT_TRUE(row->itemAt(i)->spacerItem()) << "only spacing between the call and share-screen buttons";
}

// Runs main thread, discussion, main thread again, once in a widget of its own and once as a
// carousel page. Only the back button on the main thread differs between the two.
TEST_F(RoomToolBarTest, ADiscussionShowsItsTopMessageAndTheBackButtonUntilTheMainThreadReturns)
{
    struct Case
    {
        const char *name;
        bool underCarousel;
        bool backButtonOnMainThread;
    };
    for (const Case &c : {Case{"own room widget", false, false}, Case{"carousel page", true, true}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CarouselWidget> carousel(c.underCarousel ? new CarouselWidget() : nullptr);
        // The carousel is the parent from the start, so the constructor already finds it when it
        // decides about the back button.
        RoomToolBarImpl *bar = createToolBar(carousel.get());
        // Owns the tool bar only when it has no parent; a carousel deletes its own page, and a
        // second owner would delete it twice.
        std::unique_ptr<RoomToolBarImpl> owned(c.underCarousel ? nullptr : bar);
        if (carousel) {
            carousel->addWidget(bar);
            carousel->show();
        } else {
            bar->show();
        }
        testkit::processEventsFor(1);
        EXPECT_EQ(bar->backButton()->isVisible(), c.backButtonOnMainThread);
        EXPECT_FALSE(bar->discussionLabel());

        bar->setParentTextMessageId(TopMessageId);
        testkit::processEventsFor(1);
        ASSERT_TRUE(bar->discussionLabel());
        EXPECT_TRUE(bar->discussionLabel()->text().contains(QStringLiteral("Release plan")));
        EXPECT_TRUE(bar->backButton()->isVisible());

        // Any value not above 0 leads back to the main thread.
        bar->setParentTextMessageId(-1);
        testkit::processEventsFor(1);
        EXPECT_FALSE(bar->discussionLabel());
        EXPECT_EQ(bar->backButton()->isVisible(), c.backButtonOnMainThread);
    }
}

TEST_F(RoomToolBarTest, OnTheLineTheIntercomToolBarGrowsTheStripBelowTheControls)
{
    std::unique_ptr<RoomToolBarImpl> bar(createToolBar());
    bar->show();
    testkit::processEventsFor(1);
    EXPECT_EQ(bar->height(), dipY(bar.get(), 60));
    // The picture fills the 60 dip strip, and shrinks to 42 of 90 dip once the intercom tool bar
    // needs room below.
    EXPECT_EQ(bar->roomPictureWidget()->height(), dipY(bar.get(), 60));
    EXPECT_FALSE(bar->intercomToolBar());

    // Alice is my user in this fixture, so her line, unlike Bob's further down, brings up the
    // intercom tool bar.
    peers()->insert(CallPeer(AliceId, CallState(CallState::OnTheLineInIntercom)));
    testkit::processEventsFor(1);
    ASSERT_TRUE(bar->intercomToolBar());
    EXPECT_EQ(bar->height(), dipY(bar.get(), 90));
    EXPECT_EQ(bar->roomPictureWidget()->height(), dipY(bar.get(), 42));
    // QRect::bottom() is the last row inside the rectangle: a picture 42 high at y 0 ends at 41,
    // and a bar right below it starts at 42.
    EXPECT_GE(bar->intercomToolBar()->y(), bar->roomPictureWidget()->geometry().bottom());
    EXPECT_TRUE(bar->intercomButton()->isChecked());

    // Another user's line in this room and my line elsewhere change nothing.
    peers()->insert(CallPeer(BobId, CallState(CallState::OnTheLineInIntercom)));
    testkit::processEventsFor(1);
    EXPECT_TRUE(bar->intercomToolBar());

    // Bob stays on the line, so this also shows that his line alone does not keep the bar.
    peers()->removeByUserId(AliceId);
    testkit::processEventsFor(1);
    EXPECT_FALSE(bar->intercomToolBar());
    EXPECT_EQ(bar->height(), dipY(bar.get(), 60));
    EXPECT_EQ(bar->roomPictureWidget()->height(), dipY(bar.get(), 60));
    EXPECT_FALSE(bar->intercomButton()->isChecked());
}

TEST_F(RoomToolBarTest, TheSideBarActionTogglesTheStoredPreferenceAndItsText)
{
    std::unique_ptr<RoomToolBarImpl> bar(createToolBar());
    bar->show();
    testkit::processEventsFor(1);
    room_tool_bar_impl::ToggleRoomSideBarAction *action = bar->sideBarAction();
    ASSERT_TRUE(action);
    // Reads the profile again on each call, so it sees what the action saved rather than what the
    // action remembers.
    const auto storedVisible = [this] {
        return MainWidgetUiConfig::getFrom(profile()).roomWidgetPrefs(TeamRoomId).m_isRoomSideBarVisible;
    };
    const auto expectedText = [](bool visible) {
        return visible ? QStringLiteral("Hide Room Sidebar") : QStringLiteral("Show Room Sidebar");
    };
    const QString initialText = action->text();
    // The default of the preference is left open; the test only needs one of the two texts as its
    // starting point.
    ASSERT_TRUE(initialText == expectedText(true) || initialText == expectedText(false)) << initialText.toStdString();

    action->trigger();
    testkit::processEventsFor(1);
    const bool first = storedVisible();
    EXPECT_EQ(action->text(), expectedText(first));
    // If the side bar starts visible, the text goes from "Hide" to "Show" with false stored, and
    // the second trigger brings back "Hide" and true.
    EXPECT_NE(action->text(), initialText);

    action->trigger();
    testkit::processEventsFor(1);
    EXPECT_EQ(storedVisible(), !first);
    EXPECT_EQ(action->text(), initialText);
}

TEST_F(RoomToolBarTest, WithoutTheSideBarPermissionTheSideBarButtonIsHidden)
{
    // Everything else stays granted, so only this one permission can hide the button.
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.setState(RoomPermissionKey::UiCanSeeRoomSidebar, PermissionState::Denied);
    engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(permissions);
    std::unique_ptr<RoomToolBarImpl> bar(createToolBar());
    bar->show();
    testkit::processEventsFor(1);
    ASSERT_TRUE(bar->sideBarButton());
    EXPECT_FALSE(bar->sideBarButton()->isVisible());

    // The tool bar is kept, not rebuilt: the action's permission watcher has to notice the change
    // and bring the button back.
    engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(RoomPermissions::allGranted());
    testkit::processEventsFor(1);
    EXPECT_TRUE(bar->sideBarButton()->isVisible());
}

} // namespace
