/*
 * Registers global hot keys with the X server and turns their presses into signals on the
 * registered interceptors. The static add and remove calls share one grabber, which lives from the
 * first added interceptor until the last is removed. Adding runs init() for the connection, the
 * root window and the key symbols, in that order, then grabs the combinations and hooks into Qt's
 * native events. A matching press then travels through nativeEventFilter() and handleKeyPress() to
 * the interceptors, newest first. An interceptor has to leave the list before its grabs can be
 * given up.
 */
#include "impl/XcbKeyGrabber.h"

#include "impl/GlobalHotkeyInterceptor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <memory>

namespace screen_sharer_impl {

namespace {

constexpr uint32_t KeySymTab = 0xFF09;
constexpr uint32_t KeySymF8 = 0xFFC5;
constexpr uint32_t KeySymAltL = 0xFFE9;
constexpr uint32_t KeySymAltR = 0xFFEA;
constexpr uint32_t KeySymNumLock = 0xFF7F;
constexpr uint32_t FallbackAltMask = XCB_MOD_MASK_1;
constexpr uint32_t FallbackNumLockMask = XCB_MOD_MASK_2;

} // namespace

// Null means that no interceptor is registered: addInterceptor() creates the grabber on demand and
// removeInterceptor() resets it with the last one.
std::unique_ptr<XcbKeyGrabber> m_xcbKeyGrabberInstance;

XcbConnection::XcbConnection()
{
    // The application object may not exist yet, and the interface is null on a platform other than
    // X11; both leave a null connection, which init() turns into a failure. Qt owns the
    // connection, so it is not closed here.
    if (auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        m_connection = x11->connection();
}

uint32_t XcbConnection::getRootWindow() const
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (!m_connection || windows.isEmpty())
        return 0;
    // A tree query on a window also names its root, so the first top-level window serves as the
    // probe. The reply belongs to the caller and is freed once the root is copied out.
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(m_connection, xcb_window_t(windows.first()->winId()));
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(m_connection, cookie, nullptr);
    if (!reply)
        return 0;
    const uint32_t root = reply->root;
    free(reply);
    return root;
}

XcbKeySyms::XcbKeySyms(xcb_connection_t *connection)
    : m_connection(connection)
    , m_keySymbols(xcb_key_symbols_alloc(connection))
{
    if (!m_keySymbols) {
        qCritical() << "Failed to allocate key symbols";
        return;
    }
    findModMasks();
    // A mask of 0 means the lookup found no such modifier or could not read the mapping. Without
    // the fallback, AltTab would be grabbed as a plain Tab.
    if (!m_altMask) {
        qCritical().nospace().noquote() << "Failed to find modifier mask for keysym: " << XKeysymToString(KeySymAltL)
                                        << "(" << KeySymAltL << ")";
        qCritical() << "Assuming Alt is XCB_MOD_MASK_1";
        m_altMask = FallbackAltMask;
    }
    if (!m_numLockMask) {
        qCritical().nospace().noquote() << "Failed to find modifier mask for keysym: "
                                        << XKeysymToString(KeySymNumLock) << "(" << KeySymNumLock << ")";
        qCritical() << "Assuming NumLock is XCB_MOD_MASK_2";
        m_numLockMask = FallbackNumLockMask;
    }
}

XcbKeySyms::~XcbKeySyms()
{
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
}

uint8_t XcbKeySyms::getKeyCode(uint32_t keySym) const
{
    if (!m_keySymbols)
        return 0;
    // Several keys can carry one symbol, so the library returns an allocated list ended by
    // XCB_NO_SYMBOL. The first key is taken; 0 tells the caller that there is none.
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_keySymbols, keySym);
    if (!codes)
        return 0;
    const uint8_t code = codes[0] == XCB_NO_SYMBOL ? 0 : codes[0];
    free(codes);
    return code;
}

uint32_t XcbKeySyms::getKeySym(uint8_t keyCode) const
{
    // Column 0 holds the symbol the key gives without Shift.
    return m_keySymbols ? xcb_key_symbols_get_keysym(m_keySymbols, keyCode, 0) : 0;
}

void XcbKeySyms::findModMasks()
{
    m_altMask = 0;
    m_numLockMask = 0;
    xcb_get_modifier_mapping_reply_t *reply =
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (!reply) {
        qCritical() << "Failed to get modifier mapping";
        return;
    }
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    const int count = xcb_get_modifier_mapping_keycodes_length(reply);
    // The table is flat: perModifier slots for each modifier, in the order Shift, Lock, Control,
    // Mod1 to Mod5. The test of perModifier keeps the division below from dividing by zero.
    for (int i = 0; perModifier > 0 && i < count; ++i) {
        if (codes[i] == XCB_NO_SYMBOL)
            continue;
        // With four slots per modifier, index 13 lies in row 3 and gives 1 << 3 = 8, which is
        // XCB_MOD_MASK_1; index 17 gives 16, XCB_MOD_MASK_2.
        const uint32_t mask = 1u << (i / perModifier);
        // Leaves out the rows of Shift, Lock and Control (1, 2 and 4).
        if (mask < XCB_MOD_MASK_1 || mask > XCB_MOD_MASK_5)
            continue;
        const uint32_t keySym = getKeySym(codes[i]);
        // The first row that matches wins, so a second Alt key in a later row does not change the
        // mask.
        if ((keySym == KeySymAltL || keySym == KeySymAltR) && !m_altMask)
            m_altMask = mask;
        if (keySym == KeySymNumLock && !m_numLockMask)
            m_numLockMask = mask;
    }
    free(reply);
}

XcbKeyGrabber::~XcbKeyGrabber()
{
    setEventFilterInstalled(false);
    // Must come before the loop: ungrabCombination() returns early while an interceptor still uses
    // the combination, and the loop would then never end.
    m_interceptors.clear();
    while (!m_grabbedCombinations.isEmpty())
        ungrabCombination(m_grabbedCombinations.last().keyCombination);
    delete m_keySyms;
}

void XcbKeyGrabber::addInterceptor(GlobalHotkeyInterceptor *interceptor)
{
    if (!m_xcbKeyGrabberInstance)
        m_xcbKeyGrabberInstance.reset(new XcbKeyGrabber());
    m_xcbKeyGrabberInstance->doAddInterceptor(interceptor);
}

void XcbKeyGrabber::removeInterceptor(GlobalHotkeyInterceptor *interceptor)
{
    if (!m_xcbKeyGrabberInstance)
        return;
    // The interceptor must still be usable here, as its combination is read after it has left the
    // list.
    m_xcbKeyGrabberInstance->doRemoveInterceptor(interceptor);
    if (m_xcbKeyGrabberInstance->m_interceptors.isEmpty())
        m_xcbKeyGrabberInstance.reset();
}

QList<XcbMappedKeyCombination> XcbKeyGrabber::grabbedCombinations()
{
    return m_xcbKeyGrabberInstance ? m_xcbKeyGrabberInstance->m_grabbedCombinations
                                   : QList<XcbMappedKeyCombination>();
}

void XcbKeyGrabber::doAddInterceptor(GlobalHotkeyInterceptor *interceptor)
{
    // Prepending is what makes the newest interceptor hear a press first. It stays registered even
    // if init() fails.
    m_interceptors.prepend(interceptor);
    if (!init())
        return;
    // Walks all interceptors, not just the new one, to catch up on those added while init() was
    // failing. Pairs already recorded are skipped in grabCombination().
    for (GlobalHotkeyInterceptor *registered : m_interceptors)
        grabCombination(registered->keyCombination());
    if (!m_grabbedCombinations.isEmpty())
        setEventFilterInstalled(true);
}

void XcbKeyGrabber::doRemoveInterceptor(GlobalHotkeyInterceptor *interceptor)
{
    // Removal comes first, or ungrabCombination() would find this very interceptor and keep the
    // grabs.
    m_interceptors.removeOne(interceptor);
    ungrabCombination(interceptor->keyCombination());
    if (m_grabbedCombinations.isEmpty())
        setEventFilterInstalled(false);
}

void XcbKeyGrabber::setEventFilterInstalled(bool installed)
{
    // Repeated calls do nothing, and neither does a call when the application object is gone.
    if (installed == m_isEventFilterInstalled || !QCoreApplication::instance())
        return;
    if (installed)
        QCoreApplication::instance()->installNativeEventFilter(this);
    else
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_isEventFilterInstalled = installed;
}

// Each step that succeeds is kept, so a later call resumes at the one that failed.
bool XcbKeyGrabber::init()
{
    if (m_connection.isNull()) {
        m_connection = XcbConnection();
        if (m_connection.isNull()) {
            qDebug() << "Failed to get xcb connection";
            return false;
        }
    }
    if (!m_rootWindow) {
        m_rootWindow = m_connection.getRootWindow();
        if (!m_rootWindow) {
            qDebug() << "Failed to get root window";
            return false;
        }
    }
    if (!m_keySyms) {
        auto keySyms = std::make_unique<XcbKeySyms>(m_connection.connection());
        if (keySyms->isNull())
            return false;
        m_keySyms = keySyms.release();
    }
    return true;
}

// Reads m_keySyms unchecked, so init() must have succeeded. A combination outside the switch keeps
// key code 0, which grabCombination() takes as unmappable.
XcbMappedKeyCombination XcbKeyGrabber::makeBaseMappedCombination(int keyCombination) const
{
    XcbMappedKeyCombination mapped;
    mapped.keyCombination = keyCombination;
    switch (keyCombination) {
    case GlobalHotkeyInterceptor::AltTab:
        mapped.keySym = KeySymTab;
        mapped.modifiers = m_keySyms->altMask();
        break;
    case GlobalHotkeyInterceptor::CtrlAltF8:
        mapped.keySym = KeySymF8;
        mapped.modifiers = m_keySyms->altMask() | XCB_MOD_MASK_CONTROL;
        break;
    default:
        return mapped;
    }
    mapped.keyCode = m_keySyms->getKeyCode(mapped.keySym);
    return mapped;
}

void XcbKeyGrabber::grabCombination(int keyCombination)
{
    const XcbMappedKeyCombination base = makeBaseMappedCombination(keyCombination);
    if (!base.keyCode) {
        qDebug() << "Failed to map key combination:" << keyCombination;
        return;
    }
    const uint32_t numLock = m_keySyms->numLockMask();
    // A grab matches the modifier state exactly, so each lock state needs its own. With Control 4,
    // Alt 8, Caps Lock 2 and Num Lock 16, Ctrl+Alt+F8 gives 12, 14, 28 and 30.
    const uint32_t variants[] = {base.modifiers, base.modifiers | XCB_MOD_MASK_LOCK, base.modifiers | numLock,
                                 base.modifiers | numLock | XCB_MOD_MASK_LOCK};
    xcb_connection_t *connection = m_connection.connection();
    for (const uint32_t modifiers : variants) {
        bool grabbed = false;
        for (const XcbMappedKeyCombination &pair : std::as_const(m_grabbedCombinations))
            grabbed = grabbed || (pair.keyCode == base.keyCode && pair.modifiers == modifiers);
        if (grabbed)
            continue;
        // A key another client holds is refused: then the hot key is dead, which is told.
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 0, m_rootWindow, uint16_t(modifiers), base.keyCode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer, so a refusal is known here and not as a later event. The
        // error is the caller's to free.
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            qCritical() << "The X server refused the grab of key code" << base.keyCode << "with modifiers" << modifiers
                        << "(error" << error->error_code << "): another program holds it";
            free(error);
        }
        XcbMappedKeyCombination pair = base;
        pair.modifiers = modifiers;
        m_grabbedCombinations.append(pair);
    }
}

void XcbKeyGrabber::ungrabCombination(int keyCombination)
{
    // Another interceptor with the same combination keeps the grabs alive.
    for (GlobalHotkeyInterceptor *registered : std::as_const(m_interceptors))
        if (registered->keyCombination() == keyCombination)
            return;
    xcb_connection_t *connection = m_connection.connection();
    // Runs backwards so that removeAt() does not shift entries still to be visited.
    for (qsizetype i = m_grabbedCombinations.size() - 1; i >= 0; --i) {
        const XcbMappedKeyCombination pair = m_grabbedCombinations.at(i);
        if (pair.keyCombination != keyCombination)
            continue;
        if (connection)
            xcb_ungrab_key(connection, pair.keyCode, m_rootWindow, uint16_t(pair.modifiers));
        m_grabbedCombinations.removeAt(i);
    }
    // The ungrab requests have no reply to wait for and could otherwise linger in the output
    // buffer.
    if (connection)
        xcb_flush(connection);
}

bool XcbKeyGrabber::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    // The top bit only marks events made by another client's send request; it is cleared to
    // compare the type.
    const uint8_t responseType = event->response_type & ~0x80;
    if (responseType == XCB_KEY_PRESS) {
        auto *key = static_cast<xcb_key_press_event_t *>(message);
        return handleKeyPress(key->detail, key->state);
    }
    if (responseType == XCB_KEY_RELEASE) {
        auto *key = static_cast<xcb_key_release_event_t *>(message);
        return handleKeyRelease(key->detail, key->state);
    }
    return false;
}

int XcbKeyGrabber::findGrabbedCombination(uint8_t keyCode, uint32_t state) const
{
    for (qsizetype i = 0; i < m_grabbedCombinations.size(); ++i) {
        const XcbMappedKeyCombination &pair = m_grabbedCombinations.at(i);
        // Extra modifiers in the state are ignored: state 28 (Control, Alt, Num Lock) already
        // matches the first pair's 12, since 28 & 12 is 12. State 4, Control alone, does not.
        if (pair.keyCode == keyCode && (state & pair.modifiers) == pair.modifiers)
            return int(i);
    }
    return -1;
}

bool XcbKeyGrabber::handleKeyPress(uint8_t keyCode, uint32_t state)
{
    const int index = findGrabbedCombination(keyCode, state);
    if (index < 0)
        return false;
    const int keyCombination = m_grabbedCombinations.at(index).keyCombination;
    // A receiver may unregister interceptors meanwhile: walk a guarded copy.
    QList<QPointer<GlobalHotkeyInterceptor>> interceptors;
    for (GlobalHotkeyInterceptor *interceptor : std::as_const(m_interceptors))
        interceptors.append(interceptor);
    // Only local variables are used from here on, because a receiver that removes the last
    // interceptor destroys this grabber during the emit.
    for (const QPointer<GlobalHotkeyInterceptor> &interceptor : interceptors) {
        if (!interceptor || interceptor->keyCombination() != keyCombination)
            continue;
        bool handled = false;
        emit interceptor->keyCombinationIntercepted(&handled);
        if (handled)
            break;
    }
    return true;
}

bool XcbKeyGrabber::handleKeyRelease(uint8_t keyCode, uint32_t state) const
{
    // Swallows the release that belongs to a swallowed press, so Qt does not see half a keystroke.
    // If Alt goes up before the key, the state no longer matches and the release passes on.
    return findGrabbedCombination(keyCode, state) >= 0;
}

} // namespace screen_sharer_impl
