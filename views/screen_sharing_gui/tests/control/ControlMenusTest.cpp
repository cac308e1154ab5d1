/*
 * Opens the picture quality and remote control menus on a real control and checks their rows,
 * size, placement, filtering, clicks and colours, along with the small view that draws a viewer's
 * picture. openMenu creates a menu, pops it up and waits until the rows in view have widgets;
 * tests that click or inspect rows depend on that wait. Menus are held in QPointers because they
 * delete themselves after closing. Viewer changes go in through TestNeeds, and grants made in the
 * menu come back out as its recorded calls.
 */
#include "ControlTestSupport.h"

#include "impl/ContextMenuRoundedCornersEffect.h"
#include "impl/PictureQualityContextMenu.h"
#include "impl/PictureQualityItem.h"
#include "impl/PictureQualityItemWidget.h"
#include "impl/RemoteControlContextMenu.h"
#include "impl/RemoteControlViewerItem.h"
#include "impl/RemoteControlViewerItemWidget.h"
#include "impl/ViewerPictureView.h"

#include "testkit/ScriptedApplicationPermissions.h"
#include "testkit/WidgetClick.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QCursor>

#include <gtest/gtest.h>

using namespace control_test;
using namespace screen_sharing_gui_impl;

namespace {

// Rows without height or outside the viewport are passed over, as they need no widget and waiting
// for one would never end.
bool allItemsHaveWidgets(const PileWidget *pile)
{
    for (const PileWidgetItem *item : pile->items())
        if (item->height() > 0 && item->isInViewport() && !item->widget())
            return false;
    return true;
}

template<typename Menu>
QPointer<Menu> openMenu(ScreenSharingControlImpl *control)
{
    // Menus open at the pointer, so it is put at a fixed place well inside the screen to keep the
    // position limits out of these tests.
    QCursor::setPos(200, 200);
    QPointer<Menu> menu = new Menu(control);
    menu->popup();
    // The lambda tests the QPointer first, so a menu deleted while waiting is not touched. The
    // outcome of the wait is not passed on, which is why callers check for null themselves.
    testkit::waitUntil([&] { return menu && menu->isVisible() && menu->itemCount() > 0 && allItemsHaveWidgets(menu); });
    return menu;
}

// The names of the viewers the menu shows, in list order.
QStringList shownNames(RemoteControlContextMenu *menu, TestNeeds &needs)
{
    QStringList names;
    for (int i = 0; i < menu->itemCount(); ++i) {
        RemoteControlViewerItem *item = menu->viewerItemAt(i);
        if (item->isVisible())
            names.append(needs.screenViewerUser(item->userId()).displayName);
    }
    return names;
}

} // namespace

TEST(PictureQualityMenuTest, ListsTheLevelsBestFirstWithTheCurrentOneChecked)
{
    auto control = makeControl();
    control->setScreenSharingPictureQuality(ScreenSharingPictureQuality::High);
    QPointer<PictureQualityContextMenu> menu = openMenu<PictureQualityContextMenu>(control.get());
    ASSERT_FALSE(menu.isNull());
    ASSERT_EQ(menu->itemCount(), 5);
    const QStringList texts{QStringLiteral("Highest Quality"), QStringLiteral("High Quality"),
                            QStringLiteral("Medium Quality"), QStringLiteral("Low Quality"),
                            QStringLiteral("Lowest Quality")};
    for (int i = 0; i < 5; ++i) {
        auto *item = static_cast<PictureQualityItem *>(menu->itemAt(i));
        // Levels fall by 20 per row: row 0 is 100 and row 1 is 80, the High set above, so row 1 is
        // the checked one.
        EXPECT_EQ(item->quality().toInt(), 100 - 20 * i);
        auto *widget = qobject_cast<PictureQualityItemWidget *>(item->widget());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), texts[i]);
        EXPECT_EQ(widget->isChecked(), i == 1) << i;
    }
    // Hairlines between the five rows only.
    auto *effect = static_cast<ContextMenuRoundedCornersEffect *>(menu->graphicsEffect());
    const QList<double> lines = effect->separatorPositions();
    ASSERT_EQ(lines.size(), 4);
    // Line i belongs at the top of row i + 1. Subtracting the scroll offset turns the list
    // position into one in the view, and the 0.5 puts the hairline in the middle of its pixel.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(lines[i], menu->itemAt(i + 1)->top() - menu->verticalOffset() + 0.5, 0.01);
    menu->close();
}

TEST(PictureQualityMenuTest, AChoiceSetsTheQualityAndClosesTheMenu)
{
    auto control = makeControl();
    QSignalSpy changes(control.get(), &ScreenSharingControl::screenSharingPictureQualityChanged);
    struct Case
    {
        int row;
        int expectedQuality;
        int expectedSignals;
    };
    // The current level (Medium) changes nothing; Lowest is a change.
    const Case cases[] = {{2, 60, 0}, {4, 20, 1}};
    for (const Case &c : cases) {
        // One spy serves both passes, so the signals of the earlier choice are removed before the
        // next.
        changes.clear();
        QPointer<PictureQualityContextMenu> menu = openMenu<PictureQualityContextMenu>(control.get());
        ASSERT_FALSE(menu.isNull());
        testkit::leftClick(menu->itemAt(c.row)->widget());
        EXPECT_EQ(control->screenSharingPictureQuality().toInt(), c.expectedQuality);
        EXPECT_EQ(changes.count(), c.expectedSignals);
        // The menu has to go even when the current level was chosen and nothing changed. Waiting
        // for it also keeps two menus from being open at once.
        EXPECT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));
    }
}

TEST(PictureQualityMenuTest, SizeHintAndPlacement)
{
    auto control = makeControl();
    {
        // A menu without rows falls back to a fixed smallest size. The block ends its life before
        // the real menus are made.
        ContextMenuBase empty(control.get());
        EXPECT_EQ(empty.sizeHint(), QSize(64, 32));
    }
    const QRect a = availableGeometry();
    auto *menu = new PictureQualityContextMenu(control.get());
    // 240 wide, five rows of 40 and 4 + 4 around them.
    EXPECT_EQ(menu->sizeHint(), QSize(240, 208));

    QCursor::setPos(a.right() - 5, a.bottom() - 5);
    // The window system may apply the new pointer position with a delay, and popup places the menu
    // by the pointer, so the test waits until the position has arrived.
    testkit::waitUntil([&] { return QCursor::pos() == QPoint(a.right() - 5, a.bottom() - 5); });
    menu->popup();
    // Only 5 pixels are left at the pointer, so the menu is pushed back until it ends flush with
    // the area: 240 wide gives a.right() - 239, and 208 high gives a.bottom() - 207.
    EXPECT_EQ(menu->geometry(), QRect(a.right() - 239, a.bottom() - 207, 240, 208));
    menu->close();

    auto *second = new PictureQualityContextMenu(control.get());
    QCursor::setPos(a.left() + 3, a.top() + 4);
    testkit::waitUntil([&] { return QCursor::pos() == QPoint(a.left() + 3, a.top() + 4); });
    second->popup();
    EXPECT_EQ(second->geometry(), QRect(a.left() + 3, a.top() + 4, 240, 208));
    second->close();
}

TEST(RemoteControlMenuTest, SortsFiltersAndFollowsTheViewers)
{
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("bob"));
    needs.addViewer(2, QStringLiteral("Alice"));
    needs.addViewer(3, QStringLiteral("alice2"));
    auto control = makeControl(&needs);
    QPointer<RemoteControlContextMenu> menu = openMenu<RemoteControlContextMenu>(control.get());
    ASSERT_FALSE(menu.isNull());
    // Sorted by name, not by id or order of joining, which would both put bob first.
    EXPECT_EQ(shownNames(menu, needs), (QStringList{"Alice", "alice2", "bob"}));
    // The search field sits above the list and counts in the size hint.
    const int field = menu->filterEdit()->sizeHint().height();
    EXPECT_EQ(menu->viewportMargins().top(), 14 + field);
    // Three rows of 40, the 8 around the list and the top margin of 14 plus the field. With a
    // field 30 high, for example, that is 120 + 8 + 14 + 30 = 172.
    EXPECT_EQ(menu->sizeHint().height(), 3 * 40 + 8 + 14 + field);
    EXPECT_EQ(menu->filterEdit()->geometry().topLeft(), QPoint(9, 8));
    EXPECT_EQ(menu->filterEdit()->width(), menu->width() - 9 - 14);
    EXPECT_EQ(menu->filterEdit()->placeholderText(), QStringLiteral("Search"));

    // Upper case on purpose: it has to match "alice2" as well, so the filter must ignore case.
    menu->filterEdit()->setText(QStringLiteral("AL"));
    EXPECT_EQ(shownNames(menu, needs), (QStringList{"Alice", "alice2"}));
    // A row that does not match stays in the list at its index and only loses its height, so row 2
    // is still bob.
    EXPECT_EQ(menu->viewerItemAt(2)->heightForWidth(240), 0);

    // Joining while filtered: appended at the end, hidden when the name does not match.
    needs.addViewer(4, QStringLiteral("Carl"));
    needs.addViewer(5, QStringLiteral("Alan"));
    EXPECT_EQ(shownNames(menu, needs), (QStringList{"Alice", "alice2", "Alan"}));
    menu->filterEdit()->clear();
    // Clearing the filter brings the hidden rows back where they were. The newcomers stay at the
    // end in order of joining, Carl before Alan, as the list is not sorted again.
    EXPECT_EQ(shownNames(menu, needs), (QStringList{"Alice", "alice2", "bob", "Carl", "Alan"}));

    // Leaving and renaming.
    needs.removeViewer(1);
    EXPECT_EQ(shownNames(menu, needs), (QStringList{"Alice", "alice2", "Carl", "Alan"}));
    // Rows have moved up after the removal, so their widgets must be complete before the first one
    // is looked up below.
    ASSERT_TRUE(testkit::waitUntil([&] { return allItemsHaveWidgets(menu); }));
    // Adding a viewer under an id already in use renames that viewer, and the label of the
    // existing row has to follow.
    needs.addViewer(2, QStringLiteral("Alicia"));
    auto *first = qobject_cast<RemoteControlViewerItemWidget *>(menu->viewerItemAt(0)->widget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nameLabel()->text(), QStringLiteral("Alicia"));
    menu->close();
}

TEST(RemoteControlMenuTest, BoxesToggleGrantsAndFollowGrantsMadeElsewhere)
{
    testkit::ScriptedApplicationPermissions permissions;
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    needs.addViewer(2, QStringLiteral("Bob"));
    auto control = makeControl(&needs);
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 400, 300)));
    // Granted before the menu opens, so the box of the second row shows that a new menu reads the
    // grants already in force.
    needs.setGrantsFromHost({2});
    QPointer<RemoteControlContextMenu> menu = openMenu<RemoteControlContextMenu>(control.get());
    ASSERT_FALSE(menu.isNull());
    // Asks the row for its widget on every call instead of keeping a pointer, which could become
    // outdated if the list replaced the widget.
    auto widgetOf = [&](int row) {
        return qobject_cast<RemoteControlViewerItemWidget *>(menu->viewerItemAt(row)->widget());
    };
    ASSERT_NE(widgetOf(0), nullptr);
    EXPECT_FALSE(widgetOf(0)->isChecked());
    EXPECT_TRUE(widgetOf(1)->isChecked());

    testkit::leftClick(widgetOf(0));
    // A grant first goes through the permission check, whose result comes from the event loop. The
    // menu stays open afterwards, unlike the quality menu, so several viewers can be ticked in
    // turn.
    ASSERT_TRUE(testkit::waitUntil([&] { return !needs.calls().isEmpty(); }));
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{1, true}}));
    EXPECT_TRUE(widgetOf(0)->isChecked());
    EXPECT_TRUE(menu->isVisible());

    // The hot key revokes everything: the boxes follow, nothing is sent back.
    needs.clearCalls();
    needs.setGrantsFromHost({});
    EXPECT_FALSE(widgetOf(0)->isChecked());
    EXPECT_FALSE(widgetOf(1)->isChecked());
    // Gives a wrongly returned call time to arrive before the list is expected to be empty.
    testkit::processEventsFor(30);
    EXPECT_TRUE(needs.calls().isEmpty());

    // The menu goes with the window.
    control.reset();
    EXPECT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));
}

TEST(ViewerPictureViewTest, PicturesKeepTheirAspectCentred)
{
    QWidget parent;
    ViewerPictureView view(&parent);
    view.resize(view.sizeHint());
    EXPECT_EQ(view.sizeHint(), QSize(32, 32));
    EXPECT_EQ(view.targetRect(), QRect());
    struct Case
    {
        QSize picture;
        QRect expected;
    };
    // Pictures are scaled to fit 32 by 32 and centred. 64 by 32 is halved to 32 by 16, leaving (32
    // - 16) / 2 = 8 above and below; 30 by 60 becomes 16 by 32 with 8 at each side.
    const Case cases[] = {
        {QSize(64, 32), QRect(0, 8, 32, 16)},
        {QSize(30, 60), QRect(8, 0, 16, 32)},
        {QSize(100, 100), QRect(0, 0, 32, 32)},
    };
    for (const Case &c : cases) {
        QImage image(c.picture, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        view.setImage(image);
        EXPECT_EQ(view.targetRect(), c.expected);
        const QImage drawn = view.grab().toImage();
        EXPECT_EQ(drawn.pixelColor(c.expected.center()), QColor(Qt::red));
    }
}

TEST(RemoteControlMenuTest, ALongListTakesHalfTheScreenAndScrolls)
{
    TestNeeds needs;
    // Numbers are padded to two digits, so sorting by name gives the same order as the ids.
    for (qint64 id = 1; id <= 30; ++id)
        needs.addViewer(id, QStringLiteral("Viewer %1").arg(id, 2, 10, QLatin1Char('0')));
    auto control = makeControl(&needs);
    const QRect a = availableGeometry();
    QPointer<RemoteControlContextMenu> menu = openMenu<RemoteControlContextMenu>(control.get());
    ASSERT_FALSE(menu.isNull());
    // The limit can only be seen if the list would like more than half the screen. With 30 rows of
    // 40 it wants over 1200 pixels, and the test stops here if the screen is too tall for that.
    ASSERT_GT(menu->sizeHint().height(), a.height() / 2);
    EXPECT_EQ(menu->height(), a.height() / 2);
    EXPECT_EQ(menu->width(), qMin(menu->sizeHint().width(), a.width() / 3));
    EXPECT_GT(menu->maxVerticalOffset(), 0);
    // Only the rows in view have widgets.
    int withWidgets = 0;
    for (const PileWidgetItem *item : menu->items())
        withWidgets += item->widget() ? 1 : 0;
    EXPECT_LT(withWidgets, 30);
    menu->close();
}

TEST(PictureQualityMenuTest, FollowsTheApplicationPaletteNotTheFramesDarkOne)
{
    auto control = makeControl();
    MPalette *global = MPalette::global();
    // The global palette is shared by the whole process, so its tone and mode are remembered here
    // and put back at the end for the tests that follow.
    const QColor tone = global->tone();
    const bool wasDark = global->isDark();
    QPointer<PictureQualityContextMenu> menu = openMenu<PictureQualityContextMenu>(control.get());
    ASSERT_FALSE(menu.isNull());
    auto *effect = static_cast<ContextMenuRoundedCornersEffect *>(menu->graphicsEffect());
    // The menu stays open during both switches, so its colours have to follow a change and not
    // just be read once on opening.
    for (bool dark : {false, true}) {
        if (dark)
            global->setDarkColors(tone);
        else
            global->setLightColors(tone);
        EXPECT_EQ(MPalette::instance(menu), global);
        EXPECT_EQ(effect->backgroundColor(), global->bg(0));
        EXPECT_EQ(effect->borderColor(), global->frame());
        // Two pixels from the top lies in the 4 pixel margin above the first row, so the sample
        // shows the menu's background and not a row.
        EXPECT_EQ(menu->grab().toImage().pixelColor(menu->width() / 2, 2), global->bg(0)) << dark;
    }
    if (wasDark)
        global->setDarkColors(tone);
    else
        global->setLightColors(tone);
    menu->close();
}
