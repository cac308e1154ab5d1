/*
 * Turns touch gestures into the mouse and menu events that ordinary widgets understand.
 * eventFilter() keeps the shown top-level windows in m_windows and grabs both gestures on them,
 * claims those gestures for them at GestureOverride, and at Gesture passes finished ones to
 * sendMouseEvent(), which finds the widget under the finger. The grabs are renewed whenever a
 * touch ends or is cancelled. Taps and holds that reach a receiver not in the list are swallowed
 * without effect.
 */
#include "widgets/base/GestureInterceptor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

GestureInterceptor *GestureInterceptor::globalInstance()
{
    // Lives until the process ends, as the shell expects.
    static GestureInterceptor *instance = new GestureInterceptor;
    return instance;
}

void GestureInterceptor::regrabGesture(QWidget *widget, Qt::GestureType type)
{
    widget->ungrabGesture(type);
    widget->grabGesture(type, Qt::DontStartGestureOnChildren);
}

namespace {

QWidget *widgetUnder(QWidget *window, const QPointF &position, QPoint *global)
{
    *global = window->mapToGlobal(position).toPoint();
    return QApplication::widgetAt(*global);
}

} // namespace

void GestureInterceptor::sendMouseEvent(QWidget *window, QTapGesture *gesture)
{
    QPoint global;
    QWidget *target = widgetUnder(window, gesture->position(), &global);
    // Null when no widget of this application lies under the finger; the tap is then dropped.
    if (!target)
        return;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    target->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target, &release);
}

void GestureInterceptor::sendMouseEvent(QWidget *window, QTapAndHoldGesture *gesture)
{
    QPoint global;
    QWidget *target = widgetUnder(window, gesture->position(), &global);
    if (!target)
        return;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, target->mapFromGlobal(global), global, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &menu);
}

bool GestureInterceptor::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Show:
        // Show may come again for a window already listed, so the list is checked first.
        if (widget && widget->isWindow() && !m_windows.contains(widget)) {
            m_windows.append(widget);
            regrabGesture(widget, Qt::TapGesture);
            regrabGesture(widget, Qt::TapAndHoldGesture);
        }
        return false;
    case QEvent::Hide:
        if (widget && widget->isWindow() && m_windows.contains(widget)) {
            widget->ungrabGesture(Qt::TapGesture);
            widget->ungrabGesture(Qt::TapAndHoldGesture);
            // Once off the list, the window has no gesture claimed or acted on until its next
            // Show.
            m_windows.removeAll(widget);
        }
        return false;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        for (QWidget *w : std::as_const(m_windows)) {
            regrabGesture(w, Qt::TapGesture);
            regrabGesture(w, Qt::TapAndHoldGesture);
        }
        return false;
    case QEvent::GestureOverride: {
        auto *ge = static_cast<QGestureEvent *>(event);
        // Nothing counts as claimed until a gesture is accepted below.
        ge->setAccepted(false);
        QGesture *tap = ge->gesture(Qt::TapGesture);
        QGesture *hold = ge->gesture(Qt::TapAndHoldGesture);
        const bool known = widget && m_windows.contains(widget);
        if (tap) {
            if (known) {
                ge->accept(tap);
                if (hold)
                    ge->accept(hold);
            }
        } else if (hold && known) {
            ge->accept(hold);
        }
        // A tap or hold stops here for any receiver, accepted or not; events with other gestures
        // go on.
        return tap || hold;
    }
    case QEvent::Gesture: {
        auto *ge = static_cast<QGestureEvent *>(event);
        ge->setAccepted(false);
        const bool known = widget && m_windows.contains(widget);
        auto *tap = static_cast<QTapGesture *>(ge->gesture(Qt::TapGesture));
        auto *hold = static_cast<QTapAndHoldGesture *>(ge->gesture(Qt::TapAndHoldGesture));
        if (tap) {
            if (!known)
                return true;
            // A tap can also arrive as started or cancelled: it is accepted in any state, but only
            // the finished one clicks.
            if (tap->state() == Qt::GestureFinished)
                sendMouseEvent(widget, tap);
            // Once the tap is accepted, this policy cancels the other gestures in the same
            // context.
            tap->setGestureCancelPolicy(QGesture::CancelAllInContext);
            ge->accept(tap);
        }
        if (hold && known) {
            if (hold->state() == Qt::GestureFinished) {
                // The tap grab is renewed before the menu request, whose handler may run its own
                // event loop until the menu closes.
                regrabGesture(widget, Qt::TapGesture);
                sendMouseEvent(widget, hold);
            }
            hold->setGestureCancelPolicy(QGesture::CancelAllInContext);
            ge->accept(hold);
        }
        return tap || hold;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A widget that takes text input gets no Back key while the input panel is hidden: the key
        // is filtered out and left unaccepted. With the panel showing, or for other widgets, it
        // passes on.
        if (key->key() == Qt::Key_Back && widget && widget->inputMethodQuery(Qt::ImEnabled).toBool()
            && !QGuiApplication::inputMethod()->isVisible()) {
            event->setAccepted(false);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
