/*
 * Builds a popup menu from the network state at the moment of opening and turns a chosen entry
 * into a request to the server. Each status entry carries its status as an integer property, which
 * the common slot reads back from the action that was triggered. The menu changes no presence
 * itself.
 */
#include "impl/MyPresenceStatusContextMenu.h"

#include "CoreActions.h"
#include "Network.h"
#include "ViewContext.h"
#include "ViewUtilResources.h"
#include "core/Request.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "widgets/button/MAction.h"

namespace navigation_pane_impl {

MyPresenceStatusContextMenu *MyPresenceStatusContextMenu::popup(ViewContext *viewContext)
{
    auto *menu = new MyPresenceStatusContextMenu(viewContext, viewContext->parentForPopupBox());
    // The qualification is needed because the static popup(ViewContext *) of this class hides the
    // inherited function of the same name.
    menu->PopupBox::popup();
    return menu;
}

MyPresenceStatusContextMenu::MyPresenceStatusContextMenu(ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
    , m_viewContext(viewContext)
{
    const auto isLoggedIn = [viewContext] { return viewContext->network()->networkState() == NetworkState::LoggedIn; };
    if (isLoggedIn()) {
        for (const PresenceStatus &status : PresenceStatus::all()) {
            // Statuses that do not count as logged in are left out; leaving is the job of the
            // log-out action below.
            if (status.isLoggedIn())
                addSetPresenceStatusAciton(status);
        }
    }
    // coreActions() may be null, in which case the menu has neither the section nor the log-out
    // entry.
    if (isLoggedIn() && viewContext->coreActions()) {
        beginSection();
        addAction(viewContext->coreActions()->userLoginLogoutAction());
    }
}

MAction *MyPresenceStatusContextMenu::addSetPresenceStatusAciton(const PresenceStatus &status)
{
    auto *action = new MAction(ViewUtilResources::global().presenceStatusIcon(status), status.displayName(), this);
    action->setProperty("status", int(status.value()));
    connect(action, &QAction::triggered, this, &MyPresenceStatusContextMenu::onActionTriggered);
    addAction(action);
    return action;
}

void MyPresenceStatusContextMenu::onActionTriggered()
{
    // sender() is null when the slot is called directly and not through a signal; there is then no
    // status to read.
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const PresenceStatus status = PresenceStatus::fromInt(action->property("status").toInt());
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::SetPresenceStatusRequest(client_server_protocol::Request::nextRequestId(), status), this);
}

} // namespace navigation_pane_impl
