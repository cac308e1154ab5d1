/*
 * Turns the mouse events of one widget into moves of its top-level window, through an event filter
 * installed on that widget. A press records the mouse position, each move shifts the window by the
 * distance since the last recorded one, and a release, an enter or a leave ends the drag.
 */
#include "widgets/misc/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragger::WindowDragger(QWidget *masterWidget)
    : QObject(masterWidget)
    , m_masterWidget(masterWidget)
{
    masterWidget->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_masterWidget) {
        qCritical() << "Wrong watched object, m_masterWidget expected";
        return QObject::eventFilter(watched, event);
    }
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
    case QEvent::Enter:
        onEnterEvent(event);
        break;
    case QEvent::Leave:
        onLeaveEvent(event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The button is not checked, so any button starts a drag.
void WindowDragger::onMousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_lastGlobalPos = m_masterWidget->mapToGlobal(event->position().toPoint());
}

void WindowDragger::onMouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void WindowDragger::onMouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint global = m_masterWidget->mapToGlobal(event->position().toPoint());
    QWidget *window = m_masterWidget->window();
    // With a last position of (100, 100) and a new one of (103, 98), the window moves by (3, -2).
    window->move(window->pos() + global - m_lastGlobalPos);
    m_lastGlobalPos = global;
}

// Ends a drag whose release never reached the widget; otherwise the next move would go on dragging
// the window.
void WindowDragger::onEnterEvent(QEvent *)
{
    m_dragging = false;
}

void WindowDragger::onLeaveEvent(QEvent *)
{
    m_dragging = false;
}
