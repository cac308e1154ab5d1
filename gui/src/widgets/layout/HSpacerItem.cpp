/*
 * Computes the gap's size on demand from the item that follows it in the row, and has the layout
 * invalidated when that item's widget is shown or hidden.
 */
#include "widgets/layout/HSpacerItem.h"

#include "misc/EventWatcher.h"

#include <QHBoxLayout>
#include <QWidget>

HSpacerItem::HSpacerItem(int width, QHBoxLayout *layout)
    : QSpacerItem(width, 1, QSizePolicy::Maximum, QSizePolicy::Minimum)
    , m_width(width)
    , m_layout(layout)
{
}

bool HSpacerItem::isSpacingRequired() const
{
    if (!m_layout)
        return false;
    const int next = m_layout->indexOf(const_cast<HSpacerItem *>(this)) + 1;
    if (next >= m_layout->count())
        return true;
    QLayoutItem *item = m_layout->itemAt(next);
    if (!item) {
        qCritical("nullptr encountered");
        return false;
    }
    QWidget *widget = item->widget();
    if (!widget)
        return true;
    if (!m_visibilityWatcher) {
        auto *watcher = new EventWatcher(widget, {QEvent::Show, QEvent::Hide}, widget);
        // Layouts cache item sizes, so a visibility change must invalidate them. With m_layout as
        // context object the connection ends when the layout is destroyed.
        QObject::connect(watcher, &EventWatcher::eventReceived, m_layout, [layout = m_layout] { layout->invalidate(); });
        m_visibilityWatcher = watcher;
    }
    // isHidden() stays false for widgets merely waiting for their window to be shown, so the gap
    // is already counted then.
    return !widget->isHidden();
}

QSize HSpacerItem::sizeHint() const
{
    return isSpacingRequired() ? QSize(m_width, 1) : QSize(0, 0);
}
