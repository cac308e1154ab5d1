/*
 * Gives each entry of the room list its height and builds its widget when the entry comes into
 * view. The base class holds the common path: entering the viewport calls the subclass's
 * createWidgetInstance() and shows the result at the item's current geometry, while leaving the
 * viewport or hiding the entry deletes it. Subclasses supply the widget and the height, and
 * section headers also shift their geometry to leave a gap above.
 */
#include "impl/item_list_widget/RoomsPileWidgetItems.h"

#include "dpi/DpiInfo.h"
#include "impl/CompactRoomItemWidget.h"
#include "impl/RoomItemWidget.h"
#include "impl/item_list_widget/RoomSectionItemWidget.h"
#include "impl/item_list_widget/RoomsPileWidget.h"

#include <QCoreApplication>
#include <QEvent>

namespace navigation_pane_impl {

RoomsPileWidgetItemBase::RoomsPileWidgetItemBase(RoomsPileWidget *roomsPileWidget)
    : PileWidgetItem(roomsPileWidget)
{
}

RoomsPileWidget *RoomsPileWidgetItemBase::roomsPileWidget() const
{
    // The constructor takes a RoomsPileWidget, so the downcast holds.
    return static_cast<RoomsPileWidget *>(pileWidget());
}

int RoomsPileWidgetItemBase::heightForWidth(int) const
{
    return m_isHidden ? 0 : fixedItemHeight();
}

void RoomsPileWidgetItemBase::onViewportEnter()
{
    // Without the second test, entering twice in a row would build another widget for the same
    // entry.
    if (m_isHidden || widget())
        return;
    QWidget *created = createWidgetInstance();
    setWidget(created);
    created->setGeometry(widgetGeometryInViewport());
    created->show();
}

void RoomsPileWidgetItemBase::onViewportLeave()
{
    delete widget();
}

void RoomsPileWidgetItemBase::setWidgetGeometryInViewport(const QRect &rect)
{
    PileWidgetItem::setWidgetGeometryInViewport(rect);
    pileWidget()->viewport()->update();
}

void RoomsPileWidgetItemBase::setHidden(bool hidden)
{
    if (m_isHidden == hidden)
        return;
    m_isHidden = hidden;
    if (hidden)
        delete widget();
    QWidget *viewport = pileWidget()->viewport();
    // Posted rather than sent, so the layout runs after the caller has finished changing items.
    QCoreApplication::postEvent(viewport, new QEvent(QEvent::LayoutRequest));
    viewport->update();
}

RoomItem::RoomItem(qint64 roomId, RoomsPileWidget *roomsPileWidget)
    : RoomsPileWidgetItemBase(roomsPileWidget)
    , m_roomId(roomId)
{
}

QWidget *RoomItem::createWidgetInstance()
{
    RoomsPileWidget *list = roomsPileWidget();
    return new RoomItemWidget(m_roomId, list->viewContext(), list->viewport());
}

int RoomItem::fixedItemHeight() const
{
    return DpiInfo(pileWidget()).dipToLogicalY(64);
}

QWidget *CompactRoomItem::createWidgetInstance()
{
    RoomsPileWidget *list = roomsPileWidget();
    return new CompactRoomItemWidget(roomId(), list->viewContext(), list->viewport());
}

int CompactRoomItem::fixedItemHeight() const
{
    return DpiInfo(pileWidget()).dipToLogicalY(32);
}

RoomSectionItem::RoomSectionItem(RoomSection section, RoomsPileWidget *roomsPileWidget)
    : RoomsPileWidgetItemBase(roomsPileWidget)
    , m_section(section)
    , m_title(section.displayName())
{
}

bool RoomSectionItem::isFirstItem() const
{
    const PileWidget *list = pileWidget();
    return list->itemCount() > 0 && list->itemAt(0) == this;
}

QWidget *RoomSectionItem::createWidgetInstance()
{
    RoomsPileWidget *list = roomsPileWidget();
    return new RoomSectionItemWidget(m_section, m_title, list);
}

int RoomSectionItem::fixedItemHeight() const
{
    // At one pixel per dip the first header is 28 high and a later one 36, the extra 8 being the
    // gap above it.
    return DpiInfo(pileWidget()).dipToLogicalY(isFirstItem() ? 28 : 28 + spacingBetweenSectionsInDip());
}

void RoomSectionItem::setWidgetGeometryInViewport(const QRect &rect)
{
    QRect adjusted = rect;
    // Moving the top leaves the bottom edge in place: a later header given top 100 and height 36
    // gets its widget at 108 with height 28.
    if (!isFirstItem())
        adjusted.setTop(rect.top() + DpiInfo(pileWidget()).dipToLogicalY(spacingBetweenSectionsInDip()));
    RoomsPileWidgetItemBase::setWidgetGeometryInViewport(adjusted);
}

} // namespace navigation_pane_impl
