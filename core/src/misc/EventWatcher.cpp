/*
 * Filters the events of the watched object and emits the chosen types as a signal. The stop flag
 * is a local of eventFilter(), so a receiver must set it before the emit returns.
 */
#include "misc/EventWatcher.h"

EventWatcher::EventWatcher(QObject *watched, const QSet<QEvent::Type> &types, QObject *parent)
    : QObject(parent)
    , m_watched(watched)
    , m_types(types)
{
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool EventWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && m_types.contains(event->type())) {
        bool isStopBeingHandled = false;
        emit eventReceived(event, &isStopBeingHandled);
        return isStopBeingHandled;
    }
    return QObject::eventFilter(watched, event);
}
