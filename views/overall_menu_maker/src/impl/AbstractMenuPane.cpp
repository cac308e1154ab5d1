/*
 * Derives a pane's size from its direct child widgets and squares the first of them on the way.
 */
#include "impl/AbstractMenuPane.h"

#include "dpi/DpiInfo.h"

namespace overall_menu_maker_impl {

AbstractMenuPane::AbstractMenuPane(QWidget *parent)
    : QWidget(parent)
{
}

QSize AbstractMenuPane::sizeHint() const
{
    return minimumSizeHint();
}

QSize AbstractMenuPane::minimumSizeHint() const
{
    int width = DpiInfo(this).dipToLogicalX(140);
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children)
        width = std::max(width, child->minimumSizeHint().width());
    // Must precede the base call, which reads the layout's minimum. Child minimums of 90 and 180
    // against a floor of 140 give a 180 by 180 first child.
    if (!children.isEmpty())
        children.first()->setFixedSize(width, width);
    return QWidget::minimumSizeHint();
}

} // namespace overall_menu_maker_impl
