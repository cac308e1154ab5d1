#pragma once

#include <QPointer>
#include <QWidget>

class GreenTimer;
class MButton;
class Network;
class Profile;
class ProgressSpinner;
class QLabel;

namespace client_server_protocol {
class LoginResponse;
class NetworkMessage;
} // namespace client_server_protocol

namespace user_login_dialog_impl {

class TcpConnectionErrorsWidget;

// What the network does while it connects and logs in, and the server's verdict after
// a failed login, with one button that logs out and leads back to the form. A failed
// connection attempt is explained, with what to do, and the time until the network's
// next attempt counts down.
class UserLoginProgressWidget : public QWidget
{
    Q_OBJECT

public:
    UserLoginProgressWidget(Profile *profile, Network *network, QWidget *parent);

    static QString msgReturnToLoginForm();

    ProgressSpinner *spinner() const { return m_spinner; }
    QLabel *stateLabel() const { return m_stateLabel; }
    QLabel *accountLabel() const { return m_accountLabel; }
    TcpConnectionErrorsWidget *errorsWidget() const { return m_errorsWidget; }
    QLabel *reasonLabel() const { return m_reasonLabel; }
    QLabel *retryLabel() const { return m_retryLabel; }
    MButton *button() const { return m_button; }

signals:
    // After the button has logged the network out.
    void cancel();

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void handle(const client_server_protocol::LoginResponse &response);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void connectControls();
    void updateControls();
    void layoutControls();
    void updateRetryLabel();

    Profile *m_profile;
    QPointer<Network> m_network;
    ProgressSpinner *m_spinner;
    QLabel *m_stateLabel;
    QLabel *m_accountLabel;
    TcpConnectionErrorsWidget *m_errorsWidget;
    // Why the last attempt failed; kept while the network tries again.
    QLabel *m_reasonLabel;
    QLabel *m_retryLabel;
    GreenTimer *m_retryCountdown;
    MButton *m_button;
};

} // namespace user_login_dialog_impl
