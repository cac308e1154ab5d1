// The room widget's tabs of shared screens: created by a sharer's first frame in the
// room, closed by the end of sharing or by the pane's time-out, deleted with the widget.

#include "Model.h"
#include "application_config/Config.h"
#include "Network.h"
#include "RemoteScreenPane.h"
#include "RoomWidget.h"
#include "User.h"
#include "UserEngine.h"
#include "Engine.h"
#include "impl/MainTabWidget.h"
#include "impl/RoomTabWidget.h"
#include "impl/RoomWidgetImpl.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTabBar>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace csp = client_server_protocol;
using namespace room_widget_impl;

// Bob's client is the viewer under test, with the room widget open on the room Design; Alice
// supplies the sharer's user id. No screen is really captured: the tests put frame and end
// messages straight into Bob's network signal and then look at the tabs.
class RemoteScreenTabsTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // The server comes first because both profiles are built on it, and Alice before Bob
        // because Bob's profile takes her application context.
        server = std::make_unique<testkit::ServerFixture>();
        // A fatal assertion in SetUp skips the test body but TearDown still runs, so TearDown has
        // to cope with members that were never filled.
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("alice"), config());
        bob = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("bob"), config(),
                                                           alice->appContext());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        design = testkit::roomIdByName(*bob, QStringLiteral("Design"));
        ASSERT_GT(design, 0);
        aliceId = alice->model()->myUserId();
        widget = RoomWidget::createImpl(design, bob->viewContext(), nullptr);
        widget->resize(1000, 700);
        widget->show();
        settle();
    }

    void TearDown() override
    {
        // The widget was built on Bob's view context, so it goes before his profile. If a test has
        // already deleted it, the QPointer is null and this does nothing.
        delete widget.data();
        settle();
        // The reverse of the creation order: Bob's profile uses Alice's application context, and
        // both use the server.
        bob.reset();
        alice.reset();
        server.reset();
        // Tasks still in the global pool must end before the base fixture takes its configuration
        // down.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    static void settle()
    {
        // Handling one event may post another or call deleteLater, so a single round may not be
        // enough. Deferred deletions are sent explicitly because processEvents, called outside a
        // running event loop, does not deliver them.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // What bob's client hears from the server, told to it directly.
    void hear(const csp::NetworkMessage &message)
    {
        // Emitting the signal skips the server and the socket, so a test decides exactly which
        // room and user a message names.
        emit bob->network()->networkMessage(message);
        settle();
    }
    // The payload is just the word "frame", not an encoded picture: these tests look at tabs and
    // never at what a pane draws.
    void frame(qint64 roomId, qint64 userId) { hear(csp::ScreenVideoFrameEvent(roomId, userId, QByteArray("frame"))); }

    // The cast is unchecked and relies on createImpl returning a RoomWidgetImpl; it must not be
    // used once the widget is deleted.
    MainTabWidget *tabs() const { return static_cast<RoomWidgetImpl *>(widget.data())->mainTabWidget(); }

    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ViewClientProfile> bob;
    // Turns null when a test deletes the widget itself, which keeps the delete in TearDown from
    // being a second one.
    QPointer<RoomWidget> widget;
    qint64 design = -1;
    qint64 aliceId = -1;
};

TEST_F(RemoteScreenTabsTest, TheFirstFrameOfASharerOpensOneCurrentTabNamedAfterTheSharer)
{
    // With the messenger tab alone there is nothing to switch between, so the bar is hidden.
    EXPECT_FALSE(tabs()->tabWidget()->tabBar()->isVisible());

    // Bob's network signal carries messages whatever their room, so the room widget has to filter
    // by room id.
    frame(design + 1000, aliceId);
    EXPECT_TRUE(tabs()->remoteScreenPanes().isEmpty()) << "frames of another room";

    frame(design, aliceId);
    ASSERT_EQ(tabs()->remoteScreenPanes().size(), 1);
    RemoteScreenPane *pane = tabs()->findRemoteScreenPaneForUser(aliceId);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->screenPublisherUserId(), aliceId);
    const QString name = bob->engine()->userEngine()->findUserByUserId(aliceId).displayName();
    EXPECT_EQ(pane->windowTitle(), name + QStringLiteral("'s Screen"));
    // The messenger tab stays at index 0 and the new screen tab takes index 1.
    EXPECT_EQ(tabs()->tabWidget()->count(), 2);
    EXPECT_EQ(tabs()->tabWidget()->currentWidget(), pane);
    EXPECT_EQ(tabs()->tabWidget()->tabText(1), pane->windowTitle());
    EXPECT_TRUE(tabs()->tabWidget()->tabBar()->isVisible());

    // The second frame finds the sharer's pane in place, so neither the panes nor the tabs grow.
    frame(design, aliceId);
    EXPECT_EQ(tabs()->remoteScreenPanes().size(), 1) << "later frames reach the pane itself";
    EXPECT_EQ(tabs()->tabWidget()->count(), 2);
}

TEST_F(RemoteScreenTabsTest, TheEndOfSharingOrTheTimeOutClosesTheTab)
{
    struct Case
    {
        const char *name;
        bool byTimeout;
    };
    // The second case starts from what the first one left, so it also shows that a closed tab
    // opens again for the same sharer.
    for (const Case &c : {Case{"finished event", false}, Case{"time-out", true}}) {
        SCOPED_TRACE(c.name);
        frame(design, aliceId);
        // A QPointer, so that the deletion of the pane can be seen after closing.
        QPointer<RemoteScreenPane> pane = tabs()->findRemoteScreenPaneForUser(aliceId);
        ASSERT_TRUE(pane);

        // An end for another room or another user changes nothing.
        hear(csp::ScreenSharingFinishedEvent(design + 1000, aliceId));
        // Right room, wrong user: an end must match both ids before it closes a pane.
        hear(csp::ScreenSharingFinishedEvent(design, aliceId + 1000));
        EXPECT_TRUE(pane);
        EXPECT_EQ(tabs()->remoteScreenPanes().size(), 1);

        // The pane's own signal is emitted instead of waiting 15 s without frames.
        if (c.byTimeout)
            emit pane->timeout(pane);
        else
            hear(csp::ScreenSharingFinishedEvent(design, aliceId));
        // The time-out branch does not pass through hear, so its deferred deletions are delivered
        // here.
        settle();
        // The pane must be deleted, not merely taken out of the tabs.
        EXPECT_FALSE(pane);
        EXPECT_TRUE(tabs()->remoteScreenPanes().isEmpty());
        EXPECT_EQ(tabs()->tabWidget()->count(), 1);
        EXPECT_FALSE(tabs()->tabWidget()->tabBar()->isVisible());
    }
    // Sharing again gets a new tab.
    frame(design, aliceId);
    EXPECT_EQ(tabs()->remoteScreenPanes().size(), 1);
}

// Once undocked, the pane is out of the widget's Qt child tree, so finding it and deleting it can
// no longer rest on parentage.
TEST_F(RemoteScreenTabsTest, AnUndockedPaneIsStillFoundClosedAndDeletedWithTheRoomWidget)
{
    frame(design, aliceId);
    QPointer<RemoteScreenPane> pane = tabs()->findRemoteScreenPaneForUser(aliceId);
    ASSERT_TRUE(pane);
    // Undocked: a window of its own, no child of the room widget any more.
    pane->setParent(nullptr);
    pane->show();
    settle();
    EXPECT_EQ(tabs()->findRemoteScreenPaneForUser(aliceId), pane.data());
    // A frame that arrives while the pane is undocked must not open a second one for the same
    // sharer.
    frame(design, aliceId);
    EXPECT_EQ(tabs()->remoteScreenPanes().size(), 1);

    // Qt's parent and child deletion does not reach the parentless pane, so the room widget's side
    // has to delete it.
    delete widget.data();
    settle();
    EXPECT_FALSE(pane);
}

TEST_F(RemoteScreenTabsTest, TheCurrentTabsUndockButtonTakesTheHighlightedTextColour)
{
    frame(design, aliceId);
    RoomTabWidget *tabWidget = tabs()->tabWidget();
    ASSERT_EQ(tabWidget->count(), 2);
    // The cast gives null when the tab has no button on its right side or has another kind of
    // widget there; the assertion below stops the test in that case.
    const auto buttonOf = [&](int index) {
        return qobject_cast<MButton *>(tabWidget->tabBar()->tabButton(index, QTabBar::RightSide));
    };
    MButton *messengerButton = buttonOf(0);
    MButton *screenButton = buttonOf(1);
    ASSERT_TRUE(messengerButton && screenButton);
    // Both expected colours come from the palette and the style at run time, so a change of theme
    // values does not break the test.
    const QColor highlighted =
        MPalette::instance(screenButton)->qpalette().color(QPalette::Current, QPalette::HighlightedText);
    const QColor plain = MButtonStyleLightSmall::global()->textColor(messengerButton);
    // Were the two colours equal, the checks below would pass without showing which button is
    // highlighted.
    ASSERT_NE(highlighted, plain);

    EXPECT_EQ(tabWidget->currentIndex(), 1);
    EXPECT_EQ(screenButton->buttonStyle()->textColor(screenButton), highlighted);
    EXPECT_EQ(messengerButton->buttonStyle()->textColor(messengerButton), plain);

    // Switching back must swap the two colours at once: no events are processed before they are
    // read again.
    tabWidget->setCurrentIndex(0);
    EXPECT_EQ(screenButton->buttonStyle()->textColor(screenButton), plain);
    EXPECT_EQ(messengerButton->buttonStyle()->textColor(messengerButton), highlighted);
}

} // namespace
