// Ctrl+Alt+F8 grabbed on the root window of a private X server and pressed through XTest.
#include "impl/GlobalHotkeyInterceptor.h"
#include "impl/ScreenSharingControlNeedsImpl.h"
#include "impl/XcbKeyGrabber.h"

#include "Model.h"

#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include <QSignalSpy>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

using screen_sharer_impl::GlobalHotkeyInterceptor;
using screen_sharer_impl::ScreenSharingControlNeedsImpl;
using screen_sharer_impl::XcbKeyGrabber;

namespace {

// The core protocol's bits for Control and Caps Lock. The trailing underscore avoids the macros
// ControlMask and LockMask from the X headers.
constexpr unsigned ControlMask_ = 4;
constexpr unsigned LockMask_ = 2;

// Another client of the same X server: presses keys and can hold grabs.
class XClient
{
public:
    // Opens a connection of its own, separate from Qt's, since a grab conflict arises only between
    // different clients. The other methods use the display unchecked, so isOpen() has to hold
    // first.
    XClient() : m_display(XOpenDisplay(nullptr)) {}
    ~XClient()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool isOpen() const { return m_display; }

    // The server's keymap makes Ctrl+Alt+F8 a console switch and eats the press; F8 with
    // its keysym alone reaches the grab.
    void makeF8Plain()
    {
        KeySym f8 = XK_F8;
        // Replaces the key's whole symbol list by a single entry. The change applies to the server
        // and hence to the code under test too.
        XChangeKeyboardMapping(m_display, XKeysymToKeycode(m_display, XK_F8), 1, &f8, 1);
        XSync(m_display, False);
    }

    // Presses in the given order and releases in reverse, so the modifiers are down for both the
    // press and the release of the last key. XSync() returns once the server has processed the
    // events; the application still has to receive them.
    void tap(const std::initializer_list<KeySym> &keys)
    {
        for (KeySym key : keys)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, 0);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *it), False, 0);
        XSync(m_display, False);
    }

    void setNumLock(bool on)
    {
        const unsigned mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
        // The third argument selects the bits to change and the fourth gives their values, so
        // other locks stay as they are.
        XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(m_display, False);
    }

    void setCapsLock(bool on)
    {
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask_, on ? LockMask_ : 0);
        XSync(m_display, False);
    }

    void grabCtrlAltF8()
    {
        // Holds just the variant without locks, which is enough to have one of the grabber's four
        // requests refused.
        const unsigned alt = XkbKeysymToModifiers(m_display, XK_Alt_L);
        XGrabKey(m_display, XKeysymToKeycode(m_display, XK_F8), ControlMask_ | alt, DefaultRootWindow(m_display),
                 False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
    }

    unsigned modifierOf(KeySym key) { return XkbKeysymToModifiers(m_display, key); }

private:
    Display *m_display;
};

// Provides a shown window, which the grabber needs to find the root window, and a second X client
// to press keys.
class GlobalHotkeyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen());
        x.makeF8Plain();
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(testkit::waitUntil([&] { return window.windowHandle() && window.isVisible(); }));
    }

    void TearDown() override
    {
        // Lock states live in the server, not in the test, and could otherwise leak into the next
        // one.
        x.setNumLock(false);
        x.setCapsLock(false);
    }

    void pressHotKey() { x.tap({XK_Control_L, XK_Alt_L, XK_F8}); }

    QWidget window;
    XClient x;
};

TEST_F(GlobalHotkeyTest, TheFirstInterceptorGrabsFourVariantsAndTheLastReleasesThem)
{
    EXPECT_TRUE(XcbKeyGrabber::grabbedCombinations().isEmpty());
    auto first = std::unique_ptr<GlobalHotkeyInterceptor>(
        GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr));
    const QList<screen_sharer_impl::XcbMappedKeyCombination> grabbed = XcbKeyGrabber::grabbedCombinations();
    ASSERT_EQ(grabbed.size(), 4);
    const unsigned base = ControlMask_ | x.modifierOf(XK_Alt_L);
    const unsigned numLock = x.modifierOf(XK_Num_Lock);
    // The same order as in grabCombination(). With Alt at 8 and Num Lock at 16 these are 12, 14,
    // 28 and 30.
    const unsigned expected[] = {base, base | LockMask_, base | numLock, base | numLock | LockMask_};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grabbed.at(i).modifiers, expected[i]) << i;
        EXPECT_EQ(grabbed.at(i).keySym, unsigned(XK_F8));
        EXPECT_NE(grabbed.at(i).keyCode, 0);
    }

    auto second = std::unique_ptr<GlobalHotkeyInterceptor>(
        GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr));
    // The second interceptor shares the existing grabs: pairs already recorded are not added
    // twice.
    EXPECT_EQ(XcbKeyGrabber::grabbedCombinations().size(), 4);
    // The grabs must survive this, as the second interceptor still uses the combination.
    first.reset();
    EXPECT_EQ(XcbKeyGrabber::grabbedCombinations().size(), 4);
    // The last removal destroys the grabber itself, and the static getter then returns an empty
    // list.
    second.reset();
    EXPECT_TRUE(XcbKeyGrabber::grabbedCombinations().isEmpty());
}

TEST_F(GlobalHotkeyTest, ThePressFiresWithAndWithoutLockKeysAndTheNewestIsToldFirst)
{
    auto older = std::unique_ptr<GlobalHotkeyInterceptor>(
        GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr));
    auto newer = std::unique_ptr<GlobalHotkeyInterceptor>(
        GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr));
    QList<QString> order;
    bool stopAtNewest = false;
    QObject::connect(older.get(), &GlobalHotkeyInterceptor::keyCombinationIntercepted, older.get(),
                     [&](bool *) { order.append(QStringLiteral("older")); });
    QObject::connect(newer.get(), &GlobalHotkeyInterceptor::keyCombinationIntercepted, newer.get(), [&](bool *handled) {
        order.append(QStringLiteral("newer"));
        *handled = stopAtNewest;
    });

    struct Case
    {
        const char *name;
        bool numLock;
        bool capsLock;
    };
    for (const Case &c : {Case{"plain", false, false}, Case{"num lock", true, false}, Case{"caps lock", false, true},
                          Case{"both locks", true, true}}) {
        SCOPED_TRACE(c.name);
        x.setNumLock(c.numLock);
        x.setCapsLock(c.capsLock);
        order.clear();
        pressHotKey();
        // The press arrives through the X server, so it has to be waited for. Size 2 also shows
        // that the delivery went past the newest.
        ASSERT_TRUE(testkit::waitUntil([&] { return order.size() == 2; }));
        EXPECT_EQ(order, (QList<QString>{QStringLiteral("newer"), QStringLiteral("older")}));
    }
    x.setNumLock(false);
    x.setCapsLock(false);

    // A receiver that handles it stops the delivery.
    stopAtNewest = true;
    order.clear();
    pressHotKey();
    ASSERT_TRUE(testkit::waitUntil([&] { return !order.isEmpty(); }));
    // Leaves time for a wrong second delivery to show up before the order is checked.
    testkit::processEventsFor(100);
    EXPECT_EQ(order, QList<QString>{QStringLiteral("newer")});

    // F8 alone is no hot key.
    order.clear();
    // Control is held but Alt is not: state 4 lacks the 8 of the required 12. With nothing to wait
    // for, a fixed time has to pass.
    x.tap({XK_Control_L, XK_F8});
    testkit::processEventsFor(200);
    EXPECT_TRUE(order.isEmpty());
}

TEST_F(GlobalHotkeyTest, AGrabAnotherClientHoldsIsLoggedCritically)
{
    // A separate connection that takes the grab before the interceptor exists; in the reverse
    // order the grabber would get it.
    XClient holder;
    holder.grabCtrlAltF8();
    // Has to start before the interceptor is created, because the refusal is logged during the
    // grab.
    testkit::LogCapture log;
    auto interceptor = std::unique_ptr<GlobalHotkeyInterceptor>(
        GlobalHotkeyInterceptor::createImpl(GlobalHotkeyInterceptor::CtrlAltF8, nullptr));
    bool refused = false;
    // Looks for part of the message in grabCombination(), so rewording it there breaks this test.
    for (const QString &message : log.messages(QtCriticalMsg))
        refused = refused || message.contains(QStringLiteral("refused the grab"));
    EXPECT_TRUE(refused);
}

// Runs against real user contexts, to test the hot key through the grants that bring it about.
class HotkeyGrantsTest : public testkit::ViewProfilesFixture
{
};

TEST_F(HotkeyGrantsTest, AGrantHoldsTheHotKeyAndPressingItTakesControlBackFromEverybody)
{
    XClient x;
    ASSERT_TRUE(x.isOpen());
    x.makeF8Plain();
    // The server announces the keymap change to its clients; this lets the application take it in
    // before anything is grabbed.
    testkit::processEventsFor(100);
    ViewContext *alice = context(QStringLiteral("alice"));
    const qint64 bobId = context(QStringLiteral("bob"))->model()->myUserId();
    const qint64 adminId = context(QStringLiteral("admin"))->model()->myUserId();
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    ScreenSharingControlNeedsImpl needs(design, alice, nullptr);
    // Without a grant there is no interceptor, so the key stays free for other programs.
    EXPECT_FALSE(needs.hotkeyInterceptor());
    needs.setRemoteControlEnabledForScreenViewerUser(bobId, true);
    ASSERT_TRUE(needs.hotkeyInterceptor());
    EXPECT_EQ(XcbKeyGrabber::grabbedCombinations().size(), 4);
    // Overlapping grants: the admin's starts before Bob's ends, and the hot key goes only when the
    // last one is withdrawn.
    needs.setRemoteControlEnabledForScreenViewerUser(adminId, true);
    needs.setRemoteControlEnabledForScreenViewerUser(bobId, false);
    needs.setRemoteControlEnabledForScreenViewerUser(adminId, false);
    EXPECT_FALSE(needs.hotkeyInterceptor());
    EXPECT_TRUE(XcbKeyGrabber::grabbedCombinations().isEmpty());

    // The set with two users at once has to bring the interceptor back, just as a single grant
    // does.
    needs.setUsersWithRemoteControl(FlatSet<qint64>({bobId, adminId}));
    ASSERT_TRUE(needs.hotkeyInterceptor());
    x.tap({XK_Control_L, XK_Alt_L, XK_F8});
    // One press withdraws both grants, not just the latest.
    ASSERT_TRUE(testkit::waitUntil([&] { return needs.screenViewerWithRemoteControlUserIds().isEmpty(); }));
    EXPECT_FALSE(needs.hotkeyInterceptor());
    // The release of the grabs is polled here, whereas after the direct withdrawal above the list
    // has to be empty at once.
    ASSERT_TRUE(testkit::waitUntil([&] { return XcbKeyGrabber::grabbedCombinations().isEmpty(); }));
}

} // namespace
