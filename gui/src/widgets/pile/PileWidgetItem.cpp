/*
 * Gives an entry of the pile its geometry and manages its widget's life. Positions are kept in
 * pile coordinates and turned into viewport coordinates by subtracting the pile's vertical offset.
 * The widget may be absent at any time, so the height last measured stands in for it.
 */
#include "widgets/pile/PileWidgetItem.h"

#include "widgets/pile/PileWidget.h"

#include <algorithm>

PileWidgetItem::PileWidgetItem(PileWidget *pile)
    : m_pile(pile)
    , m_widgetGeometry(0, 0, pile->viewport()->contentsRect().width(), 0)
{
}

// The widget may already be gone, for instance destroyed with the viewport; the QPointer is then
// null and the delete does nothing.
PileWidgetItem::~PileWidgetItem()
{
    delete m_widget.data();
}

int PileWidgetItem::heightForWidth(int width) const
{
    QWidget *w = m_widget;
    // Without a widget the last measurement is the estimate, 128 until the first one.
    if (!w)
        return m_lastMeasuredHeight;
    int h = -1;
    if (w->hasHeightForWidth())
        h = w->heightForWidth(width);
    if (h == -1)
        h = w->sizeHint().height();
    // A hint of -1 becomes 0. The minimum is applied last and so wins over the maximum: hint 20,
    // maximum 25, minimum 30 gives 30.
    h = std::max(h, 0);
    h = std::min(h, w->maximumHeight());
    h = std::max(h, w->minimumHeight());
    m_lastMeasuredHeight = h;
    return h;
}

void PileWidgetItem::onViewportEnter()
{
}

void PileWidgetItem::onViewportLeave()
{
    // Deleting clears the QPointer, so from here on heightForWidth answers from the cached height.
    if (!m_widget.isNull())
        delete m_widget.data();
}

void PileWidgetItem::setWidgetGeometryInViewport(const QRect &rect)
{
    m_widgetGeometry = rect;
    if (m_widget)
        m_widget->setGeometry(rect);
}

QRect PileWidgetItem::widgetGeometryInViewport() const
{
    // Passes skip widgetless items whose place did not change; derive their rectangle.
    if (m_widget)
        return m_widgetGeometry;
    // With a top of 900 and a pile offset of 750 the rectangle starts at y 150.
    const QRect item = itemGeometry();
    return QRect(item.left(), item.top() - m_pile->verticalOffset(), item.width(), item.height());
}

QRect PileWidgetItem::itemGeometry() const
{
    const QWidget *viewport = m_pile->viewport();
    const QMargins m = viewport->contentsMargins();
    return QRect(m.left(), m_top, std::max(0, viewport->width() - m.left() - m.right()), m_height);
}

bool PileWidgetItem::isInViewport() const
{
    QRect r = itemGeometry().translated(0, -m_pile->verticalOffset());
    // Counted as one pixel high, an empty item lying exactly on the viewport's top edge is still
    // in view.
    if (r.height() == 0)
        r.setHeight(1);
    return r.intersects(QRect(0, 0, m_pile->viewport()->width(), m_pile->viewport()->height()));
}

int PileWidgetItem::itemIndex() const
{
    return m_pile->itemIndex(this);
}
