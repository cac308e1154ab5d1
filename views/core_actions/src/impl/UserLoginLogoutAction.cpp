/*
 * Makes one action serve for login, cancelling and logout, according to the network state. State
 * changes drive the text and icon through refresh(), whereas onTriggered() asks the network again
 * and does not go by the text shown.
 */
#include "impl/UserLoginLogoutAction.h"

#include "impl/Msg.h"

#include "Network.h"
#include "UserLoginDialog.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"

#include <QDebug>

namespace core_actions_impl {

UserLoginLogoutAction::UserLoginLogoutAction(ViewContext *viewContext, QObject *parent)
    : MAction(parent)
    , m_viewContext(viewContext)
{
    connect(this, &QAction::triggered, this, &UserLoginLogoutAction::onTriggered);
    connect(viewContext->network(), &Network::networkStateChanged, this, &UserLoginLogoutAction::refresh);
    // The signal reports changes, so the first text and icon have to be set here.
    refresh();
}

void UserLoginLogoutAction::refresh()
{
    const NetworkState state = m_viewContext->network()->networkState();
    switch (state.value()) {
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
        setText(TrCommon::login());
        setSvgIcon(Glyphs::login());
        return;
    // Both phases of a login attempt look the same to the user.
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
        setText(Msg::cancelLogin());
        setSvgIcon(Glyphs::cancelLogin());
        return;
    case NetworkState::LoggedIn:
        setText(Msg::logOut());
        setSvgIcon(Glyphs::logout());
        return;
    case NetworkState::LoggingOut:
        break;
    }
    qCritical().noquote() << "Unexpected networkState:" << state.name();
}

void UserLoginLogoutAction::onTriggered()
{
    Network *network = m_viewContext->network();
    const NetworkState state = network->networkState();
    switch (state.value()) {
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
        // Opens the dialog and returns; this handler starts no login itself.
        UserLoginDialog::popup(m_viewContext);
        return;
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
    case NetworkState::LoggedIn:
        // The same call aborts an attempt under way and ends an established session.
        network->logout();
        return;
    case NetworkState::LoggingOut:
        break;
    }
    qCritical().noquote() << "Unexpected networkState:" << state.name();
}

} // namespace core_actions_impl
