/*
 * Reduces the target's events to three pieces of state, pointer over target, held buttons and
 * background colour, and emits signals as the first two change or the pointer moves. eventFilter()
 * is the entry: moves go to the over-target check, presses and releases to handlePressRelease(),
 * and Paint draws the highlight. A border crossing found by a move becomes a hover event fed back
 * through eventFilter(), so handleHoverEnterLeave() is the only place that changes the over-target
 * state. Signals carry a snapshot taken after the state was updated.
 */
#include "widgets/base/MouseClickWatcher.h"

#include "color/ColorUtil.h"
#include "palette/MPalette.h"
#include "widgets/base/impl/MouseClickWatcherQtEventsInterpreter.h"

#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QWidget>

#include <cmath>

namespace {

QPoint roundedPoint(const QPointF &p)
{
    return QPoint(static_cast<int>(std::round(p.x())), static_cast<int>(std::round(p.y())));
}

} // namespace

MouseClickWatcher::MouseClickWatcher(QWidget *target)
    : QObject(target)
    , m_target(target)
{
    m_target->setAttribute(Qt::WA_Hover, true);
    m_target->installEventFilter(this);
}

MouseClickWatcher::~MouseClickWatcher()
{
    m_target->setAttribute(Qt::WA_Hover, false);
    m_target->setCursor(Qt::ArrowCursor);
    m_target->removeEventFilter(this);
}

void MouseClickWatcher::setMouseOverTargetCursor(const QCursor &cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (m_isMouseOverTarget)
        m_target->setCursor(m_cursor);
}

void MouseClickWatcher::setTargetBackgroundHighlightOnMouseHoverEnabled(bool enabled)
{
    if (m_highlightOnHover == enabled)
        return;
    m_highlightOnHover = enabled;
    m_target->update();
}

void MouseClickWatcher::setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(bool enabled)
{
    if (m_highlightOnPress == enabled)
        return;
    m_highlightOnPress = enabled;
    m_target->update();
}

void MouseClickWatcher::setSignalsPropagationEnabled(bool enabled)
{
    if (enabled) {
        if (!m_interpreter)
            m_interpreter = new ombrix_widgets_base_impl::MouseClickWatcherQtEventsInterpreter(this);
    } else if (m_interpreter) {
        // Deferred, so that a call made from one of the interpreter's own handlers can still
        // return into it.
        m_interpreter->deleteLater();
        m_interpreter = nullptr;
    }
}

MouseClickWatcherEvent MouseClickWatcher::snapshot(const QPointF &local, const QPointF &global) const
{
    return MouseClickWatcherEvent(m_isMouseOverTarget, m_buttons, roundedPoint(local), roundedPoint(global));
}

void MouseClickWatcher::updateBackgroundColor()
{
    QColor color(Qt::transparent);
    if (m_target->isEnabled()) {
        // Hover and press each add this overlay, with alpha 16 of 255, so both together lay it on
        // twice.
        const QColor overlay = MPalette::instance(this)->isDark() ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
        if (m_isMouseOverTarget && m_highlightOnHover)
            color = ColorUtil::combineColors(QList<QColor>{color, overlay});
        if (isLeftMouseButtonPressed() && m_highlightOnPress)
            color = ColorUtil::combineColors(QList<QColor>{color, overlay});
    }
    if (color != m_bgColor) {
        m_bgColor = color;
        m_target->update();
    }
}

bool MouseClickWatcher::checkMouseOverTarget(const QPointF &globalPos)
{
    const QPoint local = roundedPoint(m_target->mapFromGlobal(globalPos));
    // The visible region lies inside the rectangle and costs a walk over the siblings.
    const bool inside = m_target->rect().contains(local) && m_target->visibleRegion().contains(local);
    if (inside == m_isMouseOverTarget)
        return false;
    QHoverEvent hover(inside ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(local), globalPos, QPointF(local),
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    // Called directly, not sent, so the target itself never receives this made-up event.
    eventFilter(m_target, &hover);
    return true;
}

bool MouseClickWatcher::handleHoverEnterLeave(QEvent *event)
{
    auto *hover = static_cast<QHoverEvent *>(event);
    const bool over = event->type() == QEvent::HoverEnter;
    // A move may already have set the state; the late enter or leave is then consumed without
    // signals.
    if (over == m_isMouseOverTarget)
        return true;
    m_isMouseOverTarget = over;
    if (over || isLeftMouseButtonPressed())
        m_target->setCursor(m_cursor);
    else
        m_target->setCursor(Qt::ArrowCursor);
    updateBackgroundColor();
    const MouseClickWatcherEvent e = snapshot(hover->position(), hover->globalPosition());
    emit mousePositionChanged(e);
    emit mouseOverTargetEnteredOrLeaved(e);
    return true;
}

bool MouseClickWatcher::handlePressRelease(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->source() == Qt::MouseEventSynthesizedByQt)
        return true;
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    const Qt::MouseButtons old = m_buttons;
    m_buttons = mouse->buttons() & (Qt::LeftButton | Qt::RightButton);
    const MouseClickWatcherEvent e = snapshot(mouse->position(), mouse->globalPosition());
    // A release whose press was not seen changes nothing here and so gives no click.
    const bool leftChanged = old.testFlag(Qt::LeftButton) != m_buttons.testFlag(Qt::LeftButton);
    const bool rightChanged = old.testFlag(Qt::RightButton) != m_buttons.testFlag(Qt::RightButton);
    if (leftChanged)
        emit mouseLeftButtonPressedChanged(e);
    if (rightChanged)
        emit mouseRightButtonPressedChanged(e);
    updateBackgroundColor();
    // The held-button signals above are sent even outside the target; a click needs the pointer
    // over it.
    if (!m_isMouseOverTarget)
        return true;
    if (mouse->button() == Qt::LeftButton && leftChanged) {
        const bool nowHeld = m_buttons.testFlag(Qt::LeftButton);
        // With click-on-press off, the press has nowHeld true and is skipped, and the release
        // clicks.
        if (m_leftClickOnPress ? nowHeld : !nowHeld)
            emit mouseLeftButtonClicked(e);
    } else if (mouse->button() == Qt::RightButton && rightChanged) {
        const bool nowHeld = m_buttons.testFlag(Qt::RightButton);
        if (m_rightClickOnPress ? nowHeld : !nowHeld)
            emit mouseRightButtonClicked(e);
    }
    return true;
}

bool MouseClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    // The dynamic type is recorded once the target is visible. During destruction it falls back to
    // a base class, and as this child object outlives the derived destructors, the filter can
    // still be called then; such events are swallowed.
    if (!m_targetType) {
        if (!m_target->isVisible())
            return false;
        m_targetType = &typeid(*m_target);
    } else if (typeid(*m_target) != *m_targetType) {
        return true;
    }

    switch (event->type()) {
    case QEvent::EnabledChange:
        updateBackgroundColor();
        return false;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        return handleHoverEnterLeave(event);
    case QEvent::HoverMove:
    case QEvent::MouseMove: {
        auto *pointer = static_cast<QSinglePointEvent *>(event);
        // The crossing has already emitted the position, so returning here avoids a second signal.
        if (checkMouseOverTarget(pointer->globalPosition()))
            return true;
        const bool hoverMove = event->type() == QEvent::HoverMove;
        // One motion can arrive as both a hover and a mouse move. Hover moves count over the
        // target, mouse moves outside it, as in a drag.
        if (m_isMouseOverTarget == hoverMove)
            emit mousePositionChanged(snapshot(pointer->position(), pointer->globalPosition()));
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
        // The target can slide from under a still pointer; while a button is held the check is
        // left out.
        if (!m_buttons)
            checkMouseOverTarget(QCursor::pos());
        return false;
    default:
        break;
    }

    // A disabled target still has its hover tracked above, but gets no highlight and reports no
    // presses.
    if (!m_target->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // The fill comes before the target's own painting and so lies behind it; the painter ends
        // with this block, before the target opens its own.
        if (m_highlightOnHover || m_highlightOnPress) {
            QPainter painter(m_target);
            painter.fillRect(m_target->rect(), m_bgColor);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return handlePressRelease(event);
    default:
        return false;
    }
}
