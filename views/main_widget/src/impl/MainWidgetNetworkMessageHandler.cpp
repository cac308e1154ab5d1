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
        handle(static_cast<const csp::HandshakeResponse &>(message));
        break;
    case csp::NetworkMessageType::LoginResponse:
        handle(static_cast<const csp::LoginResponse &>(message));
        break;
    default:
        break;
    }
}

void MainWidgetNetworkMessageHandler::handle(const csp::HandshakeResponse &response)
{
    if (!response.error().hasError())
        return;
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
    box->open();
}

void MainWidgetNetworkMessageHandler::handle(const csp::LoginResponse &response)
{
    switch (response.status().value()) {
    case LoginResponseStatus::Success:
        return;
    case LoginResponseStatus::NoSuchUserError:
    case LoginResponseStatus::AccountIsNotActiveError:
        if (auto *mainWidget = qobject_cast<MainWidget *>(m_viewContext->mainWidget())) {
            mainWidget->closeAndCleanupLocalStorage();
            return;
        }
        qCritical().noquote() << "View context main widget is NULL";
        break;
    default:
        break;
    }
    UserLoginDialog::popup(m_viewContext);
}

} // namespace main_widget_impl
