/*
 * Turns a click watcher's signals back into Qt events and hands them to the watcher's target at
 * once, on the stack. Left button changes, and moves with that button held, become mouse events;
 * entering, leaving and other moves over the target become hover events. m_lastHover links the
 * hover events by supplying each one's old position.
 */
#include "widgets/base/impl/MouseClickWatcherQtEventsInterpreter.h"

#include "widgets/base/MouseClickWatcher.h"

#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

namespace ombrix_widgets_base_impl {

namespace {

// QWidget::event is protected; QObject's is public, so deliver through the base.
void deliver(QWidget *target, QEvent *event)
{
    // The virtual call still reaches the target's own override, but being direct it bypasses event
    // filters installed on the target, which QCoreApplication::sendEvent() would run first.
    static_cast<QObject *>(target)->event(event);
}

} // namespace

// Being a child of the watcher, this object is deleted with it, so m_watcher needs no null check.
MouseClickWatcherQtEventsInterpreter::MouseClickWatcherQtEventsInterpreter(MouseClickWatcher *watcher)
    : QObject(watcher)
    , m_watcher(watcher)
{
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this,
            &MouseClickWatcherQtEventsInterpreter::onMouseOverTargetEnteredOrLeaved);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
            &MouseClickWatcherQtEventsInterpreter::onMouseLeftButtonPressedChanged);
    connect(watcher, &MouseClickWatcher::mousePositionChanged, this,
            &MouseClickWatcherQtEventsInterpreter::onMousePositionChanged);
}

void MouseClickWatcherQtEventsInterpreter::onMouseOverTargetEnteredOrLeaved(const MouseClickWatcherEvent &event)
{
    const bool enter = event.isMouseOverTarget;
    QHoverEvent hover(enter ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(event.mouseLocalPosition),
                      QPointF(event.mouseGlobalPosition), QPointF(m_lastHover.mouseLocalPosition), Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    deliver(m_watcher->target(), &hover);
    // Leaving resets the stored position, so the next enter reports (-1, -1) as its old position
    // instead of a stale point.
    m_lastHover = enter ? event : MouseClickWatcherEvent();
}

void MouseClickWatcherQtEventsInterpreter::onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event)
{
    // The changed button is passed apart from the buttons still held, so a release names the left
    // button while the held set no longer contains it. The local point also serves as the scene
    // position.
    QMouseEvent mouse(event.isLeftMouseButtonPressed() ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                      QPointF(event.mouseLocalPosition), QPointF(event.mouseLocalPosition),
                      QPointF(event.mouseGlobalPosition), Qt::LeftButton, event.mouseButtonsPressed,
                      QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
    deliver(m_watcher->target(), &mouse);
}

void MouseClickWatcherQtEventsInterpreter::onMousePositionChanged(const MouseClickWatcherEvent &event)
{
    // A held left button takes priority even outside the target, so a drag keeps reporting moves.
    // Drags leave m_lastHover alone, and a move that is neither a drag nor over the target sends
    // nothing.
    if (event.isLeftMouseButtonPressed()) {
        QMouseEvent mouse(QEvent::MouseMove, QPointF(event.mouseLocalPosition), QPointF(event.mouseLocalPosition),
                          QPointF(event.mouseGlobalPosition), Qt::LeftButton, event.mouseButtonsPressed,
                          QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
        deliver(m_watcher->target(), &mouse);
    } else if (event.isMouseOverTarget) {
        QHoverEvent hover(QEvent::HoverMove, QPointF(event.mouseLocalPosition), QPointF(event.mouseGlobalPosition),
                          QPointF(m_lastHover.mouseLocalPosition), Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        deliver(m_watcher->target(), &hover);
        m_lastHover = event;
    }
}

} // namespace ombrix_widgets_base_impl
