/*
 * Fills in and prints the click watcher's event value; in this code only the four-argument
 * constructor clears isNull, so a default-built event stays recognisable as carrying no data.
 */
#include "widgets/base/MouseClickWatcherEvent.h"

#include <QDebug>

MouseClickWatcherEvent::MouseClickWatcherEvent(bool isMouseOverTarget, Qt::MouseButtons buttons,
                                               const QPoint &localPosition, const QPoint &globalPosition)
    : isNull(false)
    , isMouseOverTarget(isMouseOverTarget)
    , mouseButtonsPressed(buttons)
    , mouseLocalPosition(localPosition)
    , mouseGlobalPosition(globalPosition)
{
}

QDebug operator<<(QDebug debug, const MouseClickWatcherEvent &event)
{
    // Restores the caller's stream settings on return; without it nospace() and noquote() would
    // carry over into whatever is streamed next.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    debug << "MouseClickWatcherEvent(" << "isNull=" << (event.isNull ? "true" : "false")
          << ", isMouseOverTarget=" << (event.isMouseOverTarget ? "true" : "false")
          << ", mouseButtonsPressed=" << event.mouseButtonsPressed
          << ", mouseLocalPosition=" << event.mouseLocalPosition
          << ", mouseGlobalPosition=" << event.mouseGlobalPosition << ")";
    return debug;
}
