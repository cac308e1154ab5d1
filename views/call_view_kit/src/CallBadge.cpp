/*
 * Builds the implementation class behind the public type, so callers need not include it.
 */
#include "CallBadge.h"

#include "impl/call_badge/CallBadgeImpl.h"

#include <QWidget>

CallBadge *CallBadge::createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new call_view_kit_impl::CallBadgeImpl(userId, roomId, viewContext, parent);
}
