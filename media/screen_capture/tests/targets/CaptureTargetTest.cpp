/*
 * Tests capture targets as values (kind, validity, description, equality, moving, debug text) and
 * the CaptureTargetInfo computed from them, mostly through tables of cases run in a loop. Expected
 * screen values are read from the primary screen at run time, so the tests need a QGuiApplication
 * with a screen. The behaviour under Wayland is checked in a second process: one test starts this
 * same executable with a changed environment and a filter for the test meant to run there.
 */
#include "ScreenCaptureTarget.h"
#include "ScreenCaptureTargetPickerDialog.h"
#include "ScreenCaptureTargetPrivate.h"
#include "ScreenCaptureFrameProducer.h"
#include "impl/CaptureTargetInfo.h"
#include "impl/ScreenshotGeneratorBase.h"
#include "impl/WaylandScreenCaptureTargetPickerDialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using screen_capture_impl::CaptureTargetInfo;
using screen_capture_impl::ScreenshotGeneratorBase;

namespace {

// An id no X server hands out (ids carry the client's resource base in the upper bits).
constexpr unsigned long long UnknownWindowId = 0x1fffffffULL;

// The temporary QDebug writes into the string and is destroyed at the end of its statement, so the
// text is complete when it is read. Trimming removes the space that QDebug puts after a value.
template<typename T>
QString debugText(const T &value)
{
    QString text;
    QDebug(&text) << value;
    return text.trimmed();
}

// Says it is Null but equals nothing: Null equality only looks at the other's type.
class OddNullImpl : public ScreenCaptureTargetPrivate
{
public:
    ScreenCaptureTarget::Type type() const override { return ScreenCaptureTarget::Null; }
};

// Builds a new target on each call, so comparing two results compares separate objects for one
// screen.
ScreenCaptureTarget primaryScreenTarget()
{
    return ScreenCaptureTarget(QGuiApplication::primaryScreen());
}

} // namespace

TEST(CaptureTarget, ValuesOfEachKind)
{
    struct Case
    {
        const char *name;
        // Targets and descriptions are made by functions, so that each is built inside the loop
        // under the trace naming its case, and the screen's name is looked up only then.
        std::function<ScreenCaptureTarget()> make;
        ScreenCaptureTarget::Type type;
        bool valid;
        std::function<QString()> description;
    };
    // Negative coordinates are valid, an empty size is not. An invalid rectangle is still
    // described in full, whereas a missing screen or window gives an empty text, not "Null". The
    // cast on nullptr selects the QScreen constructor; a bare nullptr would fit the shared_ptr one
    // as well.
    const Case cases[] = {
        {"default", [] { return ScreenCaptureTarget(); }, ScreenCaptureTarget::Null, false,
         [] { return QStringLiteral("Null"); }},
        {"rectangle", [] { return ScreenCaptureTarget(QRect(10, 20, 300, 200)); }, ScreenCaptureTarget::DesktopSubRect,
         true, [] { return QStringLiteral("DesktopSubRect[x=10, y=20, w=300, h=200]"); }},
        {"negative rectangle", [] { return ScreenCaptureTarget(QRect(-5, -7, 1, 1)); },
         ScreenCaptureTarget::DesktopSubRect, true, [] { return QStringLiteral("DesktopSubRect[x=-5, y=-7, w=1, h=1]"); }},
        {"zero width", [] { return ScreenCaptureTarget(QRect(10, 20, 0, 200)); }, ScreenCaptureTarget::DesktopSubRect,
         false, [] { return QStringLiteral("DesktopSubRect[x=10, y=20, w=0, h=200]"); }},
        {"screen", primaryScreenTarget, ScreenCaptureTarget::Screen, true,
         [] { return QGuiApplication::primaryScreen()->name(); }},
        {"gone screen", [] { return ScreenCaptureTarget(static_cast<QScreen *>(nullptr)); },
         ScreenCaptureTarget::Screen, false, [] { return QString(); }},
        {"unknown window", [] { return ScreenCaptureTarget(UnknownWindowId); }, ScreenCaptureTarget::Window, false,
         [] { return QString(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenCaptureTarget target = c.make();
        EXPECT_EQ(target.type(), c.type);
        EXPECT_EQ(target.isValid(), c.valid);
        EXPECT_EQ(target.description(), c.description());
    }
    // A target keeps the id it was given even when no such window exists; only its geometry is
    // then null.
    const ScreenCaptureTarget window(UnknownWindowId);
    EXPECT_EQ(window.windowId(), UnknownWindowId);
    EXPECT_TRUE(window.currentScreenGeometry().isNull());
    EXPECT_EQ(ScreenCaptureTarget(QRect(1, 2, 3, 4)).desktopSubRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(ScreenCaptureTarget(QRect(1, 2, 3, 4)).currentScreenGeometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(primaryScreenTarget().screen(), QGuiApplication::primaryScreen());
    EXPECT_EQ(primaryScreenTarget().currentScreenGeometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST(CaptureTarget, Equality)
{
    // One object compared with its own copy: a target without a screen equals nothing, not even
    // itself, so sharing the same private object must not be taken for equality.
    const ScreenCaptureTarget goneScreen(static_cast<QScreen *>(nullptr));
    const ScreenCaptureTarget oddNull(std::make_shared<OddNullImpl>());
    struct Case
    {
        const char *name;
        ScreenCaptureTarget a;
        ScreenCaptureTarget b;
        bool equal;
    };
    // The left operand decides, so the comparison need not be symmetric: a default target accepts
    // oddNull for its type, while oddNull on the left answers false. A screen and a rectangle
    // covering the same area differ because their kinds do.
    const Case cases[] = {
        {"two defaults", ScreenCaptureTarget(), ScreenCaptureTarget(), true},
        {"same window id", ScreenCaptureTarget(42ULL), ScreenCaptureTarget(42ULL), true},
        {"other window id", ScreenCaptureTarget(42ULL), ScreenCaptureTarget(43ULL), false},
        {"same screen", primaryScreenTarget(), primaryScreenTarget(), true},
        {"screen and window", primaryScreenTarget(), ScreenCaptureTarget(42ULL), false},
        {"screen and its rectangle", primaryScreenTarget(),
         ScreenCaptureTarget(QGuiApplication::primaryScreen()->geometry()), false},
        {"gone screen and its copy", goneScreen, goneScreen, false},
        {"equal rectangles", ScreenCaptureTarget(QRect(1, 2, 3, 4)), ScreenCaptureTarget(QRect(1, 2, 3, 4)), true},
        {"moved rectangle", ScreenCaptureTarget(QRect(1, 2, 3, 4)), ScreenCaptureTarget(QRect(2, 2, 3, 4)), false},
        {"resized rectangle", ScreenCaptureTarget(QRect(1, 2, 3, 4)), ScreenCaptureTarget(QRect(1, 2, 3, 5)), false},
        {"null and rectangle", ScreenCaptureTarget(), ScreenCaptureTarget(QRect(1, 2, 3, 4)), false},
        {"rectangle and null", ScreenCaptureTarget(QRect(1, 2, 3, 4)), ScreenCaptureTarget(), false},
        {"null and another null kind", ScreenCaptureTarget(), oddNull, true},
        {"another null kind and null", oddNull, ScreenCaptureTarget(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Checked in each case so that the two operators cannot drift apart.
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(CaptureTarget, MovedFromIsNullAndCopiesShare)
{
    ScreenCaptureTarget rect(QRect(1, 2, 3, 4));
    // Move construction leaves the source as a Null target that can still be asked for its type,
    // not as an empty shell.
    ScreenCaptureTarget moved(std::move(rect));
    EXPECT_EQ(rect.type(), ScreenCaptureTarget::Null); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.desktopSubRect(), QRect(1, 2, 3, 4));

    ScreenCaptureTarget window(7ULL);
    // Move assignment swaps: window takes the rectangle, and moved is left with window 7.
    window = std::move(moved);
    EXPECT_EQ(window.type(), ScreenCaptureTarget::DesktopSubRect);
    EXPECT_EQ(moved.windowId(), 7ULL); // NOLINT(bugprone-use-after-move)

    const ScreenCaptureTarget copy = window;
    // A copy shares the private object with its source, and a target made from that object again
    // equals both.
    EXPECT_EQ(ScreenCaptureTargetPrivate::getPrivat(copy), ScreenCaptureTargetPrivate::getPrivat(window));
    EXPECT_EQ(ScreenCaptureTargetPrivate::makeTarget(ScreenCaptureTargetPrivate::getPrivat(copy)), window);

    // A target has to survive the trip through QVariant unchanged.
    const QVariant variant = QVariant::fromValue(window);
    EXPECT_EQ(variant.value<ScreenCaptureTarget>(), window);
}

TEST(CaptureTarget, DebugTexts)
{
    EXPECT_EQ(debugText(ScreenCaptureTarget::Null), "Null");
    EXPECT_EQ(debugText(ScreenCaptureTarget::Window), "Window");
    EXPECT_EQ(debugText(ScreenCaptureTarget::Screen), "Screen");
    EXPECT_EQ(debugText(ScreenCaptureTarget::DesktopSubRect), "DesktopSubRect");
    EXPECT_EQ(debugText(ScreenCaptureTarget(QRect(10, 20, 300, 200))),
              "ScreenCaptureTarget[type=DesktopSubRect, description=\"DesktopSubRect[x=10, y=20, w=300, h=200]\"]");
    EXPECT_EQ(debugText(ScreenCaptureTarget()), "ScreenCaptureTarget[type=Null, description=\"Null\"]");

    // The text begins with CapturedWindowInfo, which is not the name of the class, and an invalid
    // object prints no values at all. The ratio is printed with two decimals: 1.5 appears as 1.50.
    EXPECT_EQ(debugText(CaptureTargetInfo()), "CapturedWindowInfo(invalid)");
    EXPECT_EQ(debugText(CaptureTargetInfo(QRect(0, 0, 10, 20), 96, 1.0)),
              "CapturedWindowInfo(logicalScreenCaptureGeometry=QRect(0,0 10x20), dpi=96, dpr=1.00)");
    EXPECT_EQ(debugText(CaptureTargetInfo(QRect(5, 6, 7, 8), 144, 1.5)),
              "CapturedWindowInfo(logicalScreenCaptureGeometry=QRect(5,6 7x8), dpi=144, dpr=1.50)");
}

TEST(CaptureTargetInfo, ValidityAndSources)
{
    struct Case
    {
        const char *name;
        CaptureTargetInfo info;
        bool valid;
    };
    // The three broken variants of "plain" each spoil one value: the dpi must not be 0, the ratio
    // not below 1, the geometry not empty. The remaining sources are null or unknown and must
    // yield an invalid object instead of failing.
    const Case cases[] = {
        {"default", CaptureTargetInfo(), false},
        {"plain", CaptureTargetInfo(QRect(0, 0, 1, 1), 96, 1.0), true},
        {"no dpi", CaptureTargetInfo(QRect(0, 0, 1, 1), 0, 1.0), false},
        {"ratio below one", CaptureTargetInfo(QRect(0, 0, 1, 1), 96, 0.5), false},
        {"empty geometry", CaptureTargetInfo(QRect(0, 0, 0, 1), 96, 1.0), false},
        {"null screen", CaptureTargetInfo::fromScreen(nullptr), false},
        {"null window", CaptureTargetInfo::fromWindow(nullptr), false},
        {"unknown window id", CaptureTargetInfo::fromWindowId(UnknownWindowId), false},
        {"null target", CaptureTargetInfo::fromCaptureTarget(ScreenCaptureTarget()), false},
        {"gone screen target",
         CaptureTargetInfo::fromCaptureTarget(ScreenCaptureTarget(static_cast<QScreen *>(nullptr))), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.isValid(), c.valid);
    }

    QScreen *screen = QGuiApplication::primaryScreen();
    const CaptureTargetInfo fromScreen = CaptureTargetInfo::fromScreen(screen);
    EXPECT_EQ(fromScreen.logicalScreenCaptureGeometry, screen->geometry());
    EXPECT_EQ(fromScreen.dpi, int(screen->logicalDotsPerInchY()));
    EXPECT_DOUBLE_EQ(fromScreen.dpr, screen->devicePixelRatio());

    // An image has no place on the desktop, so its rectangle starts at (0, 0). Halves are rounded
    // up here: 2561 / 2 = 1280.5 gives 1281 and 1441 / 2 = 720.5 gives 721.
    QImage image(2561, 1441, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    const CaptureTargetInfo fromImage = CaptureTargetInfo::fromImage(image);
    EXPECT_EQ(fromImage.logicalScreenCaptureGeometry, QRect(0, 0, 1281, 721));
    EXPECT_EQ(fromImage.dpi, 96);
    EXPECT_DOUBLE_EQ(fromImage.dpr, 2.0);

    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    // The widget has to be shown first: until its native window is created, windowHandle() returns
    // null.
    window.show();
    const CaptureTargetInfo fromWindow = CaptureTargetInfo::fromWindow(window.windowHandle());
    // The frame geometry includes the decoration of the window manager, unlike the geometry set
    // above.
    EXPECT_EQ(fromWindow.logicalScreenCaptureGeometry, window.windowHandle()->frameGeometry());
    EXPECT_TRUE(fromWindow.isValid());
}

// Run by WaylandOffersOnlyScreens in a child process whose environment names a Wayland
// display (the session kind is decided once per process) and a session bus that is not
// there (so no desktop portal either).
TEST(CaptureTargetWaylandChild, OnlyScreensAndThePortalPicker)
{
    // In an ordinary run of all tests the variable is unset and this test is skipped; only the
    // process started below sets it.
    if (qEnvironmentVariableIsEmpty("OMBRIX_CAPTURE_WAYLAND_CHILD"))
        GTEST_SKIP() << "runs as a child of WaylandOffersOnlyScreens";
    const QList<ScreenCaptureTarget> targets = ScreenCaptureTarget::capturableTargets();
    // Stops here if the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(targets.size(), QGuiApplication::screens().size());
    for (int i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i].screen(), QGuiApplication::screens()[i]);
    QWidget owner;
    // The QPointer turns null when the picker deletes itself, which is what the loop below waits
    // for.
    QPointer<ScreenCaptureTargetPickerDialog> picker = ScreenCaptureTargetPickerDialog::create(&owner);
    EXPECT_NE(qobject_cast<screen_capture_impl::WaylandScreenCaptureTargetPickerDialog *>(picker.data()), nullptr);
    EXPECT_FALSE(ScreenCaptureTarget::isWaylandScreenCaptureSupported());
    // Without the portal the picker only deletes itself.
    bool picked = false;
    QObject::connect(picker, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, [&] { picked = true; });
    picker->popup();
    QDeadlineTimer deadline(10000);
    // Gives up after 10 seconds, so a picker that stays alive fails the check below instead of
    // hanging the child.
    while (picker && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() called from here does not carry out a deleteLater(), so the deferred
        // deletions are delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(picker.isNull());
    EXPECT_FALSE(picked);
    // A screen or rectangle is no capture target there: only the portal's are.
    EXPECT_EQ(ScreenshotGeneratorBase::createForCaptureTarget(targets.first(), nullptr), nullptr);
    EXPECT_EQ(ScreenshotGeneratorBase::createForCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 10, 10)), nullptr),
              nullptr);
    std::unique_ptr<ScreenCaptureFrameProducer> producer(ScreenCaptureFrameProducer::createImpl(nullptr));
    producer->setScreenCaptureTarget(targets.first());
    // The producer gets no generator for a screen in this session, so it reports 0, as it does for
    // a Null target.
    EXPECT_EQ(producer->currentCaptureTargetType(), 0);
}

TEST(CaptureTarget, WaylandOffersOnlyScreens)
{
    QProcess child;
    // Starts from the parent's environment, so that the child differs from it only in the three
    // variables set here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OMBRIX_CAPTURE_WAYLAND_CHILD", "1");
    env.insert("WAYLAND_DISPLAY", "wayland-capture-test");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-capture-test-bus");
    child.setProcessEnvironment(env);
    // Sends the child's output to the parent's own, where a failed check in the child can be read.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter spells out the suite and name of the child's test and has to change along with
    // them. Without it the child would run this test too and start yet another process.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CaptureTargetWaylandChild.OnlyScreensAndThePortalPicker")});
    // Two minutes, far more than the 10 seconds the child may spend waiting for the picker.
    ASSERT_TRUE(child.waitForFinished(120000));
    // An exit code means something only after a normal exit, so a crash is ruled out first; a
    // failed check in the child then shows as a code other than 0.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
