// The room side bar: what it holds for a public room and for a private chat, the peer's
// tile size, and its page in the carousel scheme.

#include "CallAction.h"
#include "Engine.h"
#include "SendNudgeAction.h"
#include "UserAccountSettingsContextMenuAction.h"
#include "UserActions.h"
#include "widgets/mmenu/ActionWidget.h"
#include "InRoomUserPane.h"
#include "InRoomUserWidget.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomSideBar.h"
#include "RoomToolBar.h"
#include "User.h"
#include "UserEmailAddressLabel.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomSideBarImpl.h"
#include "impl/UserActionsWidget.h"
#include "impl/UserSummaryWidget.h"
#include "misc/HostPort.h"
#include "widgets/carousel/CarouselWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewClientProfile.h"

#include <QPointer>

#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace room_sidebar_impl;

// Every test starts with ann's profile holding two users and two rooms, both with ann and bob as
// members: a public one with a name and a private one without. The tests build side bars under
// host, or under nothing when they own the widget themselves, with the view context that ann
// supplies.
class RoomSideBarTest : public testkit::ConfigFixture
{
protected:
    static constexpr qint64 Ann = 1;
    static constexpr qint64 Bob = 2;
    static constexpr qint64 Design = 10;
    static constexpr qint64 Chat = 11;

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // The users and rooms come from the engine calls below, so nothing here depends on a
        // server answering at this address.
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
        for (const auto &[id, name] : {std::pair{Ann, "ann"}, std::pair{Bob, "bob"}})
            ann->engine()->userEngine()->createUser(User(id, QString::fromLatin1(name), QStringLiteral("hash"),
                                                         UserStatus::Active, false, UserProperties(), 1000, 1000));
        // Users are created before the rooms whose relations refer to them. The private room gets
        // an empty name, so only its members tell whom the chat is with.
        for (const auto &[id, type] : {std::pair{Design, RoomType::Public}, std::pair{Chat, RoomType::Private}})
            ann->engine()->roomEngine()->createRoom(
                Room(id, type, id == Design ? QStringLiteral("Design") : QString(), RoomProperties(), 1000, 1000),
                UserToRoomRelationSet({UserToRoomRelation(Ann, id, UserToRoomRelationProperties()),
                                       UserToRoomRelation(Bob, id, UserToRoomRelationProperties())}));
        // The model learns its own user id through the event loop. A view built earlier could not
        // tell ann from her peer.
        ASSERT_TRUE(testkit::waitUntil([&] { return ann->model()->myUserId() == Ann; }));
    }

    void TearDown() override
    {
        // The widgets go before the profile, because the side bars were built on its view context
        // and must not outlive it.
        host.reset();
        ann.reset();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    std::unique_ptr<testkit::ViewClientProfile> ann;
    // Declared after ann, so that plain member destruction would also drop the widgets first.
    std::unique_ptr<QWidget> host;
};

TEST_F(RoomSideBarTest, PrivateChatShowsThePeerPublicRoomNoSummary)
{
    host = std::make_unique<QWidget>();
    // The host is a plain widget, not a carousel, which is why toolBar() is expected to be null
    // below.
    auto *publicBar = static_cast<RoomSideBarImpl *>(RoomSideBar::createImpl(Design, ann->viewContext(), host.get()));
    EXPECT_EQ(publicBar->findChild<UserSummaryWidget *>(), nullptr);
    EXPECT_NE(publicBar->findChild<InRoomUserPane *>(), nullptr) << "a public room lists its members";
    EXPECT_EQ(publicBar->toolBar(), nullptr) << "the tool bar only heads the carousel page";
    EXPECT_EQ(publicBar->windowTitle(), QStringLiteral("Design"));

    // Both side bars share one host, but each findChild() starts at its own bar, so neither finds
    // the other's children.
    auto *chatBar = static_cast<RoomSideBarImpl *>(RoomSideBar::createImpl(Chat, ann->viewContext(), host.get()));
    EXPECT_EQ(chatBar->peerUserId(), Bob);
    EXPECT_EQ(chatBar->findChild<InRoomUserPane *>(), nullptr);
    auto *summary = chatBar->findChild<UserSummaryWidget *>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->tile()->userId(), Bob);
    EXPECT_NE(summary->findChild<UserEmailAddressLabel *>(), nullptr);

    // The tile is a square as wide as the side bar allows, between 16 and 256 dip.
    host->show();
    const DpiInfo dpi(summary);
    for (const auto &[width, side] : {std::pair{600, dpi.dipToLogicalX(256)}, std::pair{10, dpi.dipToLogicalX(16)},
                                      std::pair{104, 100}}) {
        // Qt holds back the resize event of a hidden widget until it is shown, hence host->show()
        // above. Width 600 is cut to 256 dip and width 10 raised to 16 dip. Width 104 gives 100,
        // four logical pixels less than the summary.
        summary->resize(width, 400);
        EXPECT_EQ(summary->tile()->size(), QSize(side, side)) << width;
    }

    // An unknown room stays empty.
    testkit::LogCapture log;
    // SetUp() creates only rooms 10 and 11. The log capture has to exist already, as the message
    // comes while the side bar is being created.
    RoomSideBar *unknown = RoomSideBar::createImpl(999, ann->viewContext(), host.get());
    EXPECT_EQ(unknown->layout(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=999.")));
}

TEST_F(RoomSideBarTest, CarouselPageHasAToolBarWhoseBackButtonClosesIt)
{
    auto *carousel = new CarouselWidget();
    // The carousel itself is the host here, so TearDown() deletes it together with the pages still
    // in it.
    host.reset(carousel);
    auto *first = new QWidget();
    carousel->addWidget(first);
    // The side bar is expected to be deleted during the test, so it is held by a QPointer, which
    // then turns null instead of dangling.
    QPointer<RoomSideBar> sideBar = RoomSideBar::createImpl(Design, ann->viewContext(), carousel);
    carousel->addWidget(sideBar);
    carousel->setCurrentWidget(sideBar);
    carousel->resize(400, 600);
    carousel->show();
    auto *impl = static_cast<RoomSideBarImpl *>(sideBar.data());
    ASSERT_NE(impl->toolBar(), nullptr);
    EXPECT_NE(impl->findChild<InRoomUserPane *>(), nullptr);
    // Emitting the signal stands for a click on the button. The page goes later, from the event
    // loop, hence the wait.
    emit impl->toolBar()->backButtonClicked();
    ASSERT_TRUE(testkit::waitUntil([&] { return sideBar.isNull(); }));
    EXPECT_EQ(carousel->currentWidget(), first);
}

TEST_F(RoomSideBarTest, APrivateChatListsTheActionsOnThePeer)
{
    host = std::make_unique<QWidget>();
    auto *chatBar = static_cast<RoomSideBarImpl *>(RoomSideBar::createImpl(Chat, ann->viewContext(), host.get()));
    auto *actions = chatBar->findChild<UserActionsWidget *>();
    ASSERT_NE(actions, nullptr);
    const QList<ActionWidget *> rows = actions->rows();
    // Fatal on purpose: the indexes 0 to 3 below are valid only with four rows.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->action(), UserActions::instance(Bob, ann->viewContext())->openUserProfileAction());
    auto *settings = dynamic_cast<UserAccountSettingsContextMenuAction *>(rows[1]->action());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->userId(), Bob);
    EXPECT_NE(dynamic_cast<CallAction *>(rows[2]->action()), nullptr);
    EXPECT_NE(dynamic_cast<SendNudgeAction *>(rows[3]->action()), nullptr);

    // Built for a public room (never inside the side bar) there is no call row; for an
    // unknown room nothing.
    UserActionsWidget inPublicRoom(Bob, Design, ann->viewContext(), nullptr);
    // Index 2 is where the private chat has its call row, so the same index must hold something
    // else here.
    EXPECT_EQ(inPublicRoom.rows().size(), 3);
    EXPECT_EQ(dynamic_cast<CallAction *>(inPublicRoom.rows().at(2)->action()), nullptr);
    testkit::LogCapture log;
    UserActionsWidget unknown(Bob, 999, ann->viewContext(), nullptr);
    EXPECT_TRUE(unknown.rows().isEmpty());
    EXPECT_EQ(unknown.layout(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=999.")));
}

} // namespace
