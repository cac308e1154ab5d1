// The single scheme's stack of room widgets over a client of the in-process server: the
// stored room, show requests and the rooms the engine learns of later.

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "TextMessageEngine.h"
#include "UiSchemeWidget.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/MainTabWidget.h"
#include "impl/RoomWidgetImpl.h"
#include "impl/SingleUiSchemeSplitter.h"
#include "impl/SingleUiSchemeStackedWidget.h"
#include "dpi/DpiInfo.h"
#include "widgets/splitter/SplitterBoundaryBaseWidget.h"
#include "impl/SingleUiSchemeWidget.h"
#include "impl/text_messenger/TextMessenger.h"
#include "impl/text_messenger/TextMessengerCarousel.h"

#include "SchemeFixture.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ui_scheme_widget_impl;

// Drives bob's single scheme through his view context and profile, and reads the result from the
// stack. Each test builds the scheme itself, because what is stored or asked for before the
// deferred restore is part of the case. The scheme hangs on host, which the fixture deletes before
// bob and his view context.
class SingleSchemeTest : public SchemeFixture
{
protected:
    // Bob's single scheme in a shown host; its deferred restore has not run yet.
    void buildScheme()
    {
        host = new QWidget;
        host->resize(1000, 700);
        // Single was asked for, so createInstance returns this very class and the static cast
        // holds.
        scheme = static_cast<SingleUiSchemeWidget *>(
            UiSchemeWidget::createInstance(UiSchemeType::Single, bob->viewContext(), host));
        scheme->resize(1000, 700);
        host->show();
    }

    SingleUiSchemeStackedWidget *stack() const { return scheme->stackedWidget(); }
    RoomWidget *shown() const { return stack()->currentRoomWidget(); }
    RoomWidget *roomWidget(qint64 roomId) const
    {
        // Goes through the view context rather than the stack, and so also covers the scheme's
        // answer to it.
        return qobject_cast<RoomWidget *>(bob->viewContext()->findRoomWidget(roomId));
    }
    // Pages are direct children of the stack; the empty page is no RoomWidget and does not count.
    int roomWidgetCount() const { return stack()->findChildren<RoomWidget *>(Qt::FindDirectChildrenOnly).size(); }

    SingleUiSchemeWidget *scheme = nullptr;
};

TEST_F(SingleSchemeTest, aStoredRoomUnknownToTheEngineIsShownWhenItArrives)
{
    storeCurrentRoom(design);
    // Started before the scheme, so that the restore's message is caught.
    testkit::LogCapture log;
    buildScheme();
    // Lets the restore's zero timer fire. Bob has not logged in, so his engine does not know the
    // room: the error is logged and the stack stays without a page.
    testkit::processEventsFor(20);
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=%1.").arg(design)));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(roomWidgetCount(), 0);

    // The first synchronisation announces General and Design; only the stored one opens.
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    ASSERT_TRUE(testkit::waitUntil([&] { return shown() != nullptr; }));
    EXPECT_EQ(shown()->roomId(), design);
    // General arrived too, but its id is not the stored one.
    EXPECT_EQ(roomWidget(general), nullptr);
    EXPECT_EQ(roomWidgetCount(), 1);
}

TEST_F(SingleSchemeTest, showRequestsFindOrCreateTheRoomsWidgetAndHandItTheRequest)
{
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    // With -1 stored the restore opens no room, so the widgets counted below come from the
    // requests.
    storeCurrentRoom(-1);
    buildScheme();
    testkit::processEventsFor(20);
    EXPECT_EQ(shown(), nullptr) << "no room stored";

    struct Step
    {
        const char *name;
        qint64 roomId;
        int expectedWidgets;
    };
    // The count grows only when a room is shown for the first time: design gives 1, general 2, and
    // design again stays at 2. The empty page used for -1 leaves both room widgets in the stack.
    const Step steps[] = {
        {"first room", design, 1},
        {"second room", general, 2},
        {"first room again", design, 2},
        {"no room", -1, 2},
        {"second room again", general, 2},
    };
    QPointer<RoomWidget> firstDesign;
    for (const Step &step : steps) {
        bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(step.roomId));
        EXPECT_EQ(roomWidgetCount(), step.expectedWidgets) << step.name;
        if (step.roomId == -1) {
            EXPECT_EQ(shown(), nullptr) << step.name;
        } else {
            ASSERT_NE(shown(), nullptr) << step.name;
            EXPECT_EQ(shown()->roomId(), step.roomId) << step.name;
            EXPECT_EQ(roomWidget(step.roomId), shown()) << step.name;
        }
        if (step.roomId == design && !firstDesign)
            firstDesign = shown();
        // The stored room follows on a later turn and finds its room already shown.
        testkit::processEventsFor(20);
        // Checked again after the event loop has run: the profile update must not change the page
        // the request brought up.
        EXPECT_EQ(shown() ? shown()->roomId() : -1, step.roomId) << step.name;
    }
    EXPECT_EQ(roomWidget(design), firstDesign.data()) << "the room kept its widget";

    // The request reaches the room widget: here, to open a message's discussion.
    qint64 top = -1;
    {
        TextMessageEngine *engine = bob->engine()->textMessageEngine();
        const DiscussionChart chart = engine->discussionChartByRoomId(design);
        ASSERT_FALSE(chart.textMessageIdToCreatedUtcMillisMap().isEmpty());
        // The map is sorted by id, so this is the lowest one; the assertion above keeps firstKey
        // off an empty map.
        top = chart.textMessageIdToCreatedUtcMillisMap().firstKey();
    }
    ShowRoomWidgetSpec spec(design);
    spec.m_textMessageIdToScrollTo = top;
    spec.m_isOpenDiscussionIfPossibleRequired = true;
    spec.m_positionToOpenDiscussionAt = OpenDiscussionPosition::Bottom;
    bob->viewContext()->showRoomWidget(spec);
    auto *room = qobject_cast<room_widget_impl::RoomWidgetImpl *>(shown());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomId(), design);
    // Waits, as the discussion need not be open yet when showRoomWidget returns.
    EXPECT_TRUE(testkit::waitUntil([&] {
        const auto *messenger = room->mainTabWidget()->textMessengerCarousel()->currentMessenger();
        return messenger && messenger->parentTextMessageId() == top;
    }));
}

TEST_F(SingleSchemeTest, aRequestDuringConstructionWinsOverTheStoredRoom)
{
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    storeCurrentRoom(general);
    buildScheme();
    // Before the deferred restore runs.
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    testkit::processEventsFor(20);
    // The restore has had its turn by now and found m_isShowRequested set.
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->roomId(), design);
    EXPECT_EQ(roomWidget(general), nullptr) << "the stored room was not restored";

    // Later changes of the stored room are followed.
    storeCurrentRoom(general);
    // storeCurrentRoom returns once its spy has seen profileUpdated. The stack connected to that
    // signal earlier than the spy, so it has already switched.
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->roomId(), general);
}

TEST_F(SingleSchemeTest, theNavigationPaneWidthIsStoredWhenADragEnds)
{
    // No login is needed: the pane's width comes from the profile.
    buildScheme();
    testkit::processEventsFor(20);
    SingleUiSchemeSplitter *splitter = scheme->splitter();
    const DpiInfo dpi(splitter);
    const int storedWidth = MainWidgetUiConfig::getFrom(bob->profile()).m_navigationPaneWidthInDip;
    EXPECT_EQ(splitter->preferredMainWidgetExtent(), dpi.dipToLogicalX(storedWidth));
    QWidget *boundary = splitter->boundaryWidget();
    ASSERT_NE(boundary, nullptr);

    QSignalSpy updated(bob->profile(), &Profile::profileUpdated);
    const QPoint start = boundary->rect().center();
    QTest::mousePress(boundary, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 3; ++step) {
        const QPoint at = start + QPoint(20 * step, 0);
        // Built by hand so that each move carries the left button as held, with NoButton as its
        // cause. The offsets from the press are 20, 40 and 60.
        QMouseEvent move(QEvent::MouseMove, at, boundary->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(boundary, &move);
    }
    // Gives a store made during the drag time to announce itself.
    testkit::processEventsFor(20);
    EXPECT_TRUE(updated.isEmpty()) << "nothing is stored while the boundary moves";
    QTest::mouseRelease(boundary, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 0));
    ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    const int newWidth = MainWidgetUiConfig::getFrom(bob->profile()).m_navigationPaneWidthInDip;
    EXPECT_EQ(newWidth, dpi.logicalToDipX(splitter->preferredMainWidgetExtent()));
    // The drag went to the right, so the pane on the left grew.
    EXPECT_GT(newWidth, storedWidth);

    // A new scheme starts with the stored width.
    delete host.data();
    // The old scheme went with its host, so the new one has to take the width from the profile.
    buildScheme();
    EXPECT_EQ(scheme->splitter()->preferredMainWidgetExtent(), dpi.dipToLogicalX(newWidth));
}

} // namespace
