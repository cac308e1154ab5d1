/*
 * Drives the popup notification backend through real widgets and checks where popups sit, when
 * they fade, what clicks do and how text is cut. Each popup belongs to a handler in the stack of
 * its screen corner; the stacks hang off one global manager, so the tests share that state and
 * clear it after each run. Two kinds of time meet here: display durations follow a clock that the
 * tests move by hand, while fading, sliding and hiding go on in the real event loop. Tests
 * therefore advance the clock first and then wait for the visible effect.
 */
#include "AppNotification.h"
#include "impl/_platforms/qt/CloseButton.h"
#include "impl/_platforms/qt/QtAppNotificationBackend.h"
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"
#include "impl/_platforms/qt/QtAppNotificationWidget.h"

#include "widgets/mmenu/MMenu.h"
#include "widgets/popup_box/PopupBox.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/UrlHandlerSpy.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace app_notification_kit_impl;

namespace {

// The log checks compare against this exact text, so a reworded warning must be changed here too;
// otherwise the checks that it is absent would pass without testing anything.
const QString OverfullWarning = QStringLiteral("[app_notification_kit] Qt notification stack is overfull.");

class PopupBackendTest : public testing::Test
{
protected:
    // The manager is global and outlives the fixture, so popups left over would count towards the
    // limit and shift the stacks of the next test. The short run of the event loop lets work
    // queued by the deletion finish while the clock still exists.
    void TearDown() override
    {
        manager().deleteAllNotifications();
        testkit::processEventsFor(30);
    }

    static QtAppNotificationManagerImpl &manager() { return *QtAppNotificationManager::global().impl(); }

    // A duration of 0 means no time limit, which keeps a popup in place while a test looks at
    // something else. The subtitle stays empty and the URL is optional.
    static AppNotification notification(const QString &title, qint64 durationMillis, int corner,
                                        const QUrl &url = QUrl())
    {
        AppNotification n(title, QString(), QStringLiteral("Message"), true, url);
        n.setQtDisplayDurationMillis(durationMillis);
        n.setQtScreenCorner(corner);
        return n;
    }

    // Shows the notification and returns its popup, the last of the corner's stack.
    QtAppNotificationWidget *show(const AppNotification &n, int corner)
    {
        backend.show(n);
        const auto &handlers = manager().stack(corner).handlers();
        // An empty stack gives null, which callers catch with ASSERT_TRUE. If the corner already
        // holds popups and the new one is dropped, the result is the older last popup, so a test
        // of dropping must look at the count instead.
        if (handlers.isEmpty())
            return nullptr;
        return qobject_cast<QtAppNotificationWidget *>(handlers.constLast()->widget());
    }

    // The popups keep 10 px from the usable screen area. On a 1920 x 1080 screen without panels
    // this gives left 10 and right 1909, since QRect::right() is left + width - 1.
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry().adjusted(10, 10, -10, -10); }

    // Declared before the backend so that it is built first and destroyed last; the backend never
    // lives without the manual clock.
    testkit::ManualGreenTimerClock clock;
    QtAppNotificationBackend backend;
};

TEST_F(PopupBackendTest, FirstPopupSitsInItsCornerAndTheNextOnesStackOutwardsSevenPixelsApart)
{
    // The two flags tell which edges of the area the first popup must touch, and so which sides of
    // the rectangles are compared.
    struct Case
    {
        Qt::Corner corner;
        bool left;
        bool top;
    };
    for (const Case c : {Case{Qt::TopLeftCorner, true, true}, Case{Qt::TopRightCorner, false, true},
                         Case{Qt::BottomLeftCorner, true, false}, Case{Qt::BottomRightCorner, false, false}}) {
        SCOPED_TRACE(int(c.corner));
        QtAppNotificationWidget *first = show(notification(QStringLiteral("one"), 0, c.corner), c.corner);
        QtAppNotificationWidget *second = show(notification(QStringLiteral("two"), 0, c.corner), c.corner);
        ASSERT_TRUE(first && second);
        const QRect f1 = first->frameGeometry();
        const QRect f2 = second->frameGeometry();
        EXPECT_EQ(f1.width(), QtAppNotificationWidget::Width);
        EXPECT_EQ(c.left ? f1.left() : f1.right(), c.left ? area().left() : area().right());
        EXPECT_EQ(c.top ? f1.top() : f1.bottom(), c.top ? area().top() : area().bottom());
        EXPECT_EQ(f2.left(), f1.left());
        // QRect::bottom() is the last row inside the rectangle, so a distance of 7 leaves six free
        // rows. With a first popup on rows 10 to 89, the second starts at row 96 and rows 90 to 95
        // stay empty. Bottom corners mirror this upwards.
        if (c.top)
            EXPECT_EQ(f2.top(), f1.bottom() + 7);
        else
            EXPECT_EQ(f2.bottom(), f1.top() - 7);
        EXPECT_TRUE(first->isVisible());
        EXPECT_DOUBLE_EQ(first->windowOpacity(), 1.0);
        manager().deleteAllNotifications();
    }
}

TEST_F(PopupBackendTest, UndefinedCornerTakesTheCornerAwayFromThePanels)
{
    // The default corner follows from the strip that the available area leaves free of the screen.
    // 32 px reserved at the top give the top right, 48 px at the left give the bottom left, and
    // with both the top decides. 40 px reserved at the bottom give the bottom right, as does a
    // screen with nothing reserved.
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(QtAppNotificationManagerImpl::defaultCorner(QRect(0, 32, 1920, 1048), screen), Qt::TopRightCorner);
    EXPECT_EQ(QtAppNotificationManagerImpl::defaultCorner(QRect(48, 0, 1872, 1080), screen), Qt::BottomLeftCorner);
    EXPECT_EQ(QtAppNotificationManagerImpl::defaultCorner(QRect(48, 32, 1872, 1048), screen), Qt::TopRightCorner);
    EXPECT_EQ(QtAppNotificationManagerImpl::defaultCorner(QRect(0, 0, 1920, 1040), screen), Qt::BottomRightCorner);
    EXPECT_EQ(QtAppNotificationManagerImpl::defaultCorner(screen, screen), Qt::BottomRightCorner);

    // A notification made with the constructor alone: the default corner of this screen
    // (no panels), ten seconds.
    backend.show(AppNotification(QStringLiteral("plain"), QString(), QString(), true, QUrl()));
    // Qt::Corner runs from 0 to 3, so these values lie just below, just above and far outside the
    // range. Each must fall back to the default corner, which makes four popups there together
    // with the plain one.
    for (const int corner : {-1, 4, 99}) {
        AppNotification n(QStringLiteral("odd corner"), QString(), QString(), true, QUrl());
        n.setQtScreenCorner(corner);
        backend.show(n);
    }
    EXPECT_EQ(manager().stack(Qt::BottomRightCorner).notificationWidgetCount(), 4);
    // The plain notification was shown first, so its handler is at the front of the stack.
    QtAppNotificationHandler *plain = manager().stack(Qt::BottomRightCorner).handlers().constFirst();
    // 9900 ms is still short of the default ten seconds; the next 100 ms reach them exactly.
    clock.advance(9900);
    EXPECT_FALSE(plain->isFading());
    clock.advance(100);
    EXPECT_TRUE(plain->isFading());
}

TEST_F(PopupBackendTest, PopupFadesAfterItsDurationAndTheOneBehindSlidesIntoTheCorner)
{
    // QPointer turns null when the widget is deleted, which is how the test sees that a fade has
    // ended. The second popup has no time limit, so only the first one leaves.
    QPointer<QtAppNotificationWidget> first = show(notification(QStringLiteral("one"), 10000, Qt::BottomRightCorner),
                                                   Qt::BottomRightCorner);
    QPointer<QtAppNotificationWidget> second =
        show(notification(QStringLiteral("two"), 0, Qt::BottomRightCorner), Qt::BottomRightCorner);
    ASSERT_TRUE(first && second);
    const int secondStart = second->frameGeometry().bottom();

    clock.advance(9900);
    // Gives the real event loop time to start a fade that came too early, so the opacity check
    // does not pass merely because nothing has run yet.
    testkit::processEventsFor(60);
    EXPECT_DOUBLE_EQ(first->windowOpacity(), 1.0);
    clock.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return first && first->windowOpacity() < 1.0; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return first.isNull(); }));

    // Down by at most 10 px per tick, to the bottom of the area exactly.
    QList<int> bottoms{secondStart};
    // Records a position only when it differs from the last one. The steps checked below are thus
    // real moves, and a step upwards would show up as a smaller value.
    ASSERT_TRUE(testkit::waitUntil([&] {
        const int bottom = second->frameGeometry().bottom();
        if (bottom != bottoms.constLast())
            bottoms.append(bottom);
        return bottom == area().bottom();
    }));
    for (int i = 1; i < bottoms.size(); ++i) {
        EXPECT_GT(bottoms.at(i), bottoms.at(i - 1));
        EXPECT_LE(bottoms.at(i) - bottoms.at(i - 1), 10);
    }
    EXPECT_EQ(manager().stack(Qt::BottomRightCorner).notificationWidgetCount(), 1);

    // A popup without time limit never fades by itself.
    clock.advanceWithoutTick(24 * 3600 * 1000LL);
    testkit::processEventsFor(60);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->windowOpacity(), 1.0);
}

TEST_F(PopupBackendTest, PopupsGiveWayToAnOpenMenuAndGetTheirWholeTimeOnceItCloses)
{
    // The window covers the screen, so a menu opened on it can be made large enough to reach the
    // popup's corner.
    QWidget window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto openMenu = [&](const QSize &size) {
        auto *menu = new MMenu(&window);
        menu->setCenterAligned(true);
        auto *rows = new QWidget;
        rows->setFixedSize(size);
        menu->addWidget(rows);
        menu->popup();
        return QPointer<MMenu>(menu);
    };
    // Works on the frame geometry, which a hidden popup keeps, so it can also tell why a popup is
    // not visible.
    const auto overlaps = [](const QWidget *popup) {
        const QList<QRect> menus = PopupBox::openBoxScreenRects();
        return std::any_of(menus.cbegin(), menus.cend(),
                           [&](const QRect &menu) { return menu.intersects(popup->frameGeometry()); });
    };

    // A small menu in the middle leaves the corner's popup alone.
    QPointer<MMenu> small = openMenu(QSize(60, 40));
    QPointer<QtAppNotificationWidget> first =
        show(notification(QStringLiteral("beside the menu"), 0, Qt::BottomRightCorner), Qt::BottomRightCorner);
    ASSERT_TRUE(first);
    testkit::processEventsFor(60);
    ASSERT_EQ(PopupBox::openBoxScreenRects().size(), 1);
    EXPECT_FALSE(overlaps(first));
    EXPECT_TRUE(first->isVisible());
    // Deleting the menu takes its rectangle out of the open ones before the large menu is opened.
    delete small.data();

    // A menu over the whole window: a popup that arrives stays hidden and its time stands
    // still; the one already there hides as well.
    QPointer<MMenu> large = openMenu(window.size());
    QPointer<QtAppNotificationWidget> second =
        show(notification(QStringLiteral("under the menu"), 1000, Qt::BottomRightCorner), Qt::BottomRightCorner);
    ASSERT_TRUE(second);
    EXPECT_TRUE(overlaps(second));
    // The new popup must be hidden as soon as show() returns, whereas the one already on screen
    // may take until a later pass of the event loop, hence the wait.
    EXPECT_FALSE(second->isVisible());
    ASSERT_TRUE(testkit::waitUntil([&] { return !first->isVisible(); }));
    // No green timer runs while the popup waits, so the clock only moves.
    clock.advanceWithoutTick(5000);
    testkit::processEventsFor(60);
    ASSERT_TRUE(second);
    // 5000 ms have passed against a duration of 1000 ms, yet the fade must not have begun, because
    // the time under the menu does not count. The last handler is that of the second popup.
    EXPECT_FALSE(manager().stack(Qt::BottomRightCorner).handlers().constLast()->isFading());

    delete large.data();
    ASSERT_TRUE(testkit::waitUntil([&] { return first->isVisible() && second && second->isVisible(); }));
    EXPECT_DOUBLE_EQ(second->windowOpacity(), 1.0);
    // The duration starts afresh when the popup appears: 900 ms are not enough, and 900 + 100 =
    // 1000 ms are. Time left over from the wait would make the first check fail.
    clock.advance(900);
    EXPECT_FALSE(manager().stack(Qt::BottomRightCorner).handlers().constLast()->isFading());
    clock.advance(100);
    EXPECT_TRUE(manager().stack(Qt::BottomRightCorner).handlers().constLast()->isFading());
}

TEST_F(PopupBackendTest, FadeTakesSeventeenTicksAndTheStackTimerStopsWhenEmpty)
{
    // Uses a bare widget and calls service() by hand, so the count depends on the handler alone
    // and not on timer speed. The handler destroys the widget at the end of the fade; the bound of
    // 100 only keeps a fade that never ends from hanging the test.
    QtAppNotificationHandler handler(new QWidget(), 0);
    handler.fadeIfMyNotificationWidget(handler.widget());
    int ticks = 0;
    while (!handler.isNotificationWidgetDestroyed() && ticks < 100) {
        handler.service();
        ++ticks;
    }
    EXPECT_EQ(ticks, 17);

    QPointer<QtAppNotificationWidget> popup = show(notification(QStringLiteral("one"), 0, Qt::TopLeftCorner),
                                                   Qt::TopLeftCorner);
    // The stack belongs to the global manager and not to its popups, so the reference stays valid
    // after the last popup has gone.
    QtAppNotificationStack &stack = manager().stack(Qt::TopLeftCorner);
    EXPECT_TRUE(stack.isServiceTimerActive());
    QtAppNotificationManager::global().fadeNotification(popup);
    ASSERT_TRUE(testkit::waitUntil([&] { return !stack.isServiceTimerActive(); }));
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(stack.notificationWidgetCount(), 0);
}

TEST_F(PopupBackendTest, AtMostEightPopupsAreShownAndTheNinthIsDropped)
{
    testkit::LogCapture log;
    QList<QPointer<QtAppNotificationWidget>> shown;
    // i % 4 spreads the popups over all corners, two in each, which shows that the limit of eight
    // applies to the sum of the stacks and not to a single one.
    for (int i = 0; i < 8; ++i)
        shown.append(show(notification(QString::number(i), 0, i % 4), i % 4));
    EXPECT_EQ(manager().notificationWidgetCount(), 8);
    EXPECT_FALSE(log.contains(OverfullWarning));

    // A fading popup still counts until its handler has left the stack.
    QtAppNotificationManager::global().fadeNotification(shown.at(0));
    // Calls the backend directly because the helper would return the older popup already in this
    // corner. No events run between the start of the fade and this call, so the fading popup still
    // takes up a place.
    backend.show(notification(QStringLiteral("ninth"), 0, Qt::TopRightCorner));
    EXPECT_TRUE(log.contains(OverfullWarning));
    EXPECT_EQ(manager().notificationWidgetCount(), 8);

    ASSERT_TRUE(testkit::waitUntil([&] { return manager().notificationWidgetCount() == 7; }));
    // The warning about the ninth popup is still in the capture and would spoil the last check.
    log.clear();
    ASSERT_TRUE(show(notification(QStringLiteral("after"), 0, Qt::TopRightCorner), Qt::TopRightCorner));
    // The count going from 7 to 8 is the proof that the popup was accepted; a non-null result
    // alone could be the older popup of this corner.
    EXPECT_EQ(manager().notificationWidgetCount(), 8);
    EXPECT_FALSE(log.contains(OverfullWarning));
}

TEST_F(PopupBackendTest, LeftClickFadesAndOpensTheUrlOnceOtherClicksDoNot)
{
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    const QUrl url(QStringLiteral("ombrix://command?action=Login&room=7"));

    QPointer<QtAppNotificationWidget> right = show(notification(QStringLiteral("r"), 0, Qt::TopLeftCorner, url),
                                                   Qt::TopLeftCorner);
    // A right click must neither start the fade nor open the URL. The same popup then takes the
    // left click, which shows that it was still usable.
    QTest::mouseClick(right, Qt::RightButton, {}, QPoint(100, 30));
    testkit::processEventsFor(60);
    EXPECT_FALSE(manager().stack(Qt::TopLeftCorner).handlers().constFirst()->isFading());
    EXPECT_TRUE(spy.urls().isEmpty());

    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(100, 30));
    // The URL is opened during the click itself, before any waiting. The count is read again after
    // the fade to make sure that its end does not open the URL a second time.
    EXPECT_EQ(spy.urls(), QList<QUrl>{url});
    ASSERT_TRUE(testkit::waitUntil([&] { return right.isNull(); }));
    EXPECT_EQ(spy.urls().size(), 1);

    QPointer<QtAppNotificationWidget> noUrl = show(notification(QStringLiteral("n"), 0, Qt::TopLeftCorner),
                                                   Qt::TopLeftCorner);
    QTest::mouseClick(noUrl, Qt::LeftButton, {}, QPoint(100, 30));
    ASSERT_TRUE(testkit::waitUntil([&] { return noUrl.isNull(); }));

    QPointer<QtAppNotificationWidget> closed = show(notification(QStringLiteral("c"), 0, Qt::TopLeftCorner, url),
                                                    Qt::TopLeftCorner);
    // This popup has a URL, but its close button only dismisses it. The final count of 1 also
    // covers the popup without a URL, which fades on a click and opens nothing.
    QTest::mouseClick(closed->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(testkit::waitUntil([&] { return closed.isNull(); }));
    EXPECT_EQ(spy.urls().size(), 1);
}

TEST_F(PopupBackendTest, MessageShowsAtMostFourLinesWhateverTheLineBreaks)
{
    const QFont font = QGuiApplication::font();
    for (const QString &breakText : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        SCOPED_TRACE(breakText.toStdString());
        // 200 characters, too wide for 270 px, so the joined fourth line has to be cut.
        const QString fifth = QStringLiteral("five ").repeated(40);
        const QString text = QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                         QStringLiteral("four"), fifth}
                                 .join(breakText);
        const QStringList lines = QtAppNotificationWidget::makeMessageText(text, font, 270).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4);
        // Trimmed because a line may keep white space where the break stood.
        EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("one"));
        EXPECT_EQ(lines.at(2).trimmed(), QStringLiteral("three"));
        // The fourth line holds the rest of the text on one line, elided.
        EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("four five"))) << lines.at(3).toStdString();
        // U+2026 is the single ellipsis character, not three dots.
        EXPECT_TRUE(lines.at(3).endsWith(QChar(0x2026))) << lines.at(3).toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(lines.at(3)), 270);

        // Five short lines become four: the breaks after the third line turn into spaces, and the
        // rest fits, so it ends without an ellipsis.
        const QString shortRest = QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                              QStringLiteral("four"), QStringLiteral("five")}
                                      .join(breakText);
        EXPECT_EQ(QtAppNotificationWidget::makeMessageText(shortRest, font, 270).split(QLatin1Char('\n')).constLast(),
                  QStringLiteral("four five"));
    }
    // Text with fewer lines is not padded to four.
    EXPECT_EQ(QtAppNotificationWidget::makeMessageText(QStringLiteral("a\nb"), font, 270).split(QLatin1Char('\n')).size(),
              2);
    // A long word wraps anywhere, and a fourth line that holds the rest fits without ellipsis.
    const QString longWord(400, QLatin1Char('x'));
    const QStringList wrapped = QtAppNotificationWidget::makeMessageText(longWord, font, 270).split(QLatin1Char('\n'));
    EXPECT_EQ(wrapped.size(), 4);
    for (const QString &line : wrapped)
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), 270);
}

TEST_F(PopupBackendTest, TitleSubtitleAndIconAreShownAsTheNotificationSays)
{
    // Newlines, tabs and runs of spaces in a title shrink to single spaces, while the subtitle
    // keeps its outer blanks.
    AppNotification n(QStringLiteral("Room\n  of   the\tteam"), QStringLiteral("  Sub  "), QStringLiteral("Body"), true,
                      QUrl());
    QImage wide(100, 50, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    n.setIcon(wide);
    QtAppNotificationWidget popup(n, nullptr);
    EXPECT_EQ(popup.titleLabel()->text(), QStringLiteral("Room of the team"));
    EXPECT_EQ(popup.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(popup.messageLabel()->accessibleName(), QStringLiteral("  Sub  \nBody"));
    // The displayed text has one more blank before the break than the accessible name, which holds
    // the text as given, before it is laid out in lines.
    EXPECT_EQ(popup.messageLabel()->text(), QStringLiteral("  Sub   \nBody"));
    EXPECT_EQ(popup.width(), 360);
    // The pixmap is square although the image is 100 x 50. Only the centre pixel is compared, so
    // the test says nothing about the edges.
    const QPixmap icon = popup.iconLabel()->pixmap();
    EXPECT_EQ(icon.size(), QSize(56, 56));
    EXPECT_EQ(icon.toImage().pixelColor(28, 28), QColor(Qt::red));

    // A subtitle of blanks alone counts as none and adds no line. No icon is set either, yet the
    // label must still show one.
    AppNotification blankSubtitle(QString(QStringLiteral("long title ")).repeated(40), QStringLiteral("   "),
                                  QStringLiteral("Body"), true, QUrl());
    QtAppNotificationWidget second(blankSubtitle, nullptr);
    EXPECT_EQ(second.messageLabel()->text(), QStringLiteral("Body"));
    EXPECT_TRUE(second.titleLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(second.titleLabel()->font()).horizontalAdvance(second.titleLabel()->text()), 244);
    EXPECT_FALSE(second.iconLabel()->pixmap().isNull());
}

TEST_F(PopupBackendTest, PopupsBypassTheWindowManagerOnlyUnderKde)
{
    const QByteArray saved = qgetenv("XDG_CURRENT_DESKTOP");
    // qgetenv() returns an empty value both for an unset and for an empty variable, so this flag
    // is needed to restore the right one of the two.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
    // std::pair deduces const char * for each literal, which gives the entries one common type
    // despite their different lengths. Only the exact value KDE asks for the bypass; a list such
    // as KDE:plasma does not.
    for (const auto &[desktop, bypass] : {std::pair{"KDE", true}, std::pair{"KDE:plasma", false},
                                          std::pair{"GNOME", false}, std::pair{"", false}}) {
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        const Qt::WindowFlags flags = QtAppNotificationWidget::createWindowFlags();
        // EXPECT rather than ASSERT, because a fatal failure would leave the test before the
        // environment is restored.
        EXPECT_EQ(flags.testFlag(Qt::BypassWindowManagerHint), bypass) << desktop;
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    }
    if (wasSet)
        qputenv("XDG_CURRENT_DESKTOP", saved);
    else
        qunsetenv("XDG_CURRENT_DESKTOP");
}

TEST_F(PopupBackendTest, PopupBackendAnswersThatNoServiceIsThere)
{
    // Empty until the callback runs, so the comparison also fails if the answer does not arrive
    // before the query returns.
    std::optional<SystemNotificationStatus> status;
    backend.querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    EXPECT_EQ(status, SystemNotificationStatus::ServiceUnavailable);
    // An empty callback must be accepted without being called.
    backend.querySystemNotificationStatus({});
    EXPECT_FALSE(backend.isNativeSupported());
    EXPECT_FALSE(backend.isSystemNotificationSettingsAvailable());
    EXPECT_FALSE(backend.openSystemNotificationSettings());
    EXPECT_TRUE(backend.registerApplication(QStringLiteral("any"), QUuid::createUuid()));
}

} // namespace
