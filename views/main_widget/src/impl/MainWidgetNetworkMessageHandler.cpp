/*
 * Listens to the network's message signal and passes the handful of message types that matter here
 * to an overload of one handler function, letting the rest go by. Failed handshakes end in a
 * message box, and failed logins either in the login dialog or in the removal of the local data.
 * The two remote control messages update the summary kept by the room concerned in the model.
 */
#include "impl/MainWidgetNetworkMessageHandler.h"

#include "impl/Msg.h"

#include "MainWidget.h"
#include "Network.h"
#include "UserLoginDialog.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/LoginResponse.h"
#include "Model.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

namespace csp = client_server_protocol;

namespace main_widget_impl {

MainWidgetNetworkMessageHandler::MainWidgetNetworkMessageHandler(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->network(), &Network::networkMessage, this, &MainWidgetNetworkMessageHandler::onNetworkMessage);
}

void MainWidgetNetworkMessageHandler::onNetworkMessage(const csp::NetworkMessage &message)
{
    switch (message.type()) {
    case csp::NetworkMessageType::HandshakeResponse:
        // The type value is what justifies the static cast, so each case must name the class that
        // belongs to it.
        handle(static_cast<const csp::HandshakeResponse &>(message));
        break;
    case csp::NetworkMessageType::LoginResponse:
        handle(static_cast<const csp::LoginResponse &>(message));
        break;
    case csp::NetworkMessageType::ScreenSharingFinishedEvent:
        handle(static_cast<const csp::ScreenSharingFinishedEvent &>(message));
        break;
    case csp::NetworkMessageType::RemoteControlEnabledEvent:
        handle(static_cast<const csp::RemoteControlEnabledEvent &>(message));
        break;
    default:
        break;
    }
}

void MainWidgetNetworkMessageHandler::handle(const csp::HandshakeResponse &response)
{
    // A successful handshake needs no action here.
    if (!response.error().hasError())
        return;
    // The connection settings are added to the error text, so that the user can see which profile
    // and which server the failure is about.
    const LoginConfig &login = LoginConfig::getFrom(m_viewContext->profile());
    const QString lineBreak = QStringLiteral("\r\n");
    const QString text = response.error().errorText() + lineBreak + lineBreak + Msg::profileLabel()
        + m_viewContext->profile()->profileName() + lineBreak + Msg::userNameLabel() + login.userName() + lineBreak
        + Msg::serverHostLabel() + login.ombrixServerHost() + lineBreak + Msg::serverPortLabel()
        + QString::number(login.ombrixServerPort());
    // The server's text is shown as it is, never as markup; the box does not block.
    auto *box = new QMessageBox(QMessageBox::Critical, Msg::handshakeFailed(), text, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, so the box has to be on the heap and delete itself when closed.
    box->open();
}

void MainWidgetNetworkMessageHandler::handle(const csp::LoginResponse &response)
{
    switch (response.status().value()) {
    case LoginResponseStatus::Success:
        return;
    case LoginResponseStatus::NoSuchUserError:
    case LoginResponseStatus::AccountIsNotActiveError:
        // The account does not exist or is not active, so its local data is dropped along with the
        // widget. The early return matters: a login dialog must not open on a widget that is being
        // replaced.
        if (auto *mainWidget = qobject_cast<MainWidget *>(m_viewContext->mainWidget())) {
            mainWidget->closeAndCleanupLocalStorage();
            return;
        }
        // Without a main widget there is nothing to close, so the login dialog below is used
        // instead.
        qCritical().noquote() << "View context main widget is NULL";
        break;
    default:
        break;
    }
    // Reached by every other failure status, giving the user a chance to correct the login data.
    UserLoginDialog::popup(m_viewContext);
}

void MainWidgetNetworkMessageHandler::handle(const csp::ScreenSharingFinishedEvent &event)
{
    // Nobody controls a screen that is no longer shared.
    CRoom *room = m_viewContext->model()->roomPool()->getOrCreateCRoom(event.roomId());
    // The empty set withdraws control from all users at once, but only for the screen of this
    // publisher; other screens shared in the room keep their grants.
    room->roomRemoteControlSummary()->setRemoteControlEnabled(event.screenPublisherUserId(), FlatSet<qint64>());
}

void MainWidgetNetworkMessageHandler::handle(const csp::RemoteControlEnabledEvent &event)
{
    // Grants over the own screen come only from the own sharer, never from the server.
    Model *model = m_viewContext->model();
    CRoom *room = model->roomPool()->getOrCreateCRoom(event.roomId());
    // The own user id goes along so that the summary can recognise an event about the own screen.
    room->roomRemoteControlSummary()->onRemoteControlEnabledByServer(event.allowerUserId(), event.enabledUserIds(),
                                                                     model->myUserId());
}

} // namespace main_widget_impl
