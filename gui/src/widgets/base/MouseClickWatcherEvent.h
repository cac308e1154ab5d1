/*
 * Carries pointer state by value, so a listener can keep a copy after the signal that delivered it
 * has returned.
 */
#pragma once

#include <QPoint>
#include <Qt>

class QDebug;

// A snapshot of a click watcher's state taken for one mouse or hover event.
class MouseClickWatcherEvent
{
public:
    MouseClickWatcherEvent() = default;
    MouseClickWatcherEvent(bool isMouseOverTarget, Qt::MouseButtons buttons, const QPoint &localPosition,
                           const QPoint &globalPosition);

    bool isLeftMouseButtonPressed() const { return mouseButtonsPressed.testFlag(Qt::LeftButton); }
    bool isRightMouseButtonPressed() const { return mouseButtonsPressed.testFlag(Qt::RightButton); }

    // Stays true in a default-built value, whose positions of (-1, -1) then mean that no pointer
    // position is known.
    bool isNull = true;
    bool isMouseOverTarget = false;
    Qt::MouseButtons mouseButtonsPressed;
    QPoint mouseLocalPosition{-1, -1};
    QPoint mouseGlobalPosition{-1, -1};
};

QDebug operator<<(QDebug debug, const MouseClickWatcherEvent &event);
