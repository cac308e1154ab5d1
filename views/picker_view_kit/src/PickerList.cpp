/*
 * Sizes a list of equally high rows from its item count, and gives a row its widget when the row
 * enters the viewport. Since the height is fixed, no row widget has to exist for the size to be
 * known.
 */
#include "PickerList.h"

#include "dpi/DpiInfo.h"

PickerList::PickerList(QWidget *parent)
    : PileWidget(parent)
{
}

QSize PickerList::sizeHint() const
{
    const DpiInfo dpiInfo(this);
    if (itemCount() == 0)
        return dpiInfo.dipToLogicalSize(64, 32);
    const QMargins viewportMargins = this->viewportMargins();
    const QMargins own = contentsMargins();
    const int width = dpiInfo.dipToLogicalX(240) + viewportMargins.left() + viewportMargins.right() + own.left() +
                      own.right();
    const int height = dpiInfo.dipToLogicalY(RowHeightInDip) * itemCount() + viewportMargins.top() +
                       viewportMargins.bottom() + own.top() + own.bottom();
    return QSize(width, height);
}

void PickerList::replaceItems(const QList<PileWidgetItem *> &items)
{
    clear();
    appendItems(items);
    // The size hint depends on the item count, so the surrounding layout has to ask again.
    updateGeometry();
}

PickerListItem::PickerListItem(PileWidget *pile)
    : PileWidgetItem(pile)
{
}

int PickerListItem::heightForWidth(int) const
{
    return DpiInfo(pileWidget()).dipToLogicalY(PickerList::RowHeightInDip);
}

void PickerListItem::onViewportEnter()
{
    // A row that enters again keeps its widget.
    if (!widget())
        setWidget(createWidget(pileWidget()->viewport()));
}
