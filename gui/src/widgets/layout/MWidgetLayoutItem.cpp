/*
 * Wraps a widget so that a layout sees it enlarged by margins, while an offset shifts only where
 * it finally appears. Size queries add the margins to the base item's answer, and setGeometry()
 * removes them again before placing the widget. The offset takes no part in any size, so changing
 * it does not alter the space reserved.
 */
#include "widgets/layout/MWidgetLayoutItem.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {

int bounded(int value)
{
    return std::clamp(value, 0, QLAYOUTSIZE_MAX);
}

} // namespace

MWidgetLayoutItem::MWidgetLayoutItem(QWidget *widget, const QMargins &margins, const QPoint &offset,
                                     Qt::Alignment alignment)
    : QWidgetItemV2(widget)
    , m_margins(margins)
    , m_offset(offset)
{
    setAlignment(alignment);
}

MWidgetLayoutItem::MWidgetLayoutItem(QWidget *widget, Qt::Alignment alignment)
    : MWidgetLayoutItem(widget, QMargins(), QPoint(), alignment)
{
}

MWidgetLayoutItem *MWidgetLayoutItem::addToLayout(QLayout *layout, QWidget *widget, const QMargins &margins,
                                                  const QPoint &offset, Qt::Alignment alignment)
{
    auto *item = new MWidgetLayoutItem(widget, margins, offset, alignment);
    // Adding a ready-made item does not reparent its widget as QLayout::addWidget() would, so it
    // is done here. A layout without a parent widget leaves the widget's parent unchanged.
    if (QWidget *parent = layout->parentWidget(); parent && widget->parentWidget() != parent)
        widget->setParent(parent);
    layout->addItem(item);
    // The pointer is returned for later margin or offset changes; the layout owns the item.
    return item;
}

void MWidgetLayoutItem::setMargins(QMargins margins)
{
    margins = QMargins(std::max(0, margins.left()), std::max(0, margins.top()), std::max(0, margins.right()),
                       std::max(0, margins.bottom()));
    if (margins == m_margins)
        return;
    m_margins = margins;
    invalidate();
    // Tells the layout holding the widget that its sizes have to be queried again.
    widget()->updateGeometry();
}

void MWidgetLayoutItem::setOffset(const QPoint &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    invalidate();
    widget()->updateGeometry();
}

QSize MWidgetLayoutItem::sizeHint() const
{
    const QSize s = QWidgetItemV2::sizeHint();
    // A hint of 80x20 with margins of 5 on each side becomes 90x30.
    return QSize(bounded(s.width() + m_margins.left() + m_margins.right()),
                 bounded(s.height() + m_margins.top() + m_margins.bottom()));
}

QSize MWidgetLayoutItem::minimumSize() const
{
    const QSize s = QWidgetItemV2::minimumSize();
    return QSize(std::max(0, s.width() + m_margins.left() + m_margins.right()),
                 std::max(0, s.height() + m_margins.top() + m_margins.bottom()));
}

QSize MWidgetLayoutItem::maximumSize() const
{
    const QSize s = QWidgetItemV2::maximumSize();
    // Capped so that adding margins to an unlimited widget does not exceed Qt's largest layout
    // size.
    return QSize(std::min(QLAYOUTSIZE_MAX, s.width() + m_margins.left() + m_margins.right()),
                 std::min(QLAYOUTSIZE_MAX, s.height() + m_margins.top() + m_margins.bottom()));
}

int MWidgetLayoutItem::heightForWidth(int width) const
{
    // For a width of 100 with side margins of 10 the widget is asked about 80, and the vertical
    // margins are added to its answer.
    const int inner = std::max(0, width - m_margins.left() - m_margins.right());
    return bounded(QWidgetItemV2::heightForWidth(inner) + m_margins.top() + m_margins.bottom());
}

int MWidgetLayoutItem::minimumHeightForWidth(int width) const
{
    const int inner = std::max(0, width - m_margins.left() - m_margins.right());
    return bounded(QWidgetItemV2::minimumHeightForWidth(inner) + m_margins.top() + m_margins.bottom());
}

QRect MWidgetLayoutItem::geometry() const
{
    QRect r = QWidgetItemV2::geometry().marginsAdded(m_margins);
    r.setWidth(std::max(0, r.width()));
    r.setHeight(std::max(0, r.height()));
    return r;
}

void MWidgetLayoutItem::setGeometry(const QRect &rect)
{
    QRect inner = rect.marginsRemoved(m_margins);
    // Margins larger than the rectangle would give a negative size, so it is cut to 0.
    inner.setWidth(std::max(0, inner.width()));
    inner.setHeight(std::max(0, inner.height()));
    QWidgetItemV2::setGeometry(inner);
    // The base call has just set an absolute position, so the offset does not accumulate over
    // repeated layout passes.
    if (!m_offset.isNull())
        widget()->move(widget()->pos() + m_offset);
}
