// The tool bar's call button over a local profile: it opens the room's call wizard.
#include "CallAction.h"
#include "CallButton.h"
#include "CallWizard.h"
#include "RoomToolBar.h"
#include "impl/RoomToolBarImpl.h"

#include "testkit/LocalRoomsFixture.h"
#include "testkit/WidgetClick.h"

#include <memory>

namespace {

constexpr qint64 TeamRoomId = 7;

// Replaces the wizard's popup with a recorder, so a click leaves the room's id in popups instead
// of opening a window.
class CallButtonTest : public testkit::LocalRoomsFixture
{
protected:
    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        addPublicRoom(TeamRoomId, QStringLiteral("Team"));
        CallWizard::setPopupFunction([this](qint64 roomId, ViewContext *) { popups.append(roomId); });
    }

    void TearDown() override
    {
        // The installed function captures this fixture, so it must be taken out before the fixture
        // goes.
        CallWizard::setPopupFunction({});
        LocalRoomsFixture::TearDown();
    }

    QList<qint64> popups;
};

TEST_F(CallButtonTest, TheToolBarsCallButtonOpensTheRoomsWizard)
{
    std::unique_ptr<RoomToolBar> bar(RoomToolBar::createImpl(TeamRoomId, context(), nullptr));
    bar->resize(600, 80);
    bar->show();
    // The call button is reachable only through the concrete class that createImpl() returns.
    CallButton *button = static_cast<room_tool_bar_impl::RoomToolBarImpl *>(bar.get())->callButton();
    ASSERT_TRUE(button);
    testkit::processEventsFor(1);
    EXPECT_EQ(button->callAction()->userId(), -1);
    EXPECT_EQ(button->callAction()->text(), QStringLiteral("New Call"));
    // The icon alone: the action's text is its tool tip.
    EXPECT_TRUE(button->text().isEmpty());
    // Fatal, because a disabled button would ignore the click and the next check would then fail
    // for another reason.
    ASSERT_TRUE(button->isEnabled());
    testkit::leftClick(button);
    EXPECT_EQ(popups, QList<qint64>({TeamRoomId}));
}

TEST_F(CallButtonTest, InARoomOfUnknownPermissionsItStaysShownButDisabled)
{
    // Room 107 was never added, so nothing is known about the permissions there.
    CallButton button(TeamRoomId + 100, context(), nullptr);
    button.show();
    testkit::processEventsFor(1);
    EXPECT_TRUE(button.isVisible());
    EXPECT_FALSE(button.isEnabled());
    // The click is sent all the same, to show that it does not reach the wizard.
    testkit::leftClick(&button);
    EXPECT_TRUE(popups.isEmpty());
}

} // namespace
