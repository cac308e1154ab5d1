/*
 * Turns a widget's mouse events into two flags and calls back when either changes. The event
 * filter hands each new state to setState, which stores both flags before the call, so the
 * callback can read them.
 */
#include "widgets/common/impl/PointerStateWatcher.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mscroll_bar_impl {

PointerStateWatcher::PointerStateWatcher(QWidget *target, std::function<void()> onChanged)
    : QObject(target)
    , m_target(target)
    , m_onChanged(std::move(onChanged))
{
    target->installEventFilter(this);
}

bool PointerStateWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::Enter: setState(true, m_isLeftPressed); break;
    case QEvent::Leave: setState(false, m_isLeftPressed); break;
    // Qt sends a double click in place of the second press, so it counts as a press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            setState(m_isMouseOver, true);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The button may be let go outside after a drag: on a widget 8 wide, x = 8 is outside,
            // as rect() covers 0 to 7.
            const bool inside = m_target->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
            setState(inside, false);
        }
        break;
    case QEvent::Hide: setState(false, false); break;
    default: break;
    }
    return false;
}

void PointerStateWatcher::setState(bool over, bool leftPressed)
{
    if (over == m_isMouseOver && leftPressed == m_isLeftPressed)
        return;
    m_isMouseOver = over;
    m_isLeftPressed = leftPressed;
    m_onChanged();
}

} // namespace mscroll_bar_impl
