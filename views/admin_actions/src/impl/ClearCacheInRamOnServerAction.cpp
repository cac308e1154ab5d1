/*
 * Sends the server a request to clear its storage cache when the action is triggered, and shows a
 * toast once a response arrives. The constructor grants the action to active administrators.
 */
#include "impl/ClearCacheInRamOnServerAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "diagnostics/ClearStorageCacheRequest.h"
#include "glyphs/Glyphs.h"
#include "widgets/toast/Toast.h"

namespace admin_actions_impl {

namespace csp = client_server_protocol;

ClearCacheInRamOnServerAction::ClearCacheInRamOnServerAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::clearRam(), Msg::clearCacheInRamOnServer(), viewContext, parent)
{
    setObjectName(QStringLiteral("clearCacheInRamOnServerAction"));
    grantToActiveAdministrators(this);
}

void ClearCacheInRamOnServerAction::onTriggered()
{
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::ClearStorageCacheRequest(csp::Request::nextRequestId()), this);
    // The call may yield no watcher; then there is no response to wait for and no toast appears.
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, &ClearCacheInRamOnServerAction::showConfirmation);
}

void ClearCacheInRamOnServerAction::showConfirmation()
{
    // On the profile's main window, reached through the action's parents.
    Toast::popup(Msg::serverRamCacheCleared(), this, ToastDurationMs);
}

} // namespace admin_actions_impl
