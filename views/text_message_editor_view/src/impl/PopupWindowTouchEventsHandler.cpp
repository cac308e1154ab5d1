/*
 * Catches touch events at a popup's native window and hands them to the widget layer through
 * QApplicationPrivate, unless a finger goes down outside the popup, which closes it instead. The
 * constructor installs the filter, eventFilter passes on the touch types and swallows them, and
 * finalize removes the filter and schedules deletion, reached from an outside touch or from the
 * popup's destruction.
 */
#include "impl/PopupWindowTouchEventsHandler.h"

#include <QDebug>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>
#include <private/qapplication_p.h>

namespace text_message_editor_view_impl {

PopupWindowTouchEventsHandler::PopupWindowTouchEventsHandler(QWidget *popup)
{
    QWidget *topLevel = popup->window();
    // Asking for winId forces the native window into being; before that windowHandle can be null.
    topLevel->winId();
    QWindow *window = topLevel->windowHandle();
    if (!window) {
        qCritical() << "Popup window is null";
        deleteLater();
        return;
    }
    m_widget = topLevel;
    m_window = window;
    window->installEventFilter(this);
    connect(topLevel, &QObject::destroyed, this, &PopupWindowTouchEventsHandler::onWidgetDestroyed);
}

bool PopupWindowTouchEventsHandler::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        handleTouchEvent(static_cast<QTouchEvent *>(event));
        return true;
    default:
        return false;
    }
}

void PopupWindowTouchEventsHandler::handleTouchEvent(QTouchEvent *event)
{
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        QApplicationPrivate::translateTouchCancel(event->pointingDevice(), event->timestamp());
        return;
    }
    if (!m_widget || !m_window)
        return;
    for (const QEventPoint &point : event->points()) {
        // Only new presses count, so a finger that began inside may be dragged out without closing
        // the popup.
        if (point.state() != QEventPoint::Pressed)
            continue;
        if (!m_window->frameGeometry().contains(point.globalPosition().toPoint())) {
            QPointer<QWidget> widget = m_widget;
            // Finalizing before the close cuts the destroyed connection, so the popup's end cannot
            // run finalize a second time.
            finalize();
            if (widget)
                widget->close();
            return;
        }
    }
    QApplicationPrivate::translateRawTouchEvent(m_widget, event);
}

void PopupWindowTouchEventsHandler::finalize()
{
    if (m_widget)
        disconnect(m_widget, &QObject::destroyed, this, &PopupWindowTouchEventsHandler::onWidgetDestroyed);
    if (m_window)
        m_window->removeEventFilter(this);
    // Deferred, since this can run inside the object's own eventFilter.
    deleteLater();
}

void PopupWindowTouchEventsHandler::onWidgetDestroyed()
{
    finalize();
}

} // namespace text_message_editor_view_impl
