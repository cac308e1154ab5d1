/*
 * Builds one callee widget per id, in the order given, with equal gaps between them.
 */
#include "impl/CalleeRowWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/CalleeWidget.h"
#include "impl/CalleesPileWidget.h"

#include <QHBoxLayout>

namespace call_wizard_impl {

CalleeRowWidget::CalleeRowWidget(qint64 roomId, const QList<qint64> &userIds, ViewContext *viewContext,
                                 CalleesPileWidget *pile)
    : QWidget(pile->viewport())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(10));
    // Each callee gets the pile for the shared selection and search phrase, but this row as its
    // parent, which deletes it.
    for (const qint64 userId : userIds)
        layout->addWidget(new CalleeWidget(userId, roomId, viewContext, pile, this));
}

} // namespace call_wizard_impl
