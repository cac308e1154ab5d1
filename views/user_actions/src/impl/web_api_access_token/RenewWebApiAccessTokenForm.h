#pragma once

#include <QWidget>

class MButton;
class ViewContext;

namespace client_server_protocol {
class RenewWebApiAccessTokenResponse;
class Response;
}

namespace user_actions_impl {

// What renewing means, and the button that asks the server for a new token.
class RenewWebApiAccessTokenForm : public QWidget
{
    Q_OBJECT

public:
    RenewWebApiAccessTokenForm(qint64 userId, ViewContext *viewContext, QWidget *parent);

    MButton *renewButton() const { return m_renewButton; }

signals:
    void done(const client_server_protocol::RenewWebApiAccessTokenResponse &response);

public slots:
    void onRenewButtonClicked();
    void onResponse(const client_server_protocol::Response &response);

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    MButton *m_renewButton;
};

} // namespace user_actions_impl
