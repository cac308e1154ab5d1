/*
 * Lays out a tree of schedule widgets by hand. Invalidation climbs from a widget through its
 * schedule parents, dropping cached hints, and posts one LayoutRequest at the top. When that event
 * arrives, the top runs doLayout(), where subclasses place their children through setLayoutGeo(),
 * which in turn lays out those that are dirty or resized.
 */
#include "impl/ScheduleBaseWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>

namespace meetings_view_impl {

namespace {

ScheduleBaseWidget *scheduleParent(QWidget *widget)
{
    return dynamic_cast<ScheduleBaseWidget *>(widget->parentWidget());
}

void markDirtyBelow(ScheduleBaseWidget *widget)
{
    widget->setLayoutDirty();
    for (QObject *child : widget->children()) {
        if (auto *schedule = dynamic_cast<ScheduleBaseWidget *>(child))
            markDirtyBelow(schedule);
    }
}

} // namespace

ScheduleBaseWidget::ScheduleBaseWidget(QWidget *parent)
    : QWidget(parent)
{
}

QSize ScheduleBaseWidget::sizeHint() const
{
    // QSize(0, 0) marks a hint not yet computed, so a hint that really is 0 by 0 is calculated
    // again on the next call.
    if (m_sizeHint == QSize(0, 0))
        m_sizeHint = calculateSizeHint();
    return m_sizeHint;
}

QSize ScheduleBaseWidget::minimumSizeHint() const
{
    if (m_minimumSizeHint == QSize(0, 0))
        m_minimumSizeHint = calculateMinSizeHint();
    return m_minimumSizeHint;
}

QSize ScheduleBaseWidget::calculateSizeHint() const
{
    return QSize(0, 0);
}

QSize ScheduleBaseWidget::calculateMinSizeHint() const
{
    return QSize(0, 0);
}

void ScheduleBaseWidget::doLayout()
{
}

void ScheduleBaseWidget::setLayoutGeo(const QRect &rect)
{
    const bool sizeKept = rect.size() == m_layoutGeo.size() && !m_layoutGeo.isNull();
    // Decided before the fields below are overwritten. With a request already posted, the layout
    // is left to that event.
    const bool layoutNow = !m_isLayoutRequestPosted && (m_isLayoutDirty || !sizeKept);
    // Stored before setGeometry(), so that the resize event finds geometry and record equal and
    // does not lay out a second time.
    m_layoutGeo = rect;
    m_isLayoutDirty = false;
    setGeometry(rect);
    if (layoutNow)
        doLayout();
}

void ScheduleBaseWidget::resizeByLayout(const QSize &size)
{
    m_layoutGeo = QRect(pos(), size);
    m_isLayoutDirty = false;
    resize(size);
}

void ScheduleBaseWidget::setLayoutDirty()
{
    m_layoutGeo = QRect();
    m_sizeHint = QSize(0, 0);
    m_minimumSizeHint = QSize(0, 0);
    m_isLayoutDirty = true;
}

void ScheduleBaseWidget::invalidateLayout()
{
    ScheduleBaseWidget *widget = this;
    widget->setLayoutDirty();
    // The climb ends at the first parent that is not a schedule widget; a plain QWidget in between
    // would cut the chain.
    while (ScheduleBaseWidget *parent = scheduleParent(widget)) {
        parent->setLayoutDirty();
        widget = parent;
    }
    widget->postLayoutRequest();
}

void ScheduleBaseWidget::fullRelayout()
{
    ScheduleBaseWidget *topWidget = top();
    markDirtyBelow(topWidget);
    topWidget->postLayoutRequest();
}

ScheduleBaseWidget *ScheduleBaseWidget::top()
{
    ScheduleBaseWidget *widget = this;
    while (ScheduleBaseWidget *parent = scheduleParent(widget))
        widget = parent;
    return widget;
}

void ScheduleBaseWidget::postLayoutRequest()
{
    // Several invalidations before the event is delivered share one request.
    if (m_isLayoutRequestPosted)
        return;
    m_isLayoutRequestPosted = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool ScheduleBaseWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        event->accept();
        if (scheduleParent(this)) {
            m_isLayoutRequestPosted = false;
            invalidateLayout();
        } else {
            // Cleared before doLayout(), so that an invalidation made during the layout can post a
            // new request.
            m_isLayoutRequestPosted = false;
            m_isLayoutDirty = false;
            doLayout();
        }
        return true;
    case QEvent::Resize:
        event->accept();
        // A size set from outside differs from the recorded one and starts a layout; one set by
        // the layout itself passes by.
        if (geometry() != m_layoutGeo || m_isLayoutDirty)
            setLayoutGeo(geometry());
        resizeEvent(static_cast<QResizeEvent *>(event));
        return true;
    default:
        return QWidget::event(event);
    }
}

} // namespace meetings_view_impl
