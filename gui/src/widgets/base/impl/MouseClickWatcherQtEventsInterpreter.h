#pragma once

#include "widgets/base/MouseClickWatcherEvent.h"

#include <QObject>

class MouseClickWatcher;

namespace ombrix_widgets_base_impl {

// Re-delivers to a click watcher's target the Qt events that the watcher consumed, for
// targets that still need their own mouse handling.
class MouseClickWatcherQtEventsInterpreter : public QObject
{
    Q_OBJECT

public:
    explicit MouseClickWatcherQtEventsInterpreter(MouseClickWatcher *watcher);

private slots:
    void onMouseOverTargetEnteredOrLeaved(const MouseClickWatcherEvent &event);
    void onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);
    void onMousePositionChanged(const MouseClickWatcherEvent &event);

private:
    MouseClickWatcher *m_watcher;
    MouseClickWatcherEvent m_lastHover;
};

} // namespace ombrix_widgets_base_impl
