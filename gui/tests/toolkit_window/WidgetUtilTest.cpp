/*
 * Checks static window helpers that fit rectangles to a desktop, walk the focus order, search the
 * widget tree, render to a pixmap and toggle visibility. The first test uses plain numbers, while
 * the others build small widget trees or take their expected values from the primary screen.
 */
#include "widgets/window/WidgetUtil.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(WidgetUtilTest, AdjustedGeometry)
{
    // The width of 100 is raised to the minimum of 200 and then cut to the 150 available, so the
    // bounds win over the minimum. The second rectangle fits in size and only moves back by 30
    // each way.
    EXPECT_EQ(WidgetUtil::adjustedGeometry(QRect(-50, 10, 100, 100), QSize(200, 50), QRect(0, 0, 150, 150)),
              QRect(0, 10, 150, 100));
    EXPECT_EQ(WidgetUtil::adjustedGeometry(QRect(100, 100, 80, 80), QSize(10, 10), QRect(0, 0, 150, 150)),
              QRect(70, 70, 80, 80));
}

TEST(WidgetUtilTest, DesktopGeometryForInvalidRect)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect r = WidgetUtil::adjustedWindowGeometryToDesktopGeometry(99, QRect());
    // A null rectangle yields three quarters of the primary screen's area, with an eighth left
    // free on each side.
    EXPECT_EQ(r, QRect(a.left() + a.width() / 8, a.top() + a.height() / 8, a.width() * 3 / 4, a.height() * 3 / 4));
}

TEST(WidgetUtilTest, FocusTraversal)
{
    QWidget container;
    auto *layout = new QVBoxLayout(&container);
    auto *first = new QLineEdit;
    auto *disabled = new QLineEdit;
    auto *middle = new QLineEdit;
    auto *hidden = new QLineEdit;
    auto *last = new QLineEdit;
    for (QWidget *w : {first, disabled, middle, hidden, last})
        layout->addWidget(w);
    disabled->setEnabled(false);
    container.show();
    // Hidden after the container is shown, so that showing it cannot bring the field back.
    hidden->hide();
    // The flags are forward and wrap around. Disabled and hidden fields are skipped; at the end
    // the result is null unless wrapping is on.
    EXPECT_EQ(WidgetUtil::nextFocusWidget(&container, first, true, false), middle);
    EXPECT_EQ(WidgetUtil::nextFocusWidget(&container, last, true, false), nullptr);
    EXPECT_EQ(WidgetUtil::nextFocusWidget(&container, last, true, true), first);
    EXPECT_EQ(WidgetUtil::nextFocusWidget(&container, first, false, true), last);
}

TEST(WidgetUtilTest, WindowsAndChildren)
{
    QWidget window;
    auto *button = new QPushButton(&window);
    auto *inner = new QWidget(&window);
    auto *deep = new QPushButton(inner);
    EXPECT_EQ(WidgetUtil::frameMargins(button), QMargins());
    EXPECT_EQ(WidgetUtil::findWindow(deep), &window);
    QObject plain;
    EXPECT_EQ(WidgetUtil::findWindow(&plain), nullptr);
    EXPECT_EQ(WidgetUtil::findChildWidget<QPushButton *>(&window), button);
    // The second button sits one level deeper, so the search has to go below direct children.
    EXPECT_EQ(WidgetUtil::findChildrenWidgets<QPushButton *>(&window).size(), 2);
    EXPECT_EQ(WidgetUtil::findChildWidget<QPushButton *>(nullptr), nullptr);

    testkit::LogCapture log;
    WidgetUtil::fitToDesktop(button);
    EXPECT_TRUE(log.contains("The targetWindow is not an independent window"));

    const QRect s = QGuiApplication::primaryScreen()->geometry();
    // Too large and shifted to the left: the window is cut to the full screen geometry and moved
    // back to its corner.
    window.setGeometry(s.left() - 100, s.top(), s.width() + 500, s.height() + 10);
    WidgetUtil::fitToDesktop(&window);
    EXPECT_EQ(window.geometry(), s);

    window.resize(100, 50);
    const QPixmap pixmap = WidgetUtil::render(&window);
    // The pixmap is measured in device pixels: at a ratio of 2 it would be 200 by 100.
    EXPECT_EQ(pixmap.size(), QSize(100, 50) * window.devicePixelRatio());
    EXPECT_TRUE(WidgetUtil::render(nullptr).isNull());
}

TEST(WidgetUtilTest, ToggleShowHideRestoresMinimized)
{
    QWidget window;
    window.showMinimized();
    // Qt counts a minimized window as visible, so the toggle has to look at the window state too.
    // The first call restores the window and only the second hides it.
    WidgetUtil::toggleShowHide(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    WidgetUtil::toggleShowHide(&window);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
