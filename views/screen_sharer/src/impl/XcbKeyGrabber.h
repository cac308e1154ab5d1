#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>

#include <cstdint>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace screen_sharer_impl {

class GlobalHotkeyInterceptor;

// The XCB connection of Qt's X11 platform; null on any other platform.
class XcbConnection
{
public:
    XcbConnection();

    xcb_connection_t *connection() const { return m_connection; }
    bool isNull() const { return !m_connection; }
    // 0 when there is no top-level window to ask about.
    uint32_t getRootWindow() const;

private:
    xcb_connection_t *m_connection = nullptr;
};

// The key symbol table and the modifier masks of Alt and Num Lock.
class XcbKeySyms
{
public:
    explicit XcbKeySyms(xcb_connection_t *connection);
    ~XcbKeySyms();
    XcbKeySyms(const XcbKeySyms &) = delete;
    XcbKeySyms &operator=(const XcbKeySyms &) = delete;

    bool isNull() const { return !m_keySymbols; }
    uint8_t getKeyCode(uint32_t keySym) const;
    uint32_t getKeySym(uint8_t keyCode) const;
    uint32_t altMask() const { return m_altMask; }
    uint32_t numLockMask() const { return m_numLockMask; }

private:
    void findModMasks();

    xcb_connection_t *m_connection;
    _XCBKeySymbols *m_keySymbols = nullptr;
    uint32_t m_altMask = 0;
    uint32_t m_numLockMask = 0;
};

struct XcbMappedKeyCombination
{
    int32_t keyCombination = 0;
    uint32_t keySym = 0;
    uint8_t keyCode = 0;
    uint32_t modifiers = 0;
};

// Grabs the interceptors' key combinations on the root window (with Caps Lock and Num Lock
// variants) and tells the interceptors of their presses. One per process while any
// interceptor is registered.
class XcbKeyGrabber : public QAbstractNativeEventFilter
{
public:
    ~XcbKeyGrabber() override;

    static void addInterceptor(GlobalHotkeyInterceptor *interceptor);
    static void removeInterceptor(GlobalHotkeyInterceptor *interceptor);

    // For tests: the grabbed pairs of the live grabber, empty without one.
    static QList<XcbMappedKeyCombination> grabbedCombinations();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    XcbKeyGrabber() = default;

    void doAddInterceptor(GlobalHotkeyInterceptor *interceptor);
    void doRemoveInterceptor(GlobalHotkeyInterceptor *interceptor);
    bool init();
    void grabCombination(int keyCombination);
    void ungrabCombination(int keyCombination);
    XcbMappedKeyCombination makeBaseMappedCombination(int keyCombination) const;
    int findGrabbedCombination(uint8_t keyCode, uint32_t state) const;
    bool handleKeyPress(uint8_t keyCode, uint32_t state);
    bool handleKeyRelease(uint8_t keyCode, uint32_t state) const;
    void setEventFilterInstalled(bool installed);

    QList<GlobalHotkeyInterceptor *> m_interceptors;
    XcbConnection m_connection;
    uint32_t m_rootWindow = 0;
    XcbKeySyms *m_keySyms = nullptr;
    QList<XcbMappedKeyCombination> m_grabbedCombinations;
    bool m_isEventFilterInstalled = false;
    bool m_hasConnection = false;
};

} // namespace screen_sharer_impl
