/*
 * Sends viewer events through the real handler and XTest to an X server and checks what comes
 * back. A frameless window at the desktop's origin records the resulting Qt events, while direct
 * server queries tell which keys and buttons are still down. Injection is asynchronous, so the
 * tests wait for an expected count, or let a fixed time pass where nothing should arrive. The
 * fixture needs the xcb platform and an active window, since the server sends keys to the window
 * with the focus. The last test checks the KeySym table alone.
 */
#include "screen_remote_control/RemoteInputHandler.h"
#include "screen_remote_control/RemoteInputHandlerNeeds.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"
#include "screen_remote_control/impl/KeyUtils.h"
#include "screen_remote_control/impl/_platforms/linux/XTestLibrary.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Xlib after every Qt header.
#include <X11/Xlib.h>
#undef KeyPress
#undef KeyRelease

using screen_remote_control_impl::KeyUtils;
using screen_remote_control_impl::XTestLibrary;

namespace {

// One recorded event; fields that do not apply to its type keep their defaults.
struct Received
{
    QEvent::Type type;
    QPoint pos;
    Qt::MouseButton button = Qt::NoButton;
    int wheelY = 0;
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// A window at the desktop's origin that records what reaches it.
class RecordingWindow : public QWidget
{
public:
    // Without a frame the window's geometry is its client area, so desktop and window coordinates
    // are the same.
    RecordingWindow() : QWidget(nullptr, Qt::FramelessWindowHint) { setGeometry(0, 0, 400, 300); }

    QList<Received> received;

protected:
    void mousePressEvent(QMouseEvent *e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { record(e); }
    // Qt delivers the second press of a quick pair as a double click, which would otherwise be
    // missing from the record.
    void mouseDoubleClickEvent(QMouseEvent *e) override { record(e); }
    void wheelEvent(QWheelEvent *e) override
    {
        Received r{e->type(), e->position().toPoint()};
        r.wheelY = e->angleDelta().y();
        received.append(r);
    }
    void keyPressEvent(QKeyEvent *e) override { recordKey(e); }
    void keyReleaseEvent(QKeyEvent *e) override { recordKey(e); }

private:
    void record(QMouseEvent *e)
    {
        Received r{e->type(), e->position().toPoint()};
        r.button = e->button();
        received.append(r);
    }
    void recordKey(QKeyEvent *e)
    {
        // The X server repeats a held key by itself; counting those events would make the results
        // depend on timing.
        if (e->isAutoRepeat())
            return;
        Received r{e->type(), QPoint()};
        r.key = e->key();
        r.text = e->text();
        r.modifiers = e->modifiers();
        received.append(r);
    }
};

// Gives the handler a fixed area and lets a test emit the sharing and dragging signals that the
// application would send.
class Needs : public RemoteInputHandlerNeeds
{
public:
    explicit Needs(QRect rect) : RemoteInputHandlerNeeds(nullptr), m_rect(rect) {}
    QRect screenCaptureRect() const override { return m_rect; }
    void setSharingEnabled(bool enabled) { emit screenSharingEnabledChanged(enabled); }
    void setDragging(bool dragging) { emit draggingOrResizingStateChanged(dragging); }

private:
    QRect m_rect;
};

Display *display()
{
    // The same connection the handler injects on. The server handles a connection's requests in
    // order, so a query made here comes after what the handler has sent.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

// The keys the X server holds down.
int keysDown()
{
    // 32 bytes hold 256 bits, one for each key code.
    char keys[32] = {};
    XQueryKeymap(display(), keys);
    int count = 0;
    for (char byte : keys)
        count += __builtin_popcount(static_cast<unsigned char>(byte));
    return count;
}

unsigned int pointerButtonMask()
{
    Window root = 0;
    Window child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display(), DefaultRootWindow(display()), &root, &child, &rx, &ry, &wx, &wy, &mask);
    // The mask also carries modifier keys and the wheel buttons; they are cut off so that 0 means
    // no mouse button is held.
    return mask & (Button1Mask | Button2Mask | Button3Mask);
}

class RemoteInputInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // Loads the real library again, because the test with the missing library leaves the
        // pointers null for those after it.
        XTestLibrary::reloadForTests("libXtst.so.6");
        window = std::make_unique<RecordingWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Keys go to the focused window, so injecting before it is active would lose them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The captured area equals the window, so a viewer position is also the position the
        // window reports.
        needs = std::make_unique<Needs>(window->geometry());
        handler.reset(RemoteInputHandler::createImpl(needs.get(), nullptr));
    }

    void TearDown() override
    {
        // The handler goes first: its destructor releases what is still held and it uses needs,
        // which is still alive here. The short wait lets late events drain before the next test.
        handler.reset();
        window.reset();
        testkit::processEventsFor(50);
    }

    void mouse(QPoint pos, Qt::MouseButtons buttons)
    {
        // The viewer id is arbitrary, but the same in all helpers, so the events come from one
        // viewer.
        handler->remoteViewerInputEvent(RemoteViewerMouseEvent(5, pos, buttons));
    }
    void key(int qtKey, Qt::KeyboardModifiers modifiers, QChar text, bool pressed)
    {
        handler->remoteViewerInputEvent(RemoteViewerKeyboardEvent(5, qtKey, modifiers, text, pressed));
    }
    bool receivedAtLeast(int count)
    {
        // Returns as soon as the count is reached; the ten seconds are the limit for a slow
        // server.
        return testkit::waitUntil([&] { return window->received.size() >= count; }, 10000);
    }
    QList<Received> of(QEvent::Type type) const
    {
        QList<Received> list;
        for (const Received &r : window->received)
            if (r.type == type)
                list.append(r);
        return list;
    }

    std::unique_ptr<RecordingWindow> window;
    std::unique_ptr<Needs> needs;
    std::unique_ptr<RemoteInputHandler> handler;
};

TEST_F(RemoteInputInjectionTest, AClickLandsAtTheMappedPosition)
{
    // Moves first without a button, then presses and releases in place, so two recorded events are
    // expected. The window does not record moves.
    mouse(QPoint(120, 80), Qt::NoButton);
    mouse(QPoint(120, 80), Qt::LeftButton);
    mouse(QPoint(120, 80), Qt::NoButton);
    ASSERT_TRUE(receivedAtLeast(2));
    EXPECT_EQ(window->received[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(window->received[0].pos, QPoint(120, 80));
    EXPECT_EQ(window->received[0].button, Qt::LeftButton);
    EXPECT_EQ(window->received[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(handler->lastMousePos(), QPoint(120, 80));
}

TEST_F(RemoteInputInjectionTest, MotionOutsideTheAreaIsDroppedButAReleaseThereStillReleases)
{
    // Column 0 already counts as outside, and so does 400, the first column past a width of 400.
    // Both leave the last position at its initial (0, 0), while 399 is accepted.
    mouse(QPoint(0, 50), Qt::NoButton);
    mouse(QPoint(400, 50), Qt::NoButton);
    EXPECT_EQ(handler->lastMousePos(), QPoint(0, 0));
    mouse(QPoint(399, 50), Qt::NoButton);
    EXPECT_EQ(handler->lastMousePos(), QPoint(399, 50));

    mouse(QPoint(50, 50), Qt::LeftButton);
    mouse(QPoint(900, -40), Qt::LeftButton); // dragged out: no motion
    EXPECT_EQ(handler->lastMousePos(), QPoint(50, 50));
    // A release has to go through even from outside, or the button would stay down on the desktop.
    // Its position is pulled to the nearest accepted point: 900 becomes 399 and -40 becomes 1.
    mouse(QPoint(900, -40), Qt::NoButton); // released out there
    ASSERT_TRUE(receivedAtLeast(2));
    EXPECT_EQ(window->received.last().type, QEvent::MouseButtonRelease);
    EXPECT_EQ(handler->lastMousePos(), QPoint(399, 1));
    EXPECT_EQ(pointerButtonMask(), 0u);
}

TEST_F(RemoteInputInjectionTest, ButtonsPressAndReleaseInLeftRightMiddleOrder)
{
    // Both buttons change in a single event, so the order seen by the window is that of the
    // handler's button table, for the presses and again for the releases.
    mouse(QPoint(60, 60), Qt::LeftButton | Qt::MiddleButton);
    mouse(QPoint(60, 60), Qt::NoButton);
    ASSERT_TRUE(receivedAtLeast(4));
    const Qt::MouseButton expected[] = {Qt::LeftButton, Qt::MiddleButton, Qt::LeftButton, Qt::MiddleButton};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->received[i].type, i < 2 ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease) << i;
        EXPECT_EQ(window->received[i].button, expected[i]) << i;
    }
}

TEST_F(RemoteInputInjectionTest, WheelDeltasAccumulateIntoClicks)
{
    // X sends wheel buttons to the window under the pointer, so the pointer has to be over this
    // one first.
    mouse(QPoint(60, 60), Qt::NoButton);
    // Half a notch is kept and injects nothing; the second half completes 120 and gives one click.
    handler->remoteViewerInputEvent(RemoteViewerWheelEvent(5, 60, 0));
    EXPECT_EQ(handler->verticalWheelRemainder(), 60);
    handler->remoteViewerInputEvent(RemoteViewerWheelEvent(5, 60, 0));
    EXPECT_EQ(handler->verticalWheelRemainder(), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return of(QEvent::Wheel).size() == 1; }, 10000));
    EXPECT_GT(of(QEvent::Wheel).first().wheelY, 0);

    // -250 makes two clicks down and leaves -10. With the earlier click that is three wheel
    // events.
    handler->remoteViewerInputEvent(RemoteViewerWheelEvent(5, -250, 0));
    EXPECT_EQ(handler->verticalWheelRemainder(), -10);
    ASSERT_TRUE(testkit::waitUntil([&] { return of(QEvent::Wheel).size() == 3; }, 10000));
    EXPECT_LT(of(QEvent::Wheel).at(1).wheelY, 0);
    EXPECT_LT(of(QEvent::Wheel).at(2).wheelY, 0);
}

TEST_F(RemoteInputInjectionTest, ShiftATypesACapitalA)
{
    // Shift is pressed as a key of its own. The server needs it down to type a capital; the
    // modifier in the event merely selects the level to search.
    key(Qt::Key_Shift, Qt::ShiftModifier, QChar(), true);
    key(Qt::Key_A, Qt::ShiftModifier, QChar(u'A'), true);
    key(Qt::Key_A, Qt::ShiftModifier, QChar(u'A'), false);
    key(Qt::Key_Shift, Qt::NoModifier, QChar(), false);
    ASSERT_TRUE(testkit::waitUntil([&] { return of(QEvent::KeyRelease).size() == 2; }, 10000));
    QString typed;
    // Shift's own press carries no text, so joining the texts of all presses gives just the
    // letter.
    for (const Received &r : of(QEvent::KeyPress))
        typed += r.text;
    EXPECT_EQ(typed, QStringLiteral("A"));
    EXPECT_EQ(keysDown(), 0);
}

TEST_F(RemoteInputInjectionTest, CtrlCLeavesNoKeyHeld)
{
    key(Qt::Key_Control, Qt::ControlModifier, QChar(), true);
    // The text of Ctrl+C is the control character 0x03, so the KeySym has to come from Key_C.
    key(Qt::Key_C, Qt::ControlModifier, QChar(0x03), true);
    key(Qt::Key_C, Qt::ControlModifier, QChar(0x03), false);
    key(Qt::Key_Control, Qt::NoModifier, QChar(), false);
    ASSERT_TRUE(testkit::waitUntil([&] { return of(QEvent::KeyRelease).size() == 2; }, 10000));
    bool sawCtrlC = false;
    for (const Received &r : of(QEvent::KeyPress))
        sawCtrlC = sawCtrlC || (r.key == Qt::Key_C && r.modifiers.testFlag(Qt::ControlModifier));
    EXPECT_TRUE(sawCtrlC);
    EXPECT_TRUE(handler->pressedKeys().isEmpty());
    EXPECT_EQ(keysDown(), 0);
}

TEST_F(RemoteInputInjectionTest, APressTwiceInjectsOnceAndAReleaseOfAKeyNotHeldNothing)
{
    // This release comes before any press and must not reach the server; the second press below
    // stands for a viewer's key repeat.
    key(Qt::Key_B, Qt::NoModifier, QChar(u'b'), false);
    key(Qt::Key_B, Qt::NoModifier, QChar(u'b'), true);
    key(Qt::Key_B, Qt::NoModifier, QChar(u'b'), true);
    EXPECT_EQ(handler->pressedKeys().size(), 1);
    key(Qt::Key_B, Qt::NoModifier, QChar(u'b'), false);
    ASSERT_TRUE(testkit::waitUntil([&] { return of(QEvent::KeyRelease).size() == 1; }, 10000));
    // Gives a surplus event time to arrive; without the wait the counts could pass too early.
    testkit::processEventsFor(200);
    EXPECT_EQ(of(QEvent::KeyPress).size(), 1);
    EXPECT_EQ(of(QEvent::KeyRelease).size(), 1);
}

TEST_F(RemoteInputInjectionTest, SwitchingSharingOffReleasesHeldKeysAndButtons)
{
    mouse(QPoint(70, 70), Qt::LeftButton);
    key(Qt::Key_Control, Qt::ControlModifier, QChar(), true);
    // Confirms on the server that both are down first, since the check after switching off would
    // otherwise pass without any injection.
    ASSERT_TRUE(testkit::waitUntil([&] { return keysDown() == 1 && pointerButtonMask() != 0; }, 10000));
    needs->setSharingEnabled(false);
    ASSERT_TRUE(testkit::waitUntil([&] { return keysDown() == 0 && pointerButtonMask() == 0; }, 10000));
    EXPECT_TRUE(handler->pressedKeys().isEmpty());
    EXPECT_EQ(handler->mouseButtons(), Qt::NoButton);
}

TEST_F(RemoteInputInjectionTest, InputIsDroppedWhileTheSharerDragsTheFrame)
{
    needs->setDragging(true);
    mouse(QPoint(70, 70), Qt::LeftButton);
    EXPECT_EQ(handler->mouseButtons(), Qt::NoButton);
    needs->setDragging(false);
    // Once dragging ends, input counts again, which the new position shows.
    mouse(QPoint(70, 70), Qt::NoButton);
    EXPECT_EQ(handler->lastMousePos(), QPoint(70, 70));
}

TEST_F(RemoteInputInjectionTest, AnEmojiIsNotTypedAndItsTextNeverReachesTheLog)
{
    testkit::LogCapture log;
    // An emoji takes two 16-bit units and an event carries one; half a pair is no character and
    // has no KeySym.
    const QChar highSurrogate(0xd83d);
    key(Qt::Key_unknown, Qt::NoModifier, highSurrogate, true);
    EXPECT_TRUE(handler->pressedKeys().isEmpty());
    EXPECT_TRUE(log.anyContains(QStringLiteral("KeySym not found in lookup table. Unicode key =")));
    for (const QString &line : log.messages()) {
        // The text could leak as a decimal number, 55357, as hexadecimal or as the character
        // itself; each form is checked.
        EXPECT_FALSE(line.contains(QString::number(0xd83d))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("d83d"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(highSurrogate));
    }
    testkit::processEventsFor(200);
    EXPECT_TRUE(window->received.isEmpty());
}

TEST_F(RemoteInputInjectionTest, WithoutTheXTestLibraryNothingIsInjected)
{
    {
        // The capture ends with this block, which limits it to the lines logged by the failed
        // load.
        testkit::LogCapture log;
        XTestLibrary::reloadForTests("libXtst-missing.so.6");
        EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to load Xtst library:")));
        EXPECT_TRUE(log.contains(QStringLiteral("Remote control won't be possible.")));
    }
    // The handler still runs through its usual steps here, but each injection finds a null
    // function and is skipped.
    mouse(QPoint(80, 80), Qt::LeftButton);
    mouse(QPoint(80, 80), Qt::NoButton);
    key(Qt::Key_A, Qt::NoModifier, QChar(u'a'), true);
    key(Qt::Key_A, Qt::NoModifier, QChar(u'a'), false);
    testkit::processEventsFor(300);
    EXPECT_TRUE(window->received.isEmpty());
    EXPECT_EQ(keysDown(), 0);
}

// Needs neither window nor server, so it does not use the fixture.
TEST(KeyUtilsTest, TableGivesEachPairBothWays)
{
    struct Case
    {
        quint32 keySym;
        quint16 unicode;
    };
    // From X11's keysym definitions: space, Latin 1, Latin 2, Cyrillic, Greek, Hebrew, Euro.
    const Case cases[] = {{0x0020, 0x0020}, {0x0041, 0x0041}, {0x00e9, 0x00e9}, {0x01a1, 0x0104},
                          {0x06c1, 0x0430}, {0x07e1, 0x03b1}, {0x0ce0, 0x05d0}, {0x20ac, 0x20ac}};
    // Within Latin 1 the two codes are equal; beyond it they can differ, as with 0x01a1 for the
    // character 0x0104, so those rows show that the table is really consulted.
    for (const Case &c : cases) {
        EXPECT_EQ(KeyUtils::unicodeToKeySym(c.unicode), c.keySym) << std::hex << c.unicode;
        EXPECT_EQ(KeyUtils::keySymToUnicode(c.keySym), c.unicode) << std::hex << c.keySym;
    }
    EXPECT_EQ(KeyUtils::unicodeToKeySym(0), 0u);
    EXPECT_EQ(KeyUtils::keySymToUnicode(0), 0);
    // A lone surrogate has no row, which is the case the emoji test relies on.
    EXPECT_EQ(KeyUtils::unicodeToKeySym(0xd83d), 0u);
}

} // namespace
