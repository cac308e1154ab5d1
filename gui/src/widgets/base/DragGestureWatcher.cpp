/*
 * Watches the mouse events of one widget through an event filter and lets them pass on to it. A
 * left press stores the position, moves are measured from it, and the first one far enough emits
 * dragStarted with the press position; m_dragStarted then blocks repeats until a release or the
 * next left press.
 */
#include "widgets/base/DragGestureWatcher.h"

#include "dpi/DpiInfo.h"

#include <QMouseEvent>
#include <QWidget>

DragGestureWatcher::DragGestureWatcher(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
}

bool DragGestureWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        onMousePressEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        onMouseReleaseEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        onMouseMoveEvent(static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    return false;
}

void DragGestureWatcher::onMousePressEvent(QMouseEvent *event)
{
    // Every press may start one drag: the release of a drag that ran goes to the drag,
    // not to this widget.
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->position().toPoint();
        m_dragStarted = false;
    }
}

void DragGestureWatcher::onMouseReleaseEvent(QMouseEvent *)
{
    m_dragStarted = false;
}

void DragGestureWatcher::onMouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint d = event->position().toPoint() - m_pressPos;
    // Compared with a squared distance: where 100 dip are 100 logical units, a move of 6 by 8
    // gives 36 + 64 = 100 and starts the drag.
    const int threshold = DpiInfo(m_widget).dipToLogicalX(100);
    if (d.x() * d.x() + d.y() * d.y() >= threshold && !m_dragStarted) {
        m_dragStarted = true;
        emit dragStarted(m_pressPos);
    }
}
