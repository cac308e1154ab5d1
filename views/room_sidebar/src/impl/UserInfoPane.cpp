/*
 * Stacks two independent widgets for the same user and room, both children of the pane.
 */
#include "impl/UserInfoPane.h"

#include "impl/UserActionsWidget.h"
#include "impl/UserSummaryWidget.h"

#include <QVBoxLayout>

namespace room_sidebar_impl {

UserInfoPane::UserInfoPane(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new UserSummaryWidget(userId, roomId, viewContext, this));
    layout->addWidget(new UserActionsWidget(userId, roomId, viewContext, this));
    // The stretch takes the spare height, so both widgets keep to the top.
    layout->addStretch(1);
}

} // namespace room_sidebar_impl
