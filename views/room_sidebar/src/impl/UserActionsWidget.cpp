/*
 * Fills a column with one clickable row per action. The constructor first collects the actions in
 * display order, leaving out those that do not apply, and then wraps each in an ActionWidget.
 */
#include "impl/UserActionsWidget.h"

#include "CallAction.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "SendNudgeAction.h"
#include "UserAccountSettingsContextMenuAction.h"
#include "UserActions.h"
#include "ViewContext.h"
#include "widgets/mmenu/ActionWidget.h"

#include <QDebug>
#include <QVBoxLayout>

namespace room_sidebar_impl {

UserActionsWidget::UserActionsWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    const Room room = viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        // Returning before the layout is made leaves no rows, so rows() gives an empty list.
        return;
    }
    UserActions *userActions = UserActions::instance(userId, viewContext);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // Plain pixels, as the rows of the side bar have always had.
    layout->setContentsMargins(0, 15, 0, 15);
    QList<QAction *> actions;
    // The instance may be null; then only the profile row is missing.
    if (userActions)
        actions.append(userActions->openUserProfileAction());
    // The actions created here are children of this widget and go away with it, while the profile
    // action comes from the UserActions object.
    actions.append(new UserAccountSettingsContextMenuAction(userId, viewContext, this));
    if (room.roomType() == RoomType::Private)
        actions.append(new CallAction(roomId, viewContext, this));
    actions.append(new SendNudgeAction(userId, roomId, viewContext, this));
    for (QAction *action : std::as_const(actions))
        layout->addWidget(new ActionWidget(action, this));
}

QList<ActionWidget *> UserActionsWidget::rows() const
{
    return findChildren<ActionWidget *>(Qt::FindDirectChildrenOnly);
}

} // namespace room_sidebar_impl
