/*
 * Puts the push notification options into the administrators' actions and opens one of two dialogs
 * when triggered. The choice is made on each trigger from the server info the network holds at
 * that moment, not when the action is built. Both dialogs get the same view context and are opened
 * through their static popup, so the action keeps no pointer to them.
 */
#include "impl/PushNotificationOptionsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/PushNotificationOptionsDialog.h"
#include "impl/PushNotificationOptionsDialogNew.h"

#include "Network.h"
#include "ServerInfo.h"
#include "core/NetworkMessageType.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

namespace csp = client_server_protocol;

PushNotificationOptionsAction::PushNotificationOptionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::pushNotification(), Msg::pushNotifications(), viewContext, parent)
{
    setObjectName(QStringLiteral("pushNotificationOptionsAction"));
    // Ties the action to active administrators; without this call it would lack that restriction.
    grantToActiveAdministrators(this);
}

void PushNotificationOptionsAction::onTriggered()
{
    // Servers that list 407 in their handshake know the per-platform options.
    if (viewContext()->network()->serverInfo().isNetworkMessageTypeSupportedByServer(
            csp::NetworkMessageType(csp::NetworkMessageType::RoomPictureRequest)))
        PushNotificationOptionsDialogNew::popup(viewContext());
    else
        PushNotificationOptionsDialog::popup(viewContext());
}

} // namespace admin_actions_impl
