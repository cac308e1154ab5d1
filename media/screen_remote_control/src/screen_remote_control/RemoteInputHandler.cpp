/*
 * Decides which viewer input gets through and passes it to the virtual handle overload for its
 * type. The overloads, the resets and the key mapping do nothing here, so replaying input is left
 * to a subclass. The host object supplies the shared area, and its signals switch input off during
 * a drag and trigger the resets when sharing stops.
 */
#include "screen_remote_control/RemoteInputHandler.h"

#include "screen_remote_control/RemoteInputHandlerNeeds.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"

#include <QRect>

// Without a host no signal is connected and mouse events are dropped for want of an area, while
// keyboard and wheel events still pass.
RemoteInputHandler::RemoteInputHandler(RemoteInputHandlerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
{
    if (m_needs) {
        connect(m_needs, &RemoteInputHandlerNeeds::screenSharingEnabledChanged, this,
                &RemoteInputHandler::onScreenSharingEnabledChanged);
        connect(m_needs, &RemoteInputHandlerNeeds::draggingOrResizingStateChanged, this,
                &RemoteInputHandler::onDraggingOrResizingStateChanged);
    }
}

RemoteInputHandler::~RemoteInputHandler() = default;

void RemoteInputHandler::remoteViewerInputEvent(const RemoteViewerInputEvent &event)
{
    if (!m_inputEnabled)
        return;
    switch (event.type()) {
    // The casts rely on the type tag that each event class hands to the base constructor.
    case RemoteViewerInputEvent::KeyboardEventType:
        handle(static_cast<const RemoteViewerKeyboardEvent &>(event));
        return;
    case RemoteViewerInputEvent::WheelEventType:
        handle(static_cast<const RemoteViewerWheelEvent &>(event));
        return;
    case RemoteViewerInputEvent::MouseEventType:
        break;
    }
    if (!m_needs)
        return;
    const auto &mouse = static_cast<const RemoteViewerMouseEvent &>(event);
    const QRect area = m_needs->screenCaptureRect();
    const QPoint pos = mouse.mousePos();
    // Both edges are exclusive: with a width of 100, x may run from 1 to 99, so 0 and 100 are
    // outside.
    const bool inside = pos.x() >= 1 && pos.x() <= area.width() - 1 && pos.y() >= 1 && pos.y() <= area.height() - 1;
    if (inside) {
        handle(mouse);
        return;
    }
    // Outside the area only the motion goes: a button released there (the end of a drag)
    // must still be released, at the nearest point of the area.
    if (mouse.buttons() == m_mouseButtons || area.width() < 2 || area.height() < 2)
        return;
    // The size check above keeps the lower bound of 1 from exceeding the upper one, as qBound
    // requires. In a 100 by 50 area, a release at (150, -5) arrives at (99, 1).
    const QPoint clamped(qBound(1, pos.x(), area.width() - 1), qBound(1, pos.y(), area.height() - 1));
    handle(RemoteViewerMouseEvent(mouse.viewerId(), clamped, mouse.buttons()));
}

// Emits the signal once; further denials stay silent until clearRemoteControlAccessDenied rearms
// it.
void RemoteInputHandler::notifyRemoteControlAccessDenied()
{
    if (m_accessDeniedNotified)
        return;
    m_accessDeniedNotified = true;
    emit remoteControlAccessDenied();
}

void RemoteInputHandler::clearRemoteControlAccessDenied()
{
    m_accessDeniedNotified = false;
}

void RemoteInputHandler::resetState()
{
    resetMouseState();
    resetKeysState();
}

void RemoteInputHandler::resetMouseState() {}

void RemoteInputHandler::resetKeysState() {}

void RemoteInputHandler::handle(const RemoteViewerMouseEvent &) {}

void RemoteInputHandler::handle(const RemoteViewerKeyboardEvent &) {}

void RemoteInputHandler::handle(const RemoteViewerWheelEvent &) {}

// False means the key has no mapping; the key data is left untouched.
bool RemoteInputHandler::mapQtKey(KeyData *, Qt::KeyboardModifiers)
{
    return false;
}

// Only switching off matters: the resets are virtual, so a subclass releases what it holds.
void RemoteInputHandler::onScreenSharingEnabledChanged(bool enabled)
{
    if (enabled)
        return;
    resetMouseState();
    resetKeysState();
}

void RemoteInputHandler::onDraggingOrResizingStateChanged(bool dragging)
{
    m_inputEnabled = !dragging;
}
