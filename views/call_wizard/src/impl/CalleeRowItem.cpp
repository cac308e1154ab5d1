/*
 * Holds the ids of one row and builds the row's widget late, on entering the viewport, so long
 * lists stay cheap.
 */
#include "impl/CalleeRowItem.h"

#include "impl/CalleeRowWidget.h"
#include "impl/CalleesPileWidget.h"

namespace call_wizard_impl {

CalleeRowItem::CalleeRowItem(qint64 roomId, const QList<qint64> &userIds, ViewContext *viewContext,
                             CalleesPileWidget *pile)
    : PileWidgetItem(pile)
    , m_roomId(roomId)
    , m_userIds(userIds)
    , m_viewContext(viewContext)
    , m_pile(pile)
{
}

void CalleeRowItem::onViewportEnter()
{
    // An existing widget is kept, so repeated calls build nothing twice.
    if (!widget())
        setWidget(new CalleeRowWidget(m_roomId, m_userIds, m_viewContext, m_pile));
}

} // namespace call_wizard_impl
