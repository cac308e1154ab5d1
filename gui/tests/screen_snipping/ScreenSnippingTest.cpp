/*
 * Checks screen snipping from a single widget up to the helper that hides a window around it. A
 * widget turns press, move and release into a selection on its screen's picture; the tool runs one
 * snip over the widgets of all screens and reports the composed image; the helper starts the tool
 * and brings the window back. The tests replace the screen grabber with a pattern whose colours
 * give the coordinates, so a result pixel shows where it came from. Scoped objects set the grabber
 * and the session variables and undo that at the end. Snipping objects delete themselves, so tests
 * watch them through QPointer.
 */
#include "widgets/screen_snipping/ScreenSnippingDisabledMessageBox.h"
#include "widgets/screen_snipping/ScreenSnippingHelper.h"
#include "widgets/screen_snipping/ScreenSnippingTool.h"
#include "widgets/screen_snipping/ScreenSnippingWidget.h"

#include "testkit/EventLoopWait.h"
#include "testkit/TempHome.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A known picture: every pixel's red and green encode its x and y (mod 256), blue 77.
QPixmap pattern(QSize size, qreal ratio = 1.0)
{
    // The image is in device pixels: 100 by 100 at ratio 2 gives 200 by 200, and the colours then
    // encode device coordinates, not logical ones.
    QImage image(size * ratio, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Feeds every snipping widget the pattern instead of the real screen.
struct PatternScreens
{
    qreal ratio;
    explicit PatternScreens(qreal r = 1.0)
        : ratio(r)
    {
        // The lambda copies r, so the grabber does not refer to this object. Tests create this
        // object before the widget or tool so that the picture is ready when they ask for it.
        ScreenSnippingWidget::setScreenGrabber(
            [r](QScreen *screen) { return pattern(screen->geometry().size(), r); });
    }
    ~PatternScreens() { ScreenSnippingWidget::setScreenGrabber({}); }
};

// Sets an environment variable for one scope, or unsets it when value is null, and puts the former
// state back at the end. The old state is read in the initialisers, before the body changes it.
struct ScopedEnv
{
    QByteArray name, old;
    // qgetenv() returns an empty array both for an unset and for an empty variable, so this flag
    // decides between restoring and unsetting.
    bool had;
    ScopedEnv(const char *n, const char *value)
        : name(n)
        , old(qgetenv(n))
        , had(qEnvironmentVariableIsSet(n))
    {
        if (value)
            qputenv(n, value);
        else
            qunsetenv(n);
    }
    ~ScopedEnv()
    {
        if (had)
            qputenv(name.constData(), old);
        else
            qunsetenv(name.constData());
    }
};

void mouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    // This is the state after the event: the left button is held during a press or move and is up
    // after a release. A move carries no button of its own, so the button argument is ignored for
    // it.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drag(QWidget *widget, QPoint from, QPoint to)
{
    mouse(widget, QEvent::MouseButtonPress, from);
    mouse(widget, QEvent::MouseMove, to);
    mouse(widget, QEvent::MouseButtonRelease, to);
}

} // namespace

TEST(ScreenSnippingWidget, SnippedPixelsMatchTheScreen)
{
    PatternScreens screens;
    QPointer<ScreenSnippingWidget> widget = new ScreenSnippingWidget(nullptr);
    EXPECT_EQ(widget->windowFlags() & ScreenSnippingWidgetWindowFlags, ScreenSnippingWidgetWindowFlags);
    EXPECT_EQ(widget->screenGeometry(), QGuiApplication::primaryScreen()->geometry());
    QImage shot;
    QPoint globalPos;
    QObject::connect(widget, &ScreenSnippingWidget::screenRectGrabbed, [&](const QImage &image, const QPoint &pos) {
        shot = image;
        globalPos = pos;
    });
    drag(widget, QPoint(40, 30), QPoint(139, 79));
    ASSERT_FALSE(shot.isNull());
    // Both corners belong to the selection: 139 - 40 + 1 = 100 and 79 - 30 + 1 = 50.
    EXPECT_EQ(shot.size(), QSize(100, 50));
    EXPECT_EQ(globalPos, QPoint(40, 30) + QGuiApplication::primaryScreen()->geometry().topLeft());
    for (QPoint p : {QPoint(0, 0), QPoint(99, 49), QPoint(10, 20)})
        EXPECT_EQ(shot.pixel(p), qRgb(40 + p.x(), 30 + p.y(), 77)) << p.x() << "," << p.y();
    EXPECT_TRUE(testkit::waitUntil([&] { return widget.isNull(); }));
}

TEST(ScreenSnippingWidget, SelectionIsNormalisedAndClipped)
{
    PatternScreens screens;
    auto *widget = new ScreenSnippingWidget(nullptr);
    const QSize screen = widget->screenGeometry().size();
    // Dragged up and left, then from (40, 79) up and right, the same two extremes must give the
    // same rectangle with its top left at (40, 30).
    mouse(widget, QEvent::MouseButtonPress, QPoint(139, 79));
    mouse(widget, QEvent::MouseMove, QPoint(40, 30));
    EXPECT_EQ(widget->selectedRect(), QRect(40, 30, 100, 50));
    mouse(widget, QEvent::MouseMove, QPoint(40, 79));
    mouse(widget, QEvent::MouseButtonPress, QPoint(40, 79));
    mouse(widget, QEvent::MouseMove, QPoint(139, 30));
    EXPECT_EQ(widget->selectedRect(), QRect(40, 30, 100, 50));
    mouse(widget, QEvent::MouseButtonPress, QPoint(139, 79));
    // The pointer leaves the screen at the right and the top. selectedRect() is clipped to columns
    // up to width - 1 and rows from 0, while endPoint() keeps the raw position.
    mouse(widget, QEvent::MouseMove, QPoint(screen.width() + 50, -20));
    EXPECT_EQ(widget->selectedRect(), QRect(QPoint(139, 0), QPoint(screen.width() - 1, 79)));
    EXPECT_EQ(widget->endPoint(), QPoint(screen.width() + 50, -20));
    // Moving without the left button changes nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &hover);
    EXPECT_EQ(widget->endPoint(), QPoint(screen.width() + 50, -20));
    widget->close();
}

TEST(ScreenSnippingWidget, ClickWithoutMovementClosesWithoutImage)
{
    PatternScreens screens;
    QPointer<ScreenSnippingWidget> widget = new ScreenSnippingWidget(nullptr);
    bool emitted = false;
    QObject::connect(widget, &ScreenSnippingWidget::screenRectGrabbed, [&] { emitted = true; });
    mouse(widget, QEvent::MouseButtonPress, QPoint(10, 10));
    mouse(widget, QEvent::MouseButtonRelease, QPoint(10, 10));
    // By the inclusive rule a press and release at one point would select a single pixel; it
    // counts as no selection instead.
    EXPECT_FALSE(emitted);
    EXPECT_TRUE(testkit::waitUntil([&] { return widget.isNull(); }));
}

TEST(ScreenSnippingWidget, RatioTwoGivesADoubleSizedImage)
{
    PatternScreens screens(2.0);
    auto *widget = new ScreenSnippingWidget(nullptr);
    QImage shot;
    QObject::connect(widget, &ScreenSnippingWidget::screenRectGrabbed, [&](const QImage &image) { shot = image; });
    drag(widget, QPoint(10, 20), QPoint(109, 69));
    // 100 by 50 logical pixels become 200 by 100 device pixels, and the first one is taken from
    // (20, 40), twice the start point (10, 20).
    EXPECT_EQ(shot.size(), QSize(200, 100));
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(20, 40, 77));
}

TEST(ScreenSnippingWidget, EscapeCloses)
{
    PatternScreens screens;
    QPointer<ScreenSnippingWidget> widget = new ScreenSnippingWidget(nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &escape);
    EXPECT_TRUE(testkit::waitUntil([&] { return widget.isNull(); }));
}

TEST(ScreenSnippingTool, ComposesTwoScreensWithBlackGaps)
{
    // Two screens side by side with a 20-pixel gap between them, the second lower.
    const QList<ScreenSnippingTool::ScreenPicture> screens = {
        {QRect(0, 0, 100, 100), pattern(QSize(100, 100))},
        {QRect(120, 10, 100, 100), pattern(QSize(100, 100), 2.0)},
    };
    // The selection spans x 90 to 129 and y 5 to 44. The first screen fills columns 0 to 9, the
    // gap 10 to 29, and the second screen starts at column 30 and row 5, since 120 - 90 = 30 and
    // 10 - 5 = 5.
    const QImage image = ScreenSnippingTool::composeSelection(QRect(QPoint(90, 5), QPoint(129, 44)), screens);
    ASSERT_EQ(image.size(), QSize(40, 40));
    EXPECT_EQ(image.pixel(0, 0), qRgb(90, 5, 77));          // first screen
    EXPECT_EQ(image.pixel(9, 39), qRgb(99, 44, 77));        // its last column
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));          // the gap
    EXPECT_EQ(image.pixel(35, 2), qRgb(0, 0, 0));           // above the second screen
    EXPECT_EQ(image.pixel(30, 5), qRgb(0, 0, 77));          // the second screen's corner, at ratio 2
    // Global (125, 15) is (5, 5) on the second screen, which is device pixel (10, 10) at ratio 2.
    EXPECT_EQ(image.pixel(35, 10), qRgb(10, 10, 77));
}

TEST(ScreenSnippingTool, FeatureAvailabilityTable)
{
    // A null entry unsets the variable. The session name is compared without regard to case, a
    // nonempty WAYLAND_DISPLAY rules snipping out even under x11, and an empty one counts as
    // unset.
    const struct
    {
        const char *session;
        const char *display;
        bool available;
    } cases[] = {
        {"wayland", nullptr, false}, {"WAYLAND", nullptr, false}, {"x11", nullptr, true},
        {"x11", "wayland-0", false}, {nullptr, "", true},         {nullptr, nullptr, true},
    };
    for (const auto &c : cases) {
        ScopedEnv session("XDG_SESSION_TYPE", c.session);
        ScopedEnv display("WAYLAND_DISPLAY", c.display);
        EXPECT_EQ(ScreenSnippingTool::isFeatureAvailable(), c.available)
            << (c.session ? c.session : "-") << " " << (c.display ? c.display : "-");
    }
}

TEST(ScreenSnippingTool, SnipAcrossTheToolEmitsTheImageAndEnds)
{
    // Both variables are pinned so that start() does not depend on the session the tests run in.
    ScopedEnv session("XDG_SESSION_TYPE", "x11");
    ScopedEnv display("WAYLAND_DISPLAY", nullptr);
    PatternScreens screens;
    QPointer<ScreenSnippingTool> tool = ScreenSnippingTool::start();
    ASSERT_TRUE(tool);
    EXPECT_EQ(ScreenSnippingTool::start(), tool); // one tool at a time
    ASSERT_EQ(tool->snippingWidgets().size(), QGuiApplication::screens().size());
    QSignalSpy grabbed(tool, &ScreenSnippingTool::screenRectGrabbed);
    QSignalSpy finished(tool, &ScreenSnippingTool::finished);
    ScreenSnippingWidget *widget = tool->snippingWidgets().first();
    const QPoint origin = widget->screenGeometry().topLeft();
    mouse(widget, QEvent::MouseButtonPress, QPoint(5, 6));
    mouse(widget, QEvent::MouseMove, QPoint(50, 40));
    EXPECT_EQ(widget->endPoint(), QPoint(50, 40));
    // A right release does not end the snip.
    mouse(widget, QEvent::MouseButtonRelease, QPoint(50, 40), Qt::RightButton);
    EXPECT_EQ(finished.count(), 0);
    mouse(widget, QEvent::MouseButtonRelease, QPoint(54, 45));
    ASSERT_EQ(grabbed.count(), 1);
    const QImage image = grabbed.at(0).at(0).value<QImage>();
    // The release point counts, not the last move to (50, 40): 54 - 5 + 1 = 50 and 45 - 6 + 1 =
    // 40.
    EXPECT_EQ(image.size(), QSize(50, 40));
    EXPECT_EQ(image.pixel(0, 0), qRgb(5, 6, 77));
    EXPECT_EQ(image.pixel(49, 39), qRgb(54, 45, 77));
    EXPECT_EQ(finished.count(), 1);
    // The tool gives up its place as the current instance at once, while its deletion may follow
    // through the event loop.
    EXPECT_EQ(ScreenSnippingTool::instance(), nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }));
    Q_UNUSED(origin);
}

TEST(ScreenSnippingTool, EscapeEndsTheSnipWithoutImage)
{
    ScopedEnv session("XDG_SESSION_TYPE", "x11");
    ScopedEnv display("WAYLAND_DISPLAY", nullptr);
    PatternScreens screens;
    QPointer<ScreenSnippingTool> tool = ScreenSnippingTool::start();
    ASSERT_TRUE(tool);
    QSignalSpy grabbed(tool, &ScreenSnippingTool::screenRectGrabbed);
    QSignalSpy finished(tool, &ScreenSnippingTool::finished);
    QPointer<ScreenSnippingWidget> widget = tool->snippingWidgets().first();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &escape);
    // Escape on one widget ends the whole tool, and finished comes once although nothing was
    // grabbed.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(grabbed.count(), 0);
    EXPECT_TRUE(testkit::waitUntil([&] { return widget.isNull() && tool.isNull(); }));
}

TEST(ScreenSnippingTool, StartFailsOnWayland)
{
    ScopedEnv session("XDG_SESSION_TYPE", "wayland");
    EXPECT_EQ(ScreenSnippingTool::start(), nullptr);
}

TEST(ScreenSnippingHelper, HidesTheWindowAndShowsItAgain)
{
    ScopedEnv session("XDG_SESSION_TYPE", "x11");
    ScopedEnv display("WAYLAND_DISPLAY", nullptr);
    PatternScreens screens;
    QWidget window;
    window.show();
    QPointer<ScreenSnippingHelper> helper = new ScreenSnippingHelper(&window, nullptr);
    EXPECT_TRUE(window.isHidden());
    QSignalSpy ready(helper, &ScreenSnippingHelper::screenshotReady);
    // Skip the half-second hide delay.
    QMetaObject::invokeMethod(helper, "startScreenSnipping");
    // The invoked slot runs directly, as helper and test share a thread, so the tool exists by
    // now.
    ScreenSnippingTool *tool = ScreenSnippingTool::instance();
    ASSERT_NE(tool, nullptr);
    drag(tool->snippingWidgets().first(), QPoint(1, 1), QPoint(20, 20));
    EXPECT_TRUE(testkit::waitUntil([&] { return helper.isNull(); }));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return window.isVisible(); }));
}

TEST(ScreenSnippingHelper, UnavailableAfterHidingShowsTheWindowAgain)
{
    ScopedEnv display("WAYLAND_DISPLAY", nullptr);
    auto session = std::make_unique<ScopedEnv>("XDG_SESSION_TYPE", "x11");
    QWidget window;
    window.show();
    QPointer<ScreenSnippingHelper> helper = new ScreenSnippingHelper(&window, nullptr);
    EXPECT_TRUE(window.isHidden());
    // The session changes after the window was hidden, so the helper has to bring it back without
    // a snip. This object saved x11 and is destroyed before session, which then restores the
    // original value.
    ScopedEnv wayland("XDG_SESSION_TYPE", "wayland");
    QMetaObject::invokeMethod(helper, "startScreenSnipping");
    EXPECT_TRUE(testkit::waitUntil([&] { return helper.isNull() && window.isVisible(); }));
}

TEST(ScreenSnippingHelper, UnavailableFeatureDeletesTheHelper)
{
    ScopedEnv session("XDG_SESSION_TYPE", "wayland");
    QWidget window;
    window.show();
    QPointer<ScreenSnippingHelper> helper = new ScreenSnippingHelper(&window, nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return helper.isNull(); }));
    EXPECT_TRUE(window.isVisible());
}

TEST(ScreenSnippingDisabledMessageBox, SizeHintIgnoresTags)
{
    ScreenSnippingDisabledMessageBox box("First line<br><b>second</b> line");
    EXPECT_EQ(box.windowTitle(), "Feature Disabled");
    // The expected size is measured on the text with br as a line break and the b tags removed,
    // with 10 pixels added to the width.
    const QSize text = box.fontMetrics().size(0, "First line\nsecond line");
    EXPECT_EQ(box.sizeHint(), QSize(text.width() + 10, text.height()));
}

namespace {

// The checks of a two-screen snip, run in a child process whose offscreen platform has
// two screens 20 pixels apart; returns a nonzero code naming the first failed check.
int twoScreenSnip()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        return 10;
    ScreenSnippingWidget::setScreenGrabber([](QScreen *screen) {
        // Each screen's pattern, with the screen's index in blue.
        QImage image(screen->geometry().size(), QImage::Format_RGB32);
        const int index = QGuiApplication::screens().indexOf(screen);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x, y, 100 + index));
        return QPixmap::fromImage(image);
    });
    ScopedEnv session("XDG_SESSION_TYPE", "x11");
    ScopedEnv display("WAYLAND_DISPLAY", nullptr);
    ScreenSnippingTool *tool = ScreenSnippingTool::start();
    if (!tool || tool->snippingWidgets().size() != 2)
        return 11;
    QImage shot;
    QObject::connect(tool, &ScreenSnippingTool::screenRectGrabbed, [&](const QImage &image) { shot = image; });
    ScreenSnippingWidget *first = tool->snippingWidgets().at(0);
    ScreenSnippingWidget *second = tool->snippingWidgets().at(1);
    const QPoint start = QPoint(150, 50);
    const QPoint endGlobal = second->screenGeometry().topLeft() + QPoint(29, 79);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(first->mapToGlobal(start)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &press);
    // The press is mirrored on the other screen's widget.
    if (second->startPoint() != second->mapFromGlobal(first->mapToGlobal(start)))
        return 12;
    // The release goes to the first widget, which got the press, although its local position (249,
    // 79) lies on the other screen.
    const QPointF endLocal = QPointF(first->mapFromGlobal(endGlobal));
    QMouseEvent release(QEvent::MouseButtonRelease, endLocal, QPointF(endGlobal), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(first, &release);
    // x 150 to 249 and y 50 to 79 make an image of 100 by 30.
    const QRect selection = ScreenSnippingWidget::rectFromCorners(first->mapToGlobal(start), endGlobal);
    if (shot.size() != selection.size())
        return 13;
    // Columns 0 to 49 come from the left screen, 50 to 69 are the gap, and 70 is column 0 of the
    // right screen.
    const int gapStart = 200 - 150;
    if (shot.pixel(0, 0) != qRgb(150, 50, 100) || shot.pixel(gapStart - 1, 10) != qRgb(199, 60, 100))
        return 14;
    if (shot.pixel(gapStart, 10) != qRgb(0, 0, 0) || shot.pixel(gapStart + 19, 10) != qRgb(0, 0, 0))
        return 15;
    // The last pixel (99, 29) is global (249, 79), which is (29, 79) on the right screen, and blue
    // 101 marks that screen.
    if (shot.pixel(gapStart + 20, 0) != qRgb(0, 50, 101) || shot.pixel(shot.width() - 1, shot.height() - 1) != qRgb(29, 79, 101))
        return 16;
    return 0;
}

} // namespace

TEST(ScreenSnippingTool, TwoScreensComposeWithABlackGap)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 200, "height": 100, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 220, "y": 0, "width": 200, "height": 100, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    // Closing flushes the JSON, so the child reads a complete file.
    file.close();
    // The child process starts with a two-screen offscreen platform.
    ScopedEnv platform("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" + config.toLocal8Bit()).constData());
    // twoScreenSnip() runs in the child; zero means that its checks passed, and another code fails
    // the test here.
    EXPECT_EXIT(testkit::exitRemoving(dir, twoScreenSnip()), ::testing::ExitedWithCode(0), "");
}
