// The split scheme's room windows and the carousel's pages over a client of the
// in-process server.

#include "Model.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "UiSchemeWidget.h"
#include "impl/CarouselUiSchemeWidget.h"
#include "impl/RoomWindow.h"
#include "impl/RoomWindowRegistry.h"
#include "impl/SplitUiSchemeWidget.h"
#include "dpi/DpiInfo.h"
#include "widgets/carousel/CarouselWidget.h"

#include "SchemeFixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using namespace ui_scheme_widget_impl;

// Runs the Split and Carousel schemes on bob's logged-in client inside one host widget. The
// helpers read both sides of the window list: the live windows from the scheme's registry or from
// the application, and the stored ids from the profile's MainWidgetUiConfig. Tests that depend on
// a stored list write it before building the scheme.
class SplitAndCarouselSchemeTest : public SchemeFixture
{
protected:
    void SetUp() override
    {
        SchemeFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure is
        // checked here before bob is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    }

    // Scheme must be the class that createInstance makes for this type, since the static_cast is
    // unchecked. The host is shown too, as a child widget is visible only when its parent is.
    template <typename Scheme>
    Scheme *buildScheme(UiSchemeType type)
    {
        if (!host) {
            host = new QWidget;
            host->resize(1000, 700);
        }
        auto *scheme = static_cast<Scheme *>(UiSchemeWidget::createInstance(type, bob->viewContext(), host));
        scheme->resize(1000, 700);
        host->show();
        scheme->show();
        return scheme;
    }

    QList<qint64> storedOpenWindows() const
    {
        return MainWidgetUiConfig::getFrom(bob->profile()).m_openRoomWindows;
    }

    // Returns void because ASSERT_TRUE needs a void function. The short run of the event loop lets
    // work queued by the save finish before the test goes on.
    void storeOpenWindows(const QList<qint64> &roomIds)
    {
        MainWidgetUiConfig ui = MainWidgetUiConfig::getFrom(bob->profile());
        ui.m_openRoomWindows = roomIds;
        ASSERT_TRUE(ui.saveTo(bob->profile()));
        testkit::processEventsFor(20);
    }

    // Keeps the registry's order, so comparisons with a list check the order of the windows as
    // well as their rooms.
    static QList<qint64> openWindowRooms(SplitUiSchemeWidget *scheme)
    {
        QList<qint64> roomIds;
        for (RoomWindow *window : scheme->registry()->roomWindows())
            roomIds.append(window->roomId());
        return roomIds;
    }

    // Asks the application and not the registry, so it also works after the scheme has been
    // deleted.
    static QList<RoomWindow *> topLevelRoomWindows()
    {
        QList<RoomWindow *> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<RoomWindow *>(widget))
                windows.append(window);
        }
        return windows;
    }
};

// Expects {general, 987654, design} to open two windows, general and design in that order, with
// the unknown id then dropped from the stored list too.
TEST_F(SplitAndCarouselSchemeTest, theSplitSchemeReopensTheStoredWindowsOfExistingRooms)
{
    EXPECT_EQ(bob->viewContext()->uiSchemeType(), UiSchemeType::Single) << "no scheme yet";
    const qint64 missing = 987654;
    // The list has to be stored before the scheme is built, as nothing later in the test asks for
    // a window.
    storeOpenWindows({general, missing, design});
    auto *scheme = buildScheme<SplitUiSchemeWidget>(UiSchemeType::Split);
    EXPECT_EQ(bob->viewContext()->uiSchemeType(), UiSchemeType::Split);
    ASSERT_TRUE(testkit::waitUntil([&] { return openWindowRooms(scheme).size() == 2; }));
    EXPECT_EQ(openWindowRooms(scheme), (QList<qint64>{general, design}));
    EXPECT_TRUE(testkit::waitUntil([&] { return storedOpenWindows() == QList<qint64>{general, design}; }));
    RoomWindow *generalWindow = scheme->registry()->findRoomWindowByRoomId(general);
    ASSERT_NE(generalWindow, nullptr);
    EXPECT_TRUE(generalWindow->isVisible());
    EXPECT_EQ(generalWindow->windowTitle(), bob->viewContext()->model()->roomDisplayName(general));
    EXPECT_EQ(bob->viewContext()->findRoomWidget(general), generalWindow->roomWidget());

    // Escape closes a window; the stored list loses its room.
    QPointer<RoomWindow> guard(generalWindow);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(generalWindow, &escape);
    // The QPointer turns null when the window is destroyed; generalWindow dangles from then on.
    ASSERT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(openWindowRooms(scheme), QList<qint64>{design});
    EXPECT_EQ(storedOpenWindows(), QList<qint64>{design});
    EXPECT_EQ(bob->viewContext()->findRoomWidget(general), nullptr);

    // The scheme goes (the profile's main widget closing): its windows close, the list stays.
    delete scheme;
    ASSERT_TRUE(testkit::waitUntil([&] { return topLevelRoomWindows().isEmpty(); }));
    // Gives a late write of the list time to show up before the comparison, which could otherwise
    // pass too early.
    testkit::processEventsFor(20);
    EXPECT_EQ(storedOpenWindows(), QList<qint64>{design});
}

TEST_F(SplitAndCarouselSchemeTest, showRequestsOpenOneWindowPerRoomAndDeletedRoomsCloseIt)
{
    storeOpenWindows({});
    auto *scheme = buildScheme<SplitUiSchemeWidget>(UiSchemeType::Split);
    testkit::processEventsFor(20);
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    // Repeated with no event processing in between, so the first call must already have registered
    // its window for the second to find.
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    EXPECT_EQ(openWindowRooms(scheme), QList<qint64>{design});
    EXPECT_EQ(topLevelRoomWindows().size(), 1);
    RoomWindow *window = scheme->registry()->findRoomWindowByRoomId(design);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(testkit::waitUntil([&] { return storedOpenWindows() == QList<qint64>{design}; }));

    // Deleting a room without a window changes nothing; deleting the open one closes it.
    QPointer<RoomWindow> guard(window);
    bob->engine()->roomEngine()->deleteRoomByRoomId(general);
    // No condition marks that nothing happened, so a fixed wait is used here in place of
    // waitUntil.
    testkit::processEventsFor(20);
    EXPECT_FALSE(guard.isNull());
    bob->engine()->roomEngine()->deleteRoomByRoomId(design);
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    EXPECT_TRUE(openWindowRooms(scheme).isEmpty());
    EXPECT_TRUE(testkit::waitUntil([&] { return storedOpenWindows().isEmpty(); }));
}

TEST_F(SplitAndCarouselSchemeTest, aRoomWindowRemembersItsGeometryPerRoom)
{
    storeOpenWindows({});
    auto *scheme = buildScheme<SplitUiSchemeWidget>(UiSchemeType::Split);
    testkit::processEventsFor(20);
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    RoomWindow *window = scheme->registry()->findRoomWindowByRoomId(design);
    ASSERT_NE(window, nullptr);
    // 640 by 480 in device-independent pixels, converted for this window so the expected size
    // follows the screen's scale.
    const QSize defaultSize = DpiInfo(window).dipToLogical(QSize(640, 480));
    EXPECT_EQ(window->size(), defaultSize);
    const QSize moved(500, 400);
    window->resize(moved);
    testkit::processEventsFor(20);
    QPointer<RoomWindow> guard(window);
    window->close();
    // The old window must be gone first, so that the next request builds a new one and its size
    // can only come from what was remembered.
    ASSERT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));

    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    window = scheme->registry()->findRoomWindowByRoomId(design);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), moved);
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(general));
    RoomWindow *other = scheme->registry()->findRoomWindowByRoomId(general);
    ASSERT_NE(other, nullptr);
    // The size 500 by 400 belongs to design alone; general still opens at the default.
    EXPECT_EQ(other->size(), defaultSize);
}

TEST_F(SplitAndCarouselSchemeTest, theCarouselKeepsTheNavigationPaneAndAtMostOneRoom)
{
    auto *scheme = buildScheme<CarouselUiSchemeWidget>(UiSchemeType::Carousel);
    EXPECT_EQ(bob->viewContext()->uiSchemeType(), UiSchemeType::Carousel);
    CarouselWidget *carousel = scheme->carouselWidget();
    ASSERT_EQ(carousel->widgets().size(), 1) << "the navigation pane alone";
    QWidget *navigationPane = carousel->widgetAt(0);
    // Gives -1 for a page that is not a RoomWidget, so a wrong page fails the comparison instead
    // of crashing.
    const auto roomOnPage = [&](int index) {
        auto *room = qobject_cast<RoomWidget *>(carousel->widgetAt(index));
        return room ? room->roomId() : -1;
    };

    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    ASSERT_EQ(carousel->widgets().size(), 2);
    QPointer<QWidget> designPage = carousel->widgetAt(1);
    EXPECT_EQ(roomOnPage(1), design);
    EXPECT_EQ(carousel->currentWidget(), designPage.data());
    EXPECT_EQ(bob->viewContext()->findRoomWidget(design), designPage.data());

    // The same room again: no new page.
    testkit::processEventsFor(20);
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(design));
    testkit::processEventsFor(20);
    EXPECT_EQ(carousel->widgets().size(), 2);
    EXPECT_EQ(carousel->widgetAt(1), designPage.data());

    // Another room from the room's page: the first room's page goes.
    bob->viewContext()->showRoomWidget(ShowRoomWidgetSpec(general));
    ASSERT_EQ(carousel->widgets().size(), 2);
    EXPECT_EQ(carousel->widgetAt(0), navigationPane);
    EXPECT_EQ(roomOnPage(1), general);
    // The page leaves the carousel during the call, but its destruction may come later, so it is
    // waited for.
    EXPECT_TRUE(testkit::waitUntil([&] { return designPage.isNull(); }));
    QPointer<QWidget> generalPage = carousel->widgetAt(1);

    // Back to the navigation pane: the room's page goes too.
    carousel->setCurrentWidget(navigationPane);
    EXPECT_EQ(carousel->widgets().size(), 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return generalPage.isNull(); }));
    EXPECT_EQ(bob->viewContext()->findRoomWidget(general), nullptr);
}

} // namespace
