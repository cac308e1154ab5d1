/*
 * Leads to people first and to a chat only afterwards: triggering the action creates no room, it
 * opens FindPeopleDialog, whose actions for each user do the rest.
 */
#include "impl/CreatePrivateChatAction.h"

#include "impl/FindPeopleDialog.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace private_chat_actions_impl {

CreatePrivateChatAction::CreatePrivateChatAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Resources::global()->findPeopleIcon, Msg::createPrivateChat(), viewContext, parent)
{
    // No partner is chosen yet, so -1 goes where GoToPrivateChatAction passes a user id.
    setPermissionWatcher(new CreatePrivateRoomPermissionWatcher(-1, viewContext->model()->myUserId(),
                                                                viewContext->model()->engine(), this));
}

void CreatePrivateChatAction::onTriggered()
{
    FindPeopleDialog::popup(viewContext());
}

} // namespace private_chat_actions_impl
