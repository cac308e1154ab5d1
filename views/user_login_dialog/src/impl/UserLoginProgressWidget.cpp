#include "impl/UserLoginProgressWidget.h"

#include "Network.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "handshake_login_logout/LoginResponse.h"
#include "impl/Msg.h"
#include "impl/TcpConnectionErrorsWidget.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace user_login_dialog_impl {

namespace csp = client_server_protocol;

UserLoginProgressWidget::UserLoginProgressWidget(Profile *profile, Network *network, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_network(network)
    , m_spinner(new ProgressSpinner(this))
    , m_stateLabel(new QLabel(this))
    , m_accountLabel(new QLabel(this))
    , m_errorsWidget(new TcpConnectionErrorsWidget(this))
    , m_button(new MButton(TrCommon::cancel(), this))
{
    // The server's verdicts and the account are text, never markup.
    m_stateLabel->setTextFormat(Qt::PlainText);
    m_accountLabel->setTextFormat(Qt::PlainText);
    m_spinner->setFixedSize(DpiInfo(this).dipToLogical(QSize(48, 48)));
    FontUtil::stepFontSize(3, m_stateLabel);
    FontUtil::stepFontSize(2, m_accountLabel);
    m_stateLabel->setWordWrap(true);
    m_stateLabel->setAlignment(Qt::AlignCenter);
    m_button->setFocusLater();

    const LoginConfig &login = LoginConfig::getFrom(m_profile);
    m_accountLabel->setText(login.userName() + u'@' + login.ombrixServerHost() + u':'
                            + QString::number(login.ombrixServerPort()));

    layoutControls();
    connectControls();
    updateControls();
}

QString UserLoginProgressWidget::msgReturnToLoginForm()
{
    return Msg::return_to_login_form();
}

void UserLoginProgressWidget::connectControls()
{
    connect(m_button, &MButton::clicked, this, [this] {
        if (m_network)
            m_network->logout();
    });
    connect(m_button, &MButton::clicked, this, &UserLoginProgressWidget::cancel);
    if (!m_network)
        return;
    connect(m_network, &Network::networkStateChanged, this, &UserLoginProgressWidget::updateControls);
    connect(m_network, &Network::networkMessage, this, &UserLoginProgressWidget::onNetworkMessage);
}

void UserLoginProgressWidget::updateControls()
{
    const NetworkState state = m_network ? m_network->networkState() : NetworkState(NetworkState::Offline);
    m_stateLabel->setText(state.name());
    m_button->setText(TrCommon::cancel());
    m_errorsWidget->clear();
    if (state == NetworkState::ServerUnreachable) {
        m_stateLabel->setText(state.displayName());
        m_button->setText(msgReturnToLoginForm());
        m_errorsWidget->setErrors(m_network->lastTcpConnectionErrors());
    }
    m_spinner->setVisible(state == NetworkState::Connecting || state == NetworkState::Authenticating);
}

void UserLoginProgressWidget::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() == csp::NetworkMessageType::LoginResponse)
        handle(static_cast<const csp::LoginResponse &>(message));
}

void UserLoginProgressWidget::handle(const csp::LoginResponse &response)
{
    m_stateLabel->setText(response.status().explanationText());
    if (response.status() != LoginResponseStatus::Success)
        m_button->setText(msgReturnToLoginForm());
}

void UserLoginProgressWidget::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->setContentsMargins(dpi.dipToLogical(QMargins(18, 18, 18, 18)));
    layout->addStretch(1);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    layout->addWidget(m_stateLabel);
    layout->addWidget(m_accountLabel, 0, Qt::AlignCenter);
    layout->addWidget(m_errorsWidget, 0, Qt::AlignCenter);
    layout->addSpacing(dpi.dipToLogicalY(10));
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void UserLoginProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->bg(0));
}

} // namespace user_login_dialog_impl
