/*
 * Turns mouse events on the message list's viewport into text selections and clicks. A press
 * stores the mapped starting position, moves with the left button held select from there to the
 * pointer, and a release at the same spot counts as a click. While the pointer is held beyond an
 * edge, a timer scrolls the list and extends the selection until the pointer returns or the button
 * is released. A press that hits no item leaves the stored position invalid, and then the whole
 * gesture neither selects nor clicks.
 */
#include "impl/text_message_stack_view/MouseEventsHandler.h"

#include "TextMessageWidget.h"
#include "impl/SelectionEngine.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "time_util/GreenTimer.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace text_message_pane_impl {

namespace {

QPoint roundedPosition(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return QPoint(int(std::round(p.x())), int(std::round(p.y())));
}

// True for events made from other input, such as touch. The handlers below decline them, so they
// pass on to the viewport.
bool isSynthesized(const QMouseEvent *event)
{
    return event->source() != Qt::MouseEventNotSynthesized;
}

// The distance beyond [0, extent) on one axis, bounded.
int autoScrollStep(int coordinate, int extent)
{
    // With an extent of 400, a coordinate of -30 gives -30, 430 gives 30, 5000 is cut to 1000, and
    // 0 to 400 give 0.
    if (coordinate < 0)
        return std::max(coordinate, -MouseEventsHandler::MaxAutoScrollStep);
    if (coordinate > extent)
        return std::min(coordinate - extent, MouseEventsHandler::MaxAutoScrollStep);
    return 0;
}

} // namespace

MouseEventsHandler::MouseEventsHandler(TextMessageStackView *view)
    : QObject(view)
    , m_view(view)
    , m_autoScrollTimer(new GreenTimer(this))
{
    m_autoScrollTimer->setInterval(AutoScrollIntervalMillis);
    connect(m_autoScrollTimer, &GreenTimer::timeout, this, &MouseEventsHandler::autoScroll);
    m_view->viewport()->installEventFilter(this);
}

MouseEventsHandler::~MouseEventsHandler()
{
    // A grab left in place would keep all mouse input going to the viewport after its handler is
    // gone.
    releaseMouse();
}

bool MouseEventsHandler::isAutoScrolling() const
{
    return m_autoScrollTimer->isActive();
}

bool MouseEventsHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return false;
    switch (event->type()) {
    // A second quick press comes as a press and then a double-click event; the handler
    // counts clicks itself, so only the press counts.
    case QEvent::MouseButtonPress:
        // Accepted is the starting state; a handler clears the flag to decline the event, and the
        // filter then returns false so that the viewport still gets it.
        event->setAccepted(true);
        mousePressEvent(static_cast<QMouseEvent *>(event));
        return event->isAccepted();
    case QEvent::MouseMove:
        event->setAccepted(true);
        mouseMoveEvent(static_cast<QMouseEvent *>(event));
        return event->isAccepted();
    case QEvent::MouseButtonRelease:
        event->setAccepted(true);
        mouseReleaseEvent(static_cast<QMouseEvent *>(event));
        return event->isAccepted();
    default:
        return false;
    }
}

// On failure out is left untouched. The stored offset is in content coordinates, so it changes
// with scrolling even for a pointer that stays still. Items that are not messages get text
// position 0.
bool MouseEventsHandler::mapMousePosition(const QPoint &viewportPos, MappedPosition *out) const
{
    const int index = m_view->itemIndexAtViewportCoord(viewportPos);
    if (index == -1)
        return false;
    QWidget *widget = m_view->itemAt(index)->widget();
    if (!widget) {
        qCritical("Item widget is Null");
        return false;
    }
    const QPoint widgetPos = widget->mapFrom(m_view->viewport(), viewportPos);
    int textPosition = 0;
    if (auto *messageWidget = qobject_cast<TextMessageWidget *>(widget))
        textPosition = messageWidget->textPositionAt(widgetPos, Qt::FuzzyHit);
    *out = MappedPosition(index, viewportPos + m_view->offset(), widgetPos, textPosition);
    return true;
}

QWidget *MouseEventsHandler::itemWidgetAtPos(const QPoint &viewportPos) const
{
    const int index = m_view->itemIndexAtViewportCoord(viewportPos);
    return index == -1 ? nullptr : m_view->itemAt(index)->widget();
}

void MouseEventsHandler::mousePressEvent(QMouseEvent *event)
{
    if (isSynthesized(event)) {
        event->setAccepted(false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_view->textMessagePaneImpl()->selectionEngine()->clearSelection();
    // Reset first, because a failed mapping writes nothing: a press that hits no item must not
    // leave the previous press as the start of a drag.
    m_pressPosition = MappedPosition();
    mapMousePosition(roundedPosition(event), &m_pressPosition);
}

void MouseEventsHandler::mouseMoveEvent(QMouseEvent *event)
{
    if (isSynthesized(event)) {
        event->setAccepted(false);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Keeps the moves coming when the pointer is dragged out of the viewport, which auto-scroll
    // depends on; the release handler undoes it.
    grabMouse();
    if (!m_pressPosition.isValid())
        return;
    const QPoint pos = roundedPosition(event);
    m_lastMousePos = pos;
    QWidget *viewport = m_view->viewport();
    if (viewport->rect().contains(pos)) {
        m_autoScrollTimer->stop();
        m_horizontalAutoScrollStep = 0;
        m_verticalAutoScrollStep = 0;
        MappedPosition current;
        if (mapMousePosition(pos, &current))
            setSelection(m_pressPosition, current);
        return;
    }
    m_horizontalAutoScrollStep = autoScrollStep(pos.x(), viewport->width());
    m_verticalAutoScrollStep = autoScrollStep(pos.y(), viewport->height());
    if (m_horizontalAutoScrollStep != 0 || m_verticalAutoScrollStep != 0) {
        if (!m_autoScrollTimer->isActive())
            m_autoScrollTimer->start();
    } else {
        m_autoScrollTimer->stop();
    }
}

void MouseEventsHandler::autoScroll()
{
    if (m_verticalAutoScrollStep == 0 && m_horizontalAutoScrollStep == 0)
        return;
    // At the end of the list nothing moves, but the timer keeps running, so scrolling resumes if
    // the pointer goes to the opposite edge.
    if ((m_verticalAutoScrollStep < 0 && m_view->verticalOffset() == 0)
        || (m_verticalAutoScrollStep > 0 && m_view->verticalOffset() == m_view->maxVerticalOffset()))
        return;
    m_view->scrollContentsBy(m_verticalAutoScrollStep);
    if (!m_pressPosition.isValid())
        return;
    const QWidget *viewport = m_view->viewport();
    // The last pointer position lies outside the viewport, so the nearest point inside takes its
    // place and the selection grows with what scrolls into view: y -30 counts as y 0.
    const QPoint pos(std::clamp(m_lastMousePos.x(), 0, std::max(0, viewport->width() - 1)),
                     std::clamp(m_lastMousePos.y(), 0, std::max(0, viewport->height() - 1)));
    MappedPosition current;
    if (mapMousePosition(pos, &current))
        setSelection(m_pressPosition, current);
}

void MouseEventsHandler::setSelection(MappedPosition a, MappedPosition b)
{
    // A drag backwards ends before its start. Pressing at text position 20 and moving back to 5 in
    // the same item gives start 5 and length 15.
    if (b.isBefore(a))
        std::swap(a, b);
    SelectionEngine *engine = m_view->textMessagePaneImpl()->selectionEngine();
    if (a.itemIndex() == b.itemIndex())
        engine->setSelection(a.itemIndex(), a.textPosition(), b.textPosition() - a.textPosition());
    else
        engine->setSelection(a.itemIndex(), a.textPosition(), b.itemIndex(), b.textPosition());
}

void MouseEventsHandler::mouseReleaseEvent(QMouseEvent *event)
{
    if (isSynthesized(event)) {
        event->setAccepted(false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    releaseMouse();
    m_autoScrollTimer->stop();
    m_horizontalAutoScrollStep = 0;
    m_verticalAutoScrollStep = 0;
    if (!m_pressPosition.isValid())
        return;
    MappedPosition release;
    // Only a release at the very spot of the press is a click. The content offset is compared too,
    // so scrolling in between also rules it out.
    if (!mapMousePosition(roundedPosition(event), &release) || release != m_pressPosition)
        return;
    // A click counts on only at the same position and within the system's double-click interval
    // after the previous one. The count runs 1, 2, 3, and a fourth quick click starts again at 1.
    if ((m_clickCount == 1 || m_clickCount == 2) && m_lastClickPosition == m_pressPosition
        && m_clickTimer.isValid() && m_clickTimer.elapsed() < QApplication::doubleClickInterval()) {
        ++m_clickCount;
    } else {
        m_clickCount = 1;
        m_lastClickPosition = m_pressPosition;
    }
    click();
    m_clickTimer.restart();
}

void MouseEventsHandler::click()
{
    const int index = m_lastClickPosition.itemIndex();
    if (index < 0 || index >= m_view->itemCount())
        return;
    // Clicks are delivered as they happen, so a triple click calls the single, double and triple
    // handlers in turn. Date bars fail the cast and ignore clicks.
    auto *messageWidget = qobject_cast<TextMessageWidget *>(m_view->itemAt(index)->widget());
    if (!messageWidget)
        return;
    const QPoint &pos = m_lastClickPosition.itemWidgetPos();
    switch (m_clickCount) {
    case 1:
        messageWidget->onSingleClick(pos);
        break;
    case 2:
        messageWidget->onDoubleClick(pos);
        break;
    case 3:
        messageWidget->onTripleClick(pos);
        break;
    default:
        break;
    }
}

void MouseEventsHandler::grabMouse()
{
    QWidget *viewport = m_view->viewport();
    if (QWidget::mouseGrabber() != viewport)
        viewport->grabMouse();
}

void MouseEventsHandler::releaseMouse()
{
    QWidget *viewport = m_view->viewport();
    if (QWidget::mouseGrabber() == viewport)
        viewport->releaseMouse();
}

} // namespace text_message_pane_impl
