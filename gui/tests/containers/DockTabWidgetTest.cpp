/*
 * Checks tabs that can be taken out into panels of their own and docked back, by a call, by
 * closing the panel or by dragging on the tab bar. An undocked page becomes the child of a
 * DockablePanel, which the tests reach through the page's parent. The page keeps the order number
 * it got when it was inserted, and docking back uses that number to find its place. Panels are
 * deleted from the event loop, so the tests watch them with QPointer and wait.
 */
#include "widgets/dock_tab_widget/DockTabBar.h"
#include "widgets/dock_tab_widget/DockTabWidget.h"
#include "widgets/dock_tab_widget/impl/DockTabWidgetParts.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

using dock_tab_widget_impl::DockablePanel;
using dock_tab_widget_impl::Util;

namespace {

struct Tabs
{
    DockTabWidget tabs;
    // QPointer entries turn null when a page is destroyed, so tests can check whether a page
    // outlived its panel.
    QList<QPointer<QWidget>> pages;
    explicit Tabs(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *page = new QWidget;
            // The window title differs from the tab text, so a test can tell which of the two a
            // panel took over.
            page->setWindowTitle(QString("Page %1").arg(i));
            page->resize(200 + i, 150);
            tabs.insertTab(i, page, QString("Tab %1").arg(i));
            pages << page;
        }
        tabs.resize(500, 300);
    }
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabs.count(); ++i)
            texts << tabs.tabText(i);
        return texts;
    }
};

DockablePanel *panelOf(QWidget *page)
{
    // Null while the parent is not a panel, as for a docked page.
    return qobject_cast<DockablePanel *>(page->parentWidget());
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event: none after a release, while a press and a move
    // still include the button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(DockTabWidget, OrderNumbersAndDockingBack)
{
    Tabs t(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Util::orderNumber(t.pages.at(i)), i);
    t.tabs.undockTab(t.pages.at(1));
    EXPECT_EQ(t.tabTexts(), (QStringList{"Tab 0", "Tab 2"}));
    DockablePanel *panel = panelOf(t.pages.at(1));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The title is built from the page's window title, not from its tab text.
    EXPECT_EQ(panel->windowTitle(), "Page 1 - " + QCoreApplication::applicationName());
    EXPECT_EQ(Util::orderNumber(t.pages.at(1)), 1);

    QPointer<DockablePanel> guard = panel;
    panel->close();
    // Closing docks the page back within the call, between the tabs numbered 0 and 2, and restores
    // its text. The panel object itself goes later.
    EXPECT_EQ(t.tabTexts(), (QStringList{"Tab 0", "Tab 1", "Tab 2"}));
    EXPECT_EQ(t.tabs.currentWidget(), t.pages.at(1));
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    EXPECT_FALSE(t.pages.at(1).isNull());
}

TEST(DockTabWidget, DockingBackAfterLaterTabsAppends)
{
    Tabs t(3);
    t.tabs.undockTab(t.pages.at(2));
    auto *extra = new QWidget;
    t.tabs.addTab(extra, "Extra"); // numbered 2 at insertion: not greater than 2
    panelOf(t.pages.at(2))->close();
    // A page goes back in front of the first tab with a greater number. The tabs here carry 0, 1
    // and 2, and none is greater than 2, so the page lands at the end, behind Extra.
    EXPECT_EQ(t.tabTexts(), (QStringList{"Tab 0", "Tab 1", "Extra", "Tab 2"}));
}

TEST(DockTabWidget, SwitchToNextTabWraps)
{
    Tabs t(3);
    t.tabs.setCurrentIndex(2);
    t.tabs.switchToNextTab();
    EXPECT_EQ(t.tabs.currentIndex(), 0);
    // With a single tab the next one is the tab itself.
    Tabs one(1);
    one.tabs.switchToNextTab();
    EXPECT_EQ(one.tabs.currentIndex(), 0);
}

TEST(DockTabWidget, UndockIgnoresStrangersAndDockDocked)
{
    Tabs t(2);
    QWidget stranger;
    t.tabs.undockTab(&stranger);
    EXPECT_EQ(t.tabs.count(), 2);
    // Docking a page that is already docked does nothing; without a panel there is nothing to
    // undo.
    DockTabWidget::dockUndocked(t.pages.at(0));
    EXPECT_EQ(t.tabs.count(), 2);
    EXPECT_FALSE(DockTabWidget::isFullScreen(t.pages.at(0)));
}

TEST(DockTabWidget, FullScreen)
{
    Tabs t(2);
    // A docked page is undocked first and then shown full screen; page 1 below takes the other
    // way, from a panel that is already open.
    t.tabs.showFullScreen(t.pages.at(0));
    ASSERT_NE(panelOf(t.pages.at(0)), nullptr);
    EXPECT_TRUE(DockTabWidget::isFullScreen(t.pages.at(0)));

    t.tabs.undockTab(t.pages.at(1));
    EXPECT_FALSE(DockTabWidget::isFullScreen(t.pages.at(1)));
    t.tabs.showFullScreen(t.pages.at(1));
    EXPECT_TRUE(DockTabWidget::isFullScreen(t.pages.at(1)));
    DockTabWidget::dockUndocked(t.pages.at(0));
    DockTabWidget::dockUndocked(t.pages.at(1));
    EXPECT_EQ(t.tabs.count(), 2);
}

TEST(DockTabWidget, DestroyedUndockedPageTakesItsPanel)
{
    Tabs t(2);
    t.tabs.undockTab(t.pages.at(0));
    QPointer<DockablePanel> panel = panelOf(t.pages.at(0));
    delete t.pages.at(0);
    EXPECT_TRUE(testkit::waitUntil([&] { return panel.isNull(); }));
    EXPECT_EQ(t.tabs.count(), 1);
}

TEST(DockTabWidget, PanelWithoutItsTabWidgetGoesWithItsPage)
{
    // Made on the heap so that the tab widget can be destroyed while the panel is still open.
    auto *t = new Tabs(2);
    // A pointer of its own, because the list in the fixture is destroyed with it.
    QPointer<QWidget> page = t->pages.at(0);
    t->tabs.undockTab(page);
    QPointer<DockablePanel> panel = panelOf(page);
    delete t;
    ASSERT_TRUE(panel);
    // There is no tab widget left to dock into, so closing deletes the page along with the panel.
    panel->close();
    EXPECT_TRUE(testkit::waitUntil([&] { return panel.isNull() && page.isNull(); }));
}

TEST(DockTabWidget, DragClearOfTheBarUndocks)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        Tabs t(2);
        t.tabs.move(100, 100);
        t.tabs.show();
        DockTabBar *bar = t.tabs.dockTabBar();
        ASSERT_NE(bar, nullptr);
        const QRect tab1 = bar->tabRect(1);
        // The real cursor is moved along with each event, so QCursor::pos() and the position in
        // the event agree.
        QCursor::setPos(bar->mapToGlobal(tab1.center()));
        sendMouse(bar, QEvent::MouseButtonPress, tab1.center(), button);
        // The press prepares the drag image but keeps it hidden; the first move shows it, so a
        // mere click displays nothing.
        ASSERT_NE(bar->draggingTabWidget(), nullptr);
        EXPECT_TRUE(bar->draggingTabWidget()->isHidden());
        // Far enough down that the image no longer touches the bar, which is what makes the drop
        // undock the tab.
        const QPoint shift(0, 400);
        QCursor::setPos(bar->mapToGlobal(tab1.center()) + shift);
        sendMouse(bar, QEvent::MouseMove, tab1.center() + shift, button);
        EXPECT_TRUE(bar->draggingTabWidget()->isVisible());
        // The image moved with the cursor from where the tab was.
        EXPECT_EQ(bar->draggingTabWidget()->pos(), bar->mapToGlobal(tab1.topLeft()) + shift);
        // Read before the release ends the drag; the panel has to open exactly where the image
        // was.
        const QPoint imageTopLeft = bar->draggingTabWidget()->geometry().topLeft();
        sendMouse(bar, QEvent::MouseButtonRelease, tab1.center() + shift, button);
        EXPECT_EQ(t.tabs.count(), 1);
        DockablePanel *panel = panelOf(t.pages.at(1));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->geometry().topLeft(), imageTopLeft);
        EXPECT_EQ(panel->size(), t.pages.at(1)->size());
        panel->close();
    }
}

TEST(DockTabWidget, DropTouchingTheBarOrClickChangesNothing)
{
    Tabs t(2);
    t.tabs.show();
    DockTabBar *bar = t.tabs.dockTabBar();
    const QRect tab0 = bar->tabRect(0);
    QCursor::setPos(bar->mapToGlobal(tab0.center()));
    sendMouse(bar, QEvent::MouseButtonPress, tab0.center(), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, tab0.center(), Qt::LeftButton);
    EXPECT_EQ(t.tabs.count(), 2);

    sendMouse(bar, QEvent::MouseButtonPress, tab0.center(), Qt::LeftButton);
    // A shift of 5 leaves the image overlapping the bar, so the drop leaves the tab where it is.
    QCursor::setPos(bar->mapToGlobal(tab0.center()) + QPoint(5, 5));
    sendMouse(bar, QEvent::MouseMove, tab0.center() + QPoint(5, 5), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, tab0.center() + QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(t.tabs.count(), 2);
}

TEST(DockTabWidget, UtilRejectsNull)
{
    testkit::LogCapture log;
    EXPECT_EQ(Util::orderNumber(nullptr), -1);
    Util::setOrderNumber(nullptr, 3);
    // One critical message from each of the two calls above.
    EXPECT_EQ(log.messages(QtCriticalMsg).count("widget == nullptr"), 2);
    QWidget w;
    EXPECT_EQ(Util::orderNumber(&w), -1);
    // A property that is no number counts the same as a missing one.
    w.setProperty(Util::orderNumberProperty, "x");
    EXPECT_EQ(Util::orderNumber(&w), -1);
}
