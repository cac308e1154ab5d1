/*
 * Turns viewer events into XTest calls on Qt's own X connection. Each handler compares the event
 * with the recorded state (last position, buttons, wheel remainders, pressed keys), injects the
 * difference, records it and flushes. A key press goes from Qt key or text to a KeySym and from
 * there to a key code, first through the XKB map and then through Xlib's own lookup. The code used
 * is kept until the release, so both ends of a stroke hit the same physical key. Without a display
 * the event handlers return before they touch any state.
 */
#include "screen_remote_control/impl/_platforms/linux/LinuxRemoteInputHandler.h"

#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"
#include "screen_remote_control/RemoteInputHandlerNeeds.h"
#include "screen_remote_control/impl/KeyUtils.h"
#include "screen_remote_control/impl/_platforms/linux/XTestLibrary.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>

// Xlib's macros clash with Qt's names: after every Qt header.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdlib>

namespace screen_remote_control_impl {

namespace {

struct KeyRow
{
    int qtKey;
    KeySym keySym;
};

// Used when the event carries KeypadModifier. Return and Enter share the one keypad Enter; a key
// without a row here falls through to the event's text.
constexpr KeyRow KeypadKeys[] = {
    {Qt::Key_Space, XK_KP_Space},       {Qt::Key_Asterisk, XK_KP_Multiply}, {Qt::Key_Plus, XK_KP_Add},
    {Qt::Key_Minus, XK_KP_Subtract},    {Qt::Key_Period, XK_KP_Decimal},    {Qt::Key_Slash, XK_KP_Divide},
    {Qt::Key_0, XK_KP_0},               {Qt::Key_1, XK_KP_1},               {Qt::Key_2, XK_KP_2},
    {Qt::Key_3, XK_KP_3},               {Qt::Key_4, XK_KP_4},               {Qt::Key_5, XK_KP_5},
    {Qt::Key_6, XK_KP_6},               {Qt::Key_7, XK_KP_7},               {Qt::Key_8, XK_KP_8},
    {Qt::Key_9, XK_KP_9},               {Qt::Key_Equal, XK_KP_Equal},       {Qt::Key_Tab, XK_KP_Tab},
    {Qt::Key_Return, XK_KP_Enter},      {Qt::Key_Enter, XK_KP_Enter},       {Qt::Key_Insert, XK_KP_Insert},
    {Qt::Key_Delete, XK_KP_Delete},     {Qt::Key_Clear, XK_Clear},          {Qt::Key_Home, XK_KP_Home},
    {Qt::Key_End, XK_KP_End},           {Qt::Key_Left, XK_KP_Left},         {Qt::Key_Up, XK_KP_Up},
    {Qt::Key_Right, XK_KP_Right},       {Qt::Key_Down, XK_KP_Down},         {Qt::Key_PageUp, XK_KP_Prior},
    {Qt::Key_PageDown, XK_KP_Next},     {Qt::Key_NumLock, XK_Num_Lock},     {Qt::Key_F1, XK_KP_F1},
    {Qt::Key_F2, XK_KP_F2},             {Qt::Key_F3, XK_KP_F3},             {Qt::Key_F4, XK_KP_F4},
};

// Keys whose meaning does not come from text. Backtab is the Tab key with Shift held, so it maps
// to XK_Tab, and the held Shift makes the difference.
constexpr KeyRow MainKeys[] = {
    {Qt::Key_Space, XK_space},          {Qt::Key_Escape, XK_Escape},        {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backtab, XK_Tab},          {Qt::Key_Backspace, XK_BackSpace},  {Qt::Key_Return, XK_Return},
    {Qt::Key_Enter, XK_Return},         {Qt::Key_Insert, XK_Insert},        {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},          {Qt::Key_Print, XK_Print},          {Qt::Key_Printer, XK_Print},
    {Qt::Key_SysReq, XK_Sys_Req},       {Qt::Key_Clear, XK_Clear},          {Qt::Key_Home, XK_Home},
    {Qt::Key_End, XK_End},              {Qt::Key_Left, XK_Left},            {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},          {Qt::Key_Down, XK_Down},            {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},        {Qt::Key_Shift, XK_Shift_L},        {Qt::Key_Control, XK_Control_L},
    {Qt::Key_Meta, XK_Meta_L},          {Qt::Key_Alt, XK_Alt_L},            {Qt::Key_CapsLock, XK_Caps_Lock},
    {Qt::Key_NumLock, XK_Num_Lock},     {Qt::Key_ScrollLock, XK_Scroll_Lock}, {Qt::Key_Super_L, XK_Super_L},
    {Qt::Key_Super_R, XK_Super_R},      {Qt::Key_Menu, XK_Menu},            {Qt::Key_Hyper_L, XK_Hyper_L},
    {Qt::Key_Hyper_R, XK_Hyper_R},      {Qt::Key_Help, XK_Help},            {Qt::Key_Mode_switch, XK_Mode_switch},
    {Qt::Key_Select, XK_Select},        {Qt::Key_Cancel, XK_Cancel},        {Qt::Key_Execute, XK_Execute},
};

// N is deduced from the array, so the loop covers a table of any length. NoSymbol tells the caller
// to try the text next.
template<std::size_t N>
KeySym lookUp(const KeyRow (&table)[N], int qtKey)
{
    for (const KeyRow &row : table) {
        if (row.qtKey == qtKey)
            return row.keySym;
    }
    return NoSymbol;
}

KeySym mainKeySym(int qtKey)
{
    // Both F key ranges are contiguous, so the offset carries over: Key_F5 is 4 past Key_F1 and
    // gives XK_F1 + 4, which is XK_F5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return XK_F1 + KeySym(qtKey - Qt::Key_F1);
    return lookUp(MainKeys, qtKey);
}

// A printable ASCII Qt key types the Latin 1 character of the same code, letters in
// lower case; used when the event's text is empty or a control character (Ctrl+C).
KeySym printableKeySym(int qtKey)
{
    // Key_C is 2 past Key_A and gives XK_a + 2, XK_c. The lower case KeySym is the unshifted one;
    // Shift arrives as a key of its own.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return KeySym(qtKey - Qt::Key_A + XK_a);
    // Starts after Space because both key tables already have a row for it.
    if (qtKey > Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        return KeySym(qtKey);
    return NoSymbol;
}

bool isControlCharacter(QChar c)
{
    // 0x00 to 0x1f, DEL and 0x80 to 0x9f. Ctrl+C arrives as text 0x03 and must not be looked up as
    // a character.
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0);
}

// The group XKB uses on the key for the keyboard's group (its out-of-range action).
int effectiveGroup(XkbDescPtr map, unsigned int keyCode, int group)
{
    // The caller must have skipped keys with no groups: with a count of 0 the clamp would give -1
    // and the modulo would divide by zero.
    const int groupCount = XkbKeyNumGroups(map, keyCode);
    if (group < groupCount)
        return group;
    const unsigned char info = XkbKeyGroupInfo(map, keyCode);
    switch (XkbOutOfRangeGroupAction(info)) {
    case XkbRedirectIntoRange: {
        // A redirect can itself name a group the key lacks; the first group then stands in.
        const int redirect = XkbOutOfRangeGroupNumber(info);
        return redirect < groupCount ? redirect : 0;
    }
    case XkbClampIntoRange:
        return groupCount - 1;
    default:
        // Wraps round: group 2 on a key with two groups uses group 0, group 3 uses group 1.
        return group % groupCount;
    }
}

} // namespace

LinuxRemoteInputHandler::LinuxRemoteInputHandler(RemoteInputHandlerNeeds *needs, QObject *parent)
    : RemoteInputHandler(needs, parent)
{
    // Resolves the library now, so that a failed load is logged at construction and not in the
    // middle of a session.
    XTestLibrary::instance();
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    m_display = x11 ? x11->display() : nullptr;
    // Also covers a null qGuiApp, which gives a null display; past this point both can be used.
    if (!m_display) {
        qCritical() << "Failed to fetch display connection from qt platform native interface";
        return;
    }
    updateOrCreateKeyboardMap();
    // A filter on the application object sees the events of all its objects, so the layout change
    // is caught whichever object receives it.
    qGuiApp->installEventFilter(this);
}

LinuxRemoteInputHandler::~LinuxRemoteInputHandler()
{
    // Keys and buttons still held are released first; the X server would otherwise keep them down
    // after this object is gone. Virtual calls in a destructor run this class's versions, which is
    // what is needed here.
    resetMouseState();
    resetKeysState();
    if (m_keyboardMap)
        XkbFreeKeyboard(m_keyboardMap, XkbAllComponentsMask, True); // the map and its description
}

bool LinuxRemoteInputHandler::eventFilter(QObject *watched, QEvent *event)
{
    // The map is refreshed before the event goes on to the base class, and the event is not
    // consumed here.
    if (event->type() == QEvent::KeyboardLayoutChange && m_display)
        updateOrCreateKeyboardMap();
    return RemoteInputHandler::eventFilter(watched, event);
}

void LinuxRemoteInputHandler::updateOrCreateKeyboardMap()
{
    // Key types give the number of levels per group, KeySyms the symbols at each level; mapKeySym
    // reads both.
    constexpr unsigned int Masks = XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask;
    // Without a map this creates one, so a failed first attempt is repeated at the next layout
    // change. Until then mapKeySym returns 0 and mapQtKey relies on XKeysymToKeycode.
    if (!m_keyboardMap) {
        m_keyboardMap = XkbGetMap(m_display, Masks, XkbUseCoreKbd);
        if (!m_keyboardMap)
            qCritical() << "Failed to create keyboard map";
        return;
    }
    if (XkbGetUpdatedMap(m_display, Masks, m_keyboardMap) != Success)
        qCritical() << "Failed to update keyboard map";
}

void LinuxRemoteInputHandler::fakeButton(unsigned int button, bool pressed)
{
    // XTest's last argument is a delay in milliseconds; CurrentTime is 0, so the event is injected
    // without delay.
    if (const auto fake = XTestLibrary::instance().fakeButtonEvent)
        fake(m_display, button, pressed ? True : False, CurrentTime);
}

void LinuxRemoteInputHandler::fakeKey(unsigned int keyCode, bool pressed)
{
    if (const auto fake = XTestLibrary::instance().fakeKeyEvent)
        fake(m_display, keyCode, pressed ? True : False, CurrentTime);
}

void LinuxRemoteInputHandler::flush()
{
    // Xlib buffers requests. Without the flush, injected input could sit in the buffer until
    // something else sends it.
    XFlush(m_display);
}

void LinuxRemoteInputHandler::handle(const RemoteViewerMouseEvent &event)
{
    if (!m_display)
        return;
    // The viewer's position is relative to the captured area: with the area at (100, 50), position
    // (20, 10) becomes (120, 60) on the desktop.
    const QPoint target = m_needs->screenCaptureRect().topLeft() + event.mousePos();
    // Motion goes before the buttons, so that a press lands at the new position and not at the
    // previous one.
    if (target != m_lastMousePos) {
        m_lastMousePos = target;
        if (const auto fake = XTestLibrary::instance().fakeMotionEvent)
            fake(m_display, XDefaultScreen(m_display), target.x(), target.y(), CurrentTime);
    }
    // Events carry the full set of held buttons, not a change, so the two sets are compared and
    // just the differing buttons are injected.
    if (event.buttons() != m_mouseButtons) {
        // X numbers the middle button 2 and the right one 3. The order of the rows is the order of
        // injection.
        constexpr std::array<std::pair<Qt::MouseButton, unsigned int>, 3> Buttons{
            {{Qt::LeftButton, 1}, {Qt::RightButton, 3}, {Qt::MiddleButton, 2}}};
        for (const auto &[qtButton, xButton] : Buttons) {
            const bool now = event.buttons().testFlag(qtButton);
            if (now != m_mouseButtons.testFlag(qtButton))
                fakeButton(xButton, now);
        }
        m_mouseButtons = event.buttons();
    }
    flush();
}

void LinuxRemoteInputHandler::handle(const RemoteViewerWheelEvent &event)
{
    if (!m_display)
        return;
    // Collects deltas until they fill a notch of 120. Division truncates towards zero, so both
    // directions work alike: -250 gives -2 clicks and leaves -10 for the next event.
    const auto turn = [this](int *remainder, int delta, unsigned int positiveButton, unsigned int negativeButton) {
        *remainder += delta;
        const int clicks = *remainder / 120;
        if (clicks == 0)
            return;
        // The sign must be read before the clicks are subtracted, because the remainder is often 0
        // afterwards.
        const unsigned int button = *remainder > 0 ? positiveButton : negativeButton;
        *remainder -= clicks * 120;
        for (int i = 0; i < std::abs(clicks); ++i) {
            // X reports a wheel notch as a press and release of a button, so each click needs
            // both.
            fakeButton(button, true);
            fakeButton(button, false);
        }
    };
    // Button 4 scrolls up and 5 down, 6 left and 7 right.
    turn(&m_verticalWheelRemainder, event.verticalAngleDelta(), 4, 5);
    turn(&m_horizontalWheelRemainder, event.horizontalAngleDelta(), 6, 7);
    flush();
}

void LinuxRemoteInputHandler::handle(const RemoteViewerKeyboardEvent &event)
{
    if (!m_display)
        return;
    const auto held = m_pressedKeys.constFind(event.key());
    // Drops events that change nothing: a repeated press of a held key and the release of a key
    // that is not held.
    if (event.isPressed() == (held != m_pressedKeys.cend()))
        return;
    if (!event.isPressed()) {
        // The release types the key code the press used, whatever the text says now.
        fakeKey(held->keyCode, false);
        // Erasing invalidates the iterator, so the key code has to be read from it before this.
        m_pressedKeys.erase(held);
        flush();
        return;
    }
    KeyData keyData;
    keyData.qtKey = event.key();
    keyData.text = event.text();
    // A key that fails to map is not recorded as pressed, so its later release is dropped by the
    // check above.
    if (!mapQtKey(&keyData, event.modifiers())) {
        qCritical() << "Failed to map qt key to KeyCode:" << event.toLogString();
        return;
    }
    fakeKey(keyData.keyCode, true);
    m_pressedKeys.insert(event.key(), keyData);
    flush();
}

bool LinuxRemoteInputHandler::mapQtKey(KeyData *keyData, Qt::KeyboardModifiers modifiers)
{
    // Order of choice: the table for the key's block, then the event's text, then the Qt key
    // itself when the text is empty or a control character.
    KeySym keySym = modifiers.testFlag(Qt::KeypadModifier) ? lookUp(KeypadKeys, keyData->qtKey)
                                                            : mainKeySym(keyData->qtKey);
    if (keySym == NoSymbol) {
        const QChar text = keyData->text;
        if (!text.isNull() && !isControlCharacter(text)) {
            // Key_A with text 'A' has no table row and takes its KeySym from the text, so the
            // character the viewer typed decides, not the key's name.
            keySym = KeyUtils::unicodeToKeySym(text.unicode());
            if (keySym == NoSymbol) {
                // Logs the Qt key and the modifiers but not the text, which keeps typed characters
                // out of the log.
                qCritical() << "KeySym not found in lookup table. Unicode key ="
                            << QStringLiteral("key=%1,modifiers=%2").arg(keyData->qtKey).arg(modifiers.toInt());
                return false;
            }
        } else {
            keySym = printableKeySym(keyData->qtKey);
            if (keySym == NoSymbol) {
                qCritical() << "Unknown unprintable key:" << keyData->qtKey;
                return false;
            }
        }
    }
    // The map search honours the active group and Shift. If it finds nothing, Xlib's lookup also
    // accepts other levels: 'A' typed with Caps Lock and no Shift is not at level 0, yet its key
    // is still found.
    unsigned int keyCode = mapKeySym(keySym, modifiers);
    if (keyCode == 0)
        keyCode = XKeysymToKeycode(m_display, keySym);
    keyData->keySym = quint32(keySym);
    // X key codes end at 255 and fit in eight bits; 0 is no valid code and means no key types this
    // KeySym.
    keyData->keyCode = quint8(keyCode);
    return keyCode != 0;
}

// Finds the first key that yields the KeySym in the keyboard's current group at the level Shift
// selects; 0 if there is none or XKB gives no answer.
unsigned int LinuxRemoteInputHandler::mapKeySym(unsigned long keySym, Qt::KeyboardModifiers modifiers) const
{
    if (!m_keyboardMap || !m_keyboardMap->map)
        return 0;
    XkbStateRec state;
    // Asked anew for each key, since the user can switch groups between two strokes.
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
        return 0;
    const int group = state.group;
    for (unsigned int keyCode = m_keyboardMap->min_key_code; keyCode <= m_keyboardMap->max_key_code; ++keyCode) {
        // Such a key types nothing, and effectiveGroup needs at least one group.
        if (XkbKeyNumGroups(m_keyboardMap, keyCode) == 0)
            continue;
        const int keyGroup = effectiveGroup(m_keyboardMap, keyCode, group);
        const int width = XkbKeyGroupWidth(m_keyboardMap, keyCode, keyGroup);
        if (width <= 0)
            continue;
        // Shift selects level 1, capped at the last level the key has: a key with a single level
        // is still found at level 0 while Shift is held.
        const int level = qMin(modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0, width - 1);
        if (XkbKeySymEntry(m_keyboardMap, keyCode, level, keyGroup) == keySym)
            return keyCode;
    }
    return 0;
}

void LinuxRemoteInputHandler::resetMouseState()
{
    // Releases what is recorded as held, then clears the record, which also happens without a
    // display.
    if (m_display) {
        constexpr std::array<std::pair<Qt::MouseButton, unsigned int>, 3> Buttons{
            {{Qt::LeftButton, 1}, {Qt::RightButton, 3}, {Qt::MiddleButton, 2}}};
        for (const auto &[qtButton, xButton] : Buttons) {
            if (m_mouseButtons.testFlag(qtButton))
                fakeButton(xButton, false);
        }
        flush();
    }
    m_lastMousePos = QPoint(0, 0);
    m_mouseButtons = Qt::NoButton;
}

void LinuxRemoteInputHandler::resetKeysState()
{
    if (m_display) {
        // Uses the stored key codes, so a layout change since the press does not matter.
        for (const KeyData &key : std::as_const(m_pressedKeys))
            fakeKey(key.keyCode, false);
        flush();
    }
    m_pressedKeys.clear();
}

} // namespace screen_remote_control_impl

RemoteInputHandler *RemoteInputHandler::createImpl(RemoteInputHandlerNeeds *needs, QObject *parent)
{
    // The handler belongs to parent; with a null parent the caller has to delete it.
    return new screen_remote_control_impl::LinuxRemoteInputHandler(needs, parent);
}
