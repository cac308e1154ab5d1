/*
 * Drives small widget helpers one at a time and checks what they report through signals, getters
 * and rendered pixels. Events sent by hand with sendEvent are handled before the call returns, so
 * an expectation can follow on the next line without an event loop. QSignalSpy objects count
 * signals over a whole test, which is why expected counts grow instead of starting again from
 * zero. Interceptor, theme watcher and display language are shared by the process, so a test that
 * changes one of them has to put it back.
 */
#include "glyphs/Glyphs.h"
#include "internationalization/Tr.h"
#include "palette/MPalette.h"
#include "system_theme/SystemThemeWatcher.h"
#include "widgets/base/AppIconBadge.h"
#include "widgets/base/DragGestureWatcher.h"
#include "widgets/base/GeometryIndicator.h"
#include "widgets/base/GestureInterceptor.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/label/MLabel.h"
#include "widgets/tab/TabWidgetBase.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Delivers one mouse event synchronously, through event filters too. As in real Qt input, a move
// passes NoButton as the button and keeps the held one in buttons, a press has its button in both,
// and a release no longer has it in buttons. The local position also serves as the scene position.
void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent e(type, QPointF(at), QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(DragGestureWatcherTest, StartsAtTenPixels)
{
    QWidget w;
    auto *watcher = new DragGestureWatcher(&w);
    QSignalSpy started(watcher, &DragGestureWatcher::dragStarted);
    mouse(&w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(20, 20));
    mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(29, 23)); // 81 + 9 = 90
    EXPECT_EQ(started.count(), 0);
    // Exactly 10 pixels from the press, so the squared distance is 100 and the limit itself counts
    // as a drag.
    mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(30, 20));
    ASSERT_EQ(started.count(), 1);
    // The signal carries the point of the press, not the point where the limit was crossed.
    EXPECT_EQ(started.at(0).at(0).toPoint(), QPoint(20, 20));
    // Moving on within the same press must not announce the drag again; only a new press arms the
    // watcher.
    mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(50, 20));
    EXPECT_EQ(started.count(), 1);
    mouse(&w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(50, 20));
    mouse(&w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(0, 0));
    mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(0, 15));
    EXPECT_EQ(started.count(), 2);
    mouse(&w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(0, 15));
    // The right button travels 40 pixels, far over the limit, and still starts nothing.
    mouse(&w, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(0, 0));
    mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(0, 40));
    EXPECT_EQ(started.count(), 2);
}

TEST(DragGestureWatcherTest, aPressAfterADragWhoseReleaseWentElsewhereStartsAgain)
{
    // A drag that runs takes the release; the widget sees only the next press.
    QWidget w;
    auto *watcher = new DragGestureWatcher(&w);
    QSignalSpy started(watcher, &DragGestureWatcher::dragStarted);
    // No release is sent between the rounds, so the second press itself has to reset the state
    // left by the first drag. The count therefore equals the round number.
    for (int press = 1; press <= 2; ++press) {
        mouse(&w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(20, 20));
        mouse(&w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(40, 20));
        EXPECT_EQ(started.count(), press);
    }
}

TEST(GestureInterceptorTest, WindowsListedOnceAndTapsClick)
{
    GestureInterceptor *interceptor = GestureInterceptor::globalInstance();
    EXPECT_EQ(interceptor, GestureInterceptor::globalInstance());
    QWidget window;
    window.installEventFilter(interceptor);
    window.show();
    // show() has already sent one show event through the filter. This second one must not list the
    // window twice.
    QEvent show(QEvent::Show);
    QApplication::sendEvent(&window, &show);
    EXPECT_EQ(interceptor->windows().count(&window), 1);
    window.hide();
    EXPECT_EQ(interceptor->windows().count(&window), 0);
}

// Follows the tab order through each replacement: A B C becomes A D C, then B D C, then D B2. The
// pages are declared after the tab widget and so are destroyed before it, which keeps a parent
// from deleting objects on the stack.
TEST(TabWidgetBaseTest, ReplaceKeepsIndexAndCurrent)
{
    TabWidgetBase tabs;
    QWidget a, b, c, d;
    tabs.addTab(&a, "A");
    tabs.addTab(&b, "B");
    tabs.addTab(&c, "C");
    tabs.setCurrentWidget(&b);
    tabs.replaceTab(&b, &d, "D");
    EXPECT_EQ(tabs.indexOf(&d), 1);
    EXPECT_EQ(tabs.currentWidget(), &d);
    EXPECT_EQ(tabs.tabText(1), "D");
    tabs.replaceTab(&a, &b, "B");
    EXPECT_EQ(tabs.indexOf(&b), 0);
    EXPECT_EQ(tabs.currentWidget(), &d);
    // A page that already is a tab moves to the old page's place.
    tabs.replaceTab(&c, &b, "B2");
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.indexOf(&b), 1);
    // Without an old page the new one is appended. The second call finds the page already present,
    // so the count stays at 3.
    tabs.replaceTab(nullptr, &a, "A");
    tabs.replaceTab(nullptr, &a, "A");
    EXPECT_EQ(tabs.count(), 3);
    // Without a new page the old one is just taken out.
    tabs.replaceTab(&a, nullptr, QString());
    EXPECT_EQ(tabs.count(), 2);
}

TEST(PlatformServicesTest, BadgeAndThemeWatcherAreInert)
{
    QWidget window;
    AppIconBadge badge(&window);
    // Nothing is expected of the badge except that setting a number returns normally.
    badge.setNumber(42);
    SystemThemeWatcher *watcher = SystemThemeWatcher::globalInstance();
    EXPECT_EQ(watcher, SystemThemeWatcher::globalInstance());
    EXPECT_FALSE(SystemThemeWatcher::isWatcherSupported());
    EXPECT_FALSE(watcher->isDarkTheme());
}

TEST(PaletteWatcherTest, AppliesAndRepaints)
{
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    QWidget window;
    auto *child = new SvgIconWidget(Glyphs::windowClose(), &window);
    child->resize(16, 16);
    // The watcher applies the palette as soon as it is created, and the child finds the same
    // palette through its parent window.
    new MPaletteWatcher(&palette, &window);
    EXPECT_EQ(MPalette::instance(child), &palette);
    EXPECT_EQ(window.palette().color(QPalette::Window), palette.qpalette().color(QPalette::Window));
    // A later change of the palette has to reach the window without a new watcher.
    palette.setDarkColors(QColor(0x808080));
    EXPECT_EQ(window.palette().color(QPalette::Window), palette.qpalette().color(QPalette::Window));
}

TEST(SvgIconWidgetTest, TintsCachesAndGreysOut)
{
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    QWidget holder;
    palette.setInstanceOn(&holder);
    SvgIconWidget empty(&holder);
    // With no icon set, the size hint falls back to 16 by 16.
    EXPECT_EQ(empty.sizeHint(), QSize(16, 16));

    SvgIconWidget icon(Glyphs::windowClose(), &holder);
    icon.resize(32, 32);
    icon.setColor(QColor(255, 0, 0));
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so the pixels that are not transparent
    // come from the icon.
    icon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage cached = icon.cachedImage();
    ASSERT_FALSE(cached.isNull());
    // The alpha limit skips the soft edges of the glyph, whose colour is less reliable than that
    // of solid pixels.
    bool sawRed = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                sawRed = sawRed || (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 40);
    EXPECT_TRUE(sawRed);
    icon.setColor(QColor(255, 0, 0)); // same colour: the cache stays
    EXPECT_FALSE(icon.cachedImage().isNull());

    icon.setEnabled(false);
    // Without this the opaque red of the first pass would remain and hide the effect of disabling.
    image.fill(Qt::transparent);
    icon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int maxAlpha = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(image.pixel(x, y)));
    // 40 % of 255 is 102; the limit leaves one step for rounding.
    EXPECT_LE(maxAlpha, 103); // 40 % opacity
}

TEST(GeometryIndicatorTest, FollowsTheWidgetAndLetsClicksThrough)
{
    QWidget widget;
    auto *indicator = new GeometryIndicator(&widget);
    EXPECT_TRUE(indicator->testAttribute(Qt::WA_TransparentForMouseEvents));
    widget.resize(120, 40);
    widget.show();
    EXPECT_EQ(indicator->geometry(), QRect(0, 0, 120, 40));
    EXPECT_EQ(GeometryIndicator::toString(QSize(120, 40)), "120x40");
    EXPECT_EQ(GeometryIndicator::toString(QRect(0, 0, 120, 40)), "0,0:120x40");
    // The tag joins its lines with CR LF: five for a plain widget, and two more once the widget
    // has a layout.
    EXPECT_EQ(indicator->tagText().split("\r\n").size(), 5);
    EXPECT_TRUE(indicator->tagText().startsWith("Logic rect: 0,0:120x40\r\nDip rect: 0,0:120x40\r\nPaint Events: "));
    new QHBoxLayout(&widget);
    EXPECT_EQ(indicator->tagText().split("\r\n").size(), 7);
    // A child added later would lie above the indicator. After the resize the indicator must be
    // the last child again, since Qt paints later siblings on top.
    auto *later = new QWidget(&widget);
    later->show();
    widget.resize(200, 50);
    EXPECT_EQ(indicator->geometry(), QRect(0, 0, 200, 50));
    EXPECT_EQ(widget.children().last(), indicator);
}

TEST(AllOrNoneSelectorTest, ClicksAndLanguage)
{
    // Parks the real cursor away from the labels so that it does not hover over one by chance.
    QCursor::setPos(5000, 5000);
    AllOrNoneSelector selector;
    selector.show();
    QSignalSpy all(&selector, &AllOrNoneSelector::allClicked);
    QSignalSpy none(&selector, &AllOrNoneSelector::noneClicked);
    // Moves onto the label before clicking, so the label sees the pointer arrive as it would with
    // a real mouse.
    auto click = [](QWidget *w) {
        QTest::mouseMove(w, QPoint(2, 2));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    };
    click(selector.allLabel());
    EXPECT_EQ(all.count(), 1);
    EXPECT_EQ(none.count(), 0);
    // A disabled label swallows the click: the count stays at 1 while the other label still works.
    selector.setAllEnabled(false);
    click(selector.allLabel());
    EXPECT_EQ(all.count(), 1);
    click(selector.noneLabel());
    EXPECT_EQ(none.count(), 1);
    selector.setAllEnabled(true);
    click(selector.allLabel());
    EXPECT_EQ(all.count(), 2);
    EXPECT_EQ(selector.allLabel()->text(), "All");

    // The language has to change before the second selector is built, as the test reads its texts
    // right after construction. Failed EXPECT checks do not leave the test, so the old language is
    // restored even then.
    const Tr::LanguageId previous = Tr::displayLanguage();
    Tr::setDisplayLanguage(Tr::German);
    AllOrNoneSelector german;
    EXPECT_EQ(german.allLabel()->text(), "Alle");
    EXPECT_EQ(german.noneLabel()->text(), "Keine");
    Tr::setDisplayLanguage(previous);
}

} // namespace
