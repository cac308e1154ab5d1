/*
 * Shows the course of a login: a spinner while an attempt runs, the server's answer, or the reason
 * of a failed attempt with the time to the next one. updateControls sets the page to the network's
 * state, once at construction and again at each state change, and starts or stops the countdown.
 * Login responses come by a separate signal and overwrite the state text and, on failure, the
 * button's text. The button logs the network out and then emits cancel, which takes the dialog
 * back to the form.
 */
#include "impl/UserLoginProgressWidget.h"

#include "Network.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "handshake_login_logout/LoginResponse.h"
#include "impl/ConnectionFailureReason.h"
#include "impl/Msg.h"
#include "impl/TcpConnectionErrorsWidget.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"
#include "typography/FontUtil.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace user_login_dialog_impl {

namespace csp = client_server_protocol;

namespace {

// The least width of the wrapped reason, so that a long text does not become a narrow column.
constexpr int ReasonWidthInDip = 360;
// Shorter than the one-second steps of the display, so the shown number lags by about a quarter of
// a second.
constexpr int RetryCountdownIntervalMs = 250;

} // namespace

UserLoginProgressWidget::UserLoginProgressWidget(Profile *profile, Network *network, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_network(network)
    , m_spinner(new ProgressSpinner(this))
    , m_stateLabel(new QLabel(this))
    , m_accountLabel(new QLabel(this))
    , m_errorsWidget(new TcpConnectionErrorsWidget(this))
    , m_reasonLabel(new QLabel(this))
    , m_retryLabel(new QLabel(this))
    , m_retryCountdown(new GreenTimer(this))
    , m_button(new MButton(TrCommon::cancel(), this))
{
    // The server's verdicts, the account and the reasons are text, never markup.
    for (QLabel *label : {m_stateLabel, m_accountLabel, m_reasonLabel, m_retryLabel})
        label->setTextFormat(Qt::PlainText);
    m_reasonLabel->setWordWrap(true);
    m_reasonLabel->setAlignment(Qt::AlignCenter);
    m_reasonLabel->setMinimumWidth(DpiInfo(this).dipToLogicalX(ReasonWidthInDip));
    m_reasonLabel->hide();
    m_retryLabel->setAlignment(Qt::AlignCenter);
    m_retryLabel->hide();
    m_retryCountdown->setInterval(RetryCountdownIntervalMs);
    connect(m_retryCountdown, &GreenTimer::timeout, this, &UserLoginProgressWidget::updateRetryLabel);
    m_spinner->setFixedSize(DpiInfo(this).dipToLogical(QSize(48, 48)));
    FontUtil::stepFontSize(3, m_stateLabel);
    FontUtil::stepFontSize(2, m_accountLabel);
    m_stateLabel->setWordWrap(true);
    m_stateLabel->setAlignment(Qt::AlignCenter);
    m_button->setFocusLater();
    // The dialog makes this page its own focus proxy, so focus given to the dialog ends at the
    // button.
    setFocusProxy(m_button);

    const LoginConfig &login = LoginConfig::getFrom(m_profile);
    // Set once, for example "alice@localhost:7443". It names the account of this attempt, so
    // settings saved later do not change it.
    m_accountLabel->setText(login.userName() + u'@' + login.ombrixServerHost() + u':'
                            + QString::number(login.ombrixServerPort()));

    layoutControls();
    connectControls();
    // The signal tells of later changes only, so the present state is read here.
    updateControls();
}

QString UserLoginProgressWidget::msgReturnToLoginForm()
{
    return Msg::return_to_login_form();
}

void UserLoginProgressWidget::connectControls()
{
    // Connected before the relay to cancel: Qt runs slots in the order of their connection, so the
    // network is logged out by the time cancel is emitted.
    connect(m_button, &MButton::clicked, this, [this] {
        if (m_network)
            m_network->logout();
    });
    connect(m_button, &MButton::clicked, this, &UserLoginProgressWidget::cancel);
    // The button is connected by now, so the page can be left even without a network.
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
    // Emptied in every state, so the error names show only while the server is unreachable; the
    // reason label is kept longer.
    m_errorsWidget->clear();
    if (state == NetworkState::ServerUnreachable) {
        m_stateLabel->setText(state.displayName());
        m_button->setText(msgReturnToLoginForm());
        // No null check is needed: a missing network counts as Offline above and cannot get here.
        m_errorsWidget->setErrors(m_network->lastTcpConnectionErrors());
        m_reasonLabel->setText(ConnectionFailureReason::text(m_network->lastTcpConnectionErrors(),
                                                             m_network->serverHostPort()));
    }
    const bool isAttempting = state == NetworkState::Connecting || state == NetworkState::Authenticating;
    m_spinner->setVisible(isAttempting);
    // The reason of a failed attempt stays while the next one runs; a login that ends
    // another way drops it.
    if (!isAttempting && state != NetworkState::ServerUnreachable)
        m_reasonLabel->clear();
    m_reasonLabel->setVisible(!m_reasonLabel->text().isEmpty());
    if (state == NetworkState::ServerUnreachable)
        m_retryCountdown->start();
    else
        m_retryCountdown->stop();
    updateRetryLabel();
}

void UserLoginProgressWidget::updateRetryLabel()
{
    // -1 means that there is nothing to count down; a negative time from the network hides the
    // label just the same.
    const qint64 ms = m_network && m_network->networkState() == NetworkState::ServerUnreachable
                          ? m_network->msUntilNextConnectionAttempt()
                          : -1;
    if (ms < 0) {
        m_retryLabel->hide();
        return;
    }
    // Whole seconds, rounded up: "1 s" until the attempt starts.
    const qint64 seconds = (ms + 999) / 1000;
    // 2001 ms gives 3, 1 ms gives 1, and 0 ms gives 0, which shows the text for an attempt that is
    // due.
    m_retryLabel->setText(seconds > 0 ? Msg::retry_in().arg(seconds) : Msg::retry_now());
    m_retryLabel->show();
}

void UserLoginProgressWidget::onNetworkMessage(const csp::NetworkMessage &message)
{
    // The type tag is what makes the cast valid; messages of other types are ignored.
    if (message.type() == csp::NetworkMessageType::LoginResponse)
        handle(static_cast<const csp::LoginResponse &>(message));
}

void UserLoginProgressWidget::handle(const csp::LoginResponse &response)
{
    // A state change arriving after the response would replace this text in updateControls, so the
    // verdict stays only if the network has changed its state before.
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
    layout->addWidget(m_reasonLabel);
    layout->addWidget(m_retryLabel);
    layout->addSpacing(dpi.dipToLogicalY(10));
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

// The page fills its whole area itself; Qt paints the child widgets over it afterwards.
void UserLoginProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->bg(0));
}

} // namespace user_login_dialog_impl
